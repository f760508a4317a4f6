#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "codegen/MsgboxSetting.h"
#include "platform/Services.h"

class QAbstractButton;
class QAction;
class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace presenter {
class ShellActions;
}

namespace ui {

namespace design {
struct Control;
}

// The builder window. Its controls carry their design names as object names,
// arrays with the index in parentheses: "txtSetting(0)", "optIcon(2)",
// "cmdDefaultButton(2)", "chkOmitDefault", "mnuHelAbout" and so on.
class frmMsgMain : public QMainWindow {
    Q_OBJECT
public:
    frmMsgMain(codegen::MsgboxSetting& setting, const platform::Services& services,
               QWidget* parent = nullptr);
    ~frmMsgMain() override;

    // The menu and F1 go here; until it is set they do nothing.
    void setShellActions(presenter::ShellActions* shell);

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
    struct Placed {
        const design::Control* design;
        QWidget* widget;
    };

    // Building from the design tables.
    void buildControls();
    void buildMenu();
    void connectHandlers();
    void applyDesignGeometry();
    [[nodiscard]] QWidget* control(std::string_view name) const;
    [[nodiscard]] QWidget* nextTabStopAfter(int tabPlace) const;

    // Key preview, focus and key handling, in the order the window sees them.
    bool previewKey(QWidget* receiver, QKeyEvent* key);
    void focusEntered(QWidget* widget, Qt::FocusReason reason);
    void focusLeft(QWidget* widget, Qt::FocusReason reason);
    [[nodiscard]] int fieldIndex(const QObject* object) const;
    [[nodiscard]] bool ownsShortcut(const QKeyEvent* key) const;

    // Field and option handlers.
    void optIconClick(int index);
    void optButtonClick(int index);
    void optModalStateClick(int index);
    void optPasteSettingsClick(int index);
    void chkOmitDefaultClick();
    void txtSettingGotFocus(int index);
    void txtSettingLostFocus(int index);
    bool txtSettingKeyPress(int index, QKeyEvent* key);
    void cmdBrowseClick();
    void cmdResetClick();
    void formKeyDown(int keyCode);
    void formResize();

    // Commands.
    void cmdShowClick();
    void cmdPasteClick();
    void cmdDefaultButtonClick(int index);
    bool PrepareMsgbox();
    void HelpFileFound(std::int16_t& stop);
    void HelpFileMissing(std::int16_t& stop);
    std::optional<codegen::StyleValue> GetMsgboxParameter();
    bool pasteDeclaration();
    void endWithError(const std::u16string& prompt);
    void showHelpTopic(int context);

    // Field texts as the rest of the system reads them (CR LF line breaks).
    [[nodiscard]] QString fieldText(int index) const;
    void setFieldText(int index, const QString& text);

    codegen::MsgboxSetting& m_setting;
    platform::Services m_services;
    presenter::ShellActions* m_shell = nullptr;

    std::vector<Placed> m_controls;
    QPlainTextEdit* m_txtMessage = nullptr;
    std::array<QWidget*, 4> m_txtSetting{};
    std::array<QLineEdit*, 4> m_txtLine{};  // 1..3; the message field is multi-line
    std::array<QRadioButton*, 5> m_optIcon{};
    std::array<QRadioButton*, 6> m_optButton{};
    std::array<QRadioButton*, 2> m_optModalState{};
    std::array<QRadioButton*, 2> m_optPasteSettings{};
    std::array<QPushButton*, 3> m_cmdDefaultButton{};  // the array has the one element 2
    QPushButton* m_cmdBrowse = nullptr;
    QPushButton* m_cmdShow = nullptr;
    QPushButton* m_cmdPaste = nullptr;
    QPushButton* m_cmdReset = nullptr;
    QCheckBox* m_chkESCMinimize = nullptr;
    QCheckBox* m_chkAutoPaste = nullptr;
    QCheckBox* m_chkAfterPaste = nullptr;
    QCheckBox* m_chkOmitDefault = nullptr;
    std::vector<QAction*> m_menuActions;

    // The control that last took the focus inside the window; a focus change
    // that comes from the window losing and regaining activation leaves it.
    QPointer<QWidget> m_focusOwner;
    bool m_built = false;
};

}  // namespace ui
