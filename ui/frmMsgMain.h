#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "FormBuilder.h"
#include "WindowControls.h"
#include "codegen/MsgboxSetting.h"
#include "platform/Services.h"
#include "presenter/BuilderPresenter.h"
#include "presenter/BuilderView.h"

namespace platform {
class Announcer;
}

class QAction;
class QKeyEvent;

namespace presenter {
class ShellActions;
}

namespace ui {

// The builder window, a view of the builder's presenter: it builds its
// controls from the design tables, reports what Qt saw to the presenter's
// WindowEvents, and shows what the presenter tells it. Its controls carry
// their design names as object names, arrays with the index in parentheses:
// "txtSetting(0)", "optIcon(2)", "cmdDefaultButton(2)", "chkOmitDefault",
// "mnuHelAbout" and so on.
class frmMsgMain : public QMainWindow, private ControlEvents {
    Q_OBJECT
public:
    frmMsgMain(codegen::MsgboxSetting& setting, const platform::Services& services,
               QWidget* parent = nullptr);
    ~frmMsgMain() override;

    // The menu and F1 go here; until it is set they do nothing.
    void setShellActions(presenter::ShellActions* shell);
    // The window's logic.
    [[nodiscard]] presenter::BuilderPresenter& presenter() { return m_presenter; }

    // Puts the declaration of the current setting on the clipboard.
    void PasteMsgboxDeclaration();
    // Puts the options and fields back to their design values.
    void RestoreScrDefault();
    // The VB string expression of `text` (line breaks as in the message field).
    [[nodiscard]] QString ConvertTextForMsgbox(const QString& text) const;
    // Reads the copy-style option into CopyNumber and enables "Omit default".
    void ChangePasteSetting();

signals:
    // The window has been closed, by "&Exit Program!" or the window's own close.
    void unloaded();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class View;
    friend class View;

    // What the controls report.
    void controlFocusIn(QWidget* control, Qt::FocusReason reason) override;
    void controlFocusOut(QWidget* control, Qt::FocusReason reason) override;
    bool accessKey(QWidget* control) override;
    bool fieldKeyPress(QWidget* field, QKeyEvent* key) override;
    void connectHandlers();
    [[nodiscard]] QWidget* control(presenter::ControlId id) const;
    // The control a widget shows, or none.
    [[nodiscard]] std::optional<presenter::ControlId> idOf(const QObject* widget) const;

    std::unique_ptr<View> m_view;
    presenter::BuilderPresenter m_presenter;
    std::vector<Placed> m_controls;      // in the design's order: row(id) is the index
    std::vector<QAction*> m_menuActions;  // in the design's order: row(id) is the index
    platform::Announcer* m_announcer = nullptr;
    bool m_built = false;
    // The key press the key preview saw last, and where it went first.
    struct Previewed {
        const QEvent* event = nullptr;
        quint64 timestamp = 0;
        QPointer<QWidget> control;
    } m_previewed;
};

}  // namespace ui
