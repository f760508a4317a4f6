#pragma once

// The message box fields (txtSetting): a line edit or a multi-line edit that
// hands its focus changes and typed keys to the window before anything else
// sees them, as the window's handlers expect.

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace ui {

// What a field tells the window.
class FieldEvents {
public:
    FieldEvents() = default;
    FieldEvents(const FieldEvents&) = delete;
    FieldEvents& operator=(const FieldEvents&) = delete;
    virtual ~FieldEvents() = default;

    // The field has taken or lost the focus (its own handling done).
    virtual void fieldFocusIn(QWidget* field, Qt::FocusReason reason) = 0;
    virtual void fieldFocusOut(QWidget* field, Qt::FocusReason reason) = 0;
    // A key for the field; true when it is swallowed.
    virtual bool fieldKeyPress(QWidget* field, QKeyEvent* key) = 0;
    // Whether a key the field would take as a shortcut belongs to the window.
    [[nodiscard]] virtual bool windowOwnsShortcut(const QKeyEvent* key) const = 0;
};

// A field's tie to its window, cut when the window goes first.
class FieldLink {
public:
    explicit FieldLink(FieldEvents& events) : m_events(&events) {}
    void detach() { m_events = nullptr; }

protected:
    FieldEvents* m_events;
};

template <class Edit>
class SettingField : public Edit, public FieldLink {
public:
    SettingField(FieldEvents& events, QWidget* parent) : Edit(parent), FieldLink(events) {}

protected:
    bool event(QEvent* event) override {
        if (!m_events) return Edit::event(event);
        switch (event->type()) {
            case QEvent::FocusIn:
            case QEvent::FocusOut: {
                // The field finishes its own focus handling first (a line edit
                // drops its selection on leaving), so that what the handlers
                // do to it (select all, take the focus back) stands.
                const bool handled = Edit::event(event);
                const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
                if (event->type() == QEvent::FocusIn)
                    m_events->fieldFocusIn(this, reason);
                else
                    m_events->fieldFocusOut(this, reason);
                return handled;
            }
            case QEvent::ShortcutOverride:
                // A text field would take Ctrl+A (select all) and could take
                // Alt keys; the window's own shortcuts and access keys win.
                if (m_events->windowOwnsShortcut(static_cast<QKeyEvent*>(event))) {
                    event->ignore();
                    return true;
                }
                break;
            default:
                break;
        }
        return Edit::event(event);
    }

    void keyPressEvent(QKeyEvent* key) override {
        if (!m_events || !m_events->fieldKeyPress(this, key)) Edit::keyPressEvent(key);
    }
};

using SettingLineEdit = SettingField<QLineEdit>;
using SettingTextEdit = SettingField<QPlainTextEdit>;

}  // namespace ui
