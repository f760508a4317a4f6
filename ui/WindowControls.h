#pragma once

// The builder window's controls: Qt's widgets that hand the window what it
// handles itself, before the widget's own handling where the window must
// see it first. The text fields (txtSetting) report their focus changes and
// typed keys; the other controls their focus changes and access keys.

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <utility>

namespace ui {

// What the controls tell the window.
class ControlEvents {
public:
    ControlEvents() = default;
    ControlEvents(const ControlEvents&) = delete;
    ControlEvents& operator=(const ControlEvents&) = delete;
    virtual ~ControlEvents() = default;

    // A control has taken or lost the focus.
    virtual void controlFocusIn(QWidget* control, Qt::FocusReason reason) = 0;
    virtual void controlFocusOut(QWidget* control, Qt::FocusReason reason) = 0;
    // The access key of a label, frame or command button; true when the
    // window has handled it.
    virtual bool accessKey(QWidget* control) = 0;
    // A key for a text field; true when it is swallowed.
    virtual bool fieldKeyPress(QWidget* field, QKeyEvent* key) = 0;
};

// A control's tie to its window, cut when the window goes first.
class ControlLink {
public:
    explicit ControlLink(ControlEvents& events) : m_events(&events) {}
    void detach() { m_events = nullptr; }

protected:
    ControlEvents* m_events;
};

// A label, frame, button, check box or option of the window.
template <class Widget>
class WindowControl : public Widget, public ControlLink {
public:
    template <class... Args>
    explicit WindowControl(ControlEvents& events, Args&&... args)
        : Widget(std::forward<Args>(args)...), ControlLink(events) {}

protected:
    bool event(QEvent* event) override {
        if (m_events) {
            // The window sees these before the control handles them.
            switch (event->type()) {
                case QEvent::FocusIn:
                    m_events->controlFocusIn(this, static_cast<QFocusEvent*>(event)->reason());
                    break;
                case QEvent::FocusOut:
                    m_events->controlFocusOut(this, static_cast<QFocusEvent*>(event)->reason());
                    break;
                case QEvent::Shortcut:
                    if (m_events->accessKey(this)) return true;
                    break;
                default:
                    break;
            }
        }
        return Widget::event(event);
    }
};

// A message box field: a line edit or a multi-line edit.
template <class Edit>
class SettingField : public Edit, public ControlLink {
public:
    SettingField(ControlEvents& events, QWidget* parent) : Edit(parent), ControlLink(events) {}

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
                    m_events->controlFocusIn(this, reason);
                else
                    m_events->controlFocusOut(this, reason);
                return handled;
            }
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
