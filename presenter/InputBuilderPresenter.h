#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "codegen/CallReader.h"
#include "codegen/InputboxCode.h"
#include "codegen/InputboxSetting.h"
#include "codegen/TargetLanguage.h"
#include "platform/InputBoxService.h"
#include "platform/Services.h"
#include "InputFormDesign.h"
#include "HelpMenuCommands.h"
#include "WindowEvents.h"

namespace presenter {

class CopyTarget;
class InputBuilderView;
class ShellActions;
class WindowOpener;

// frmInputMain's events: the same rules as the builder window's, over this
// window's design.
class InputWindowEvents : public FormEvents<InputForm> {
public:
    using FormEvents::FormEvents;
};

// The logic of the InputBox Builder window frmInputMain, free of any
// toolkit. Its view reports the toolkit's events to events() and lets the
// presenter reach its controls through InputBuilderView (see there and
// InputFormDesign.h for how a view builds and reports this window). The
// fields take the setting when they lose the focus, and the commands read
// them all again themselves, as in the builder window.
class InputBuilderPresenter : public HelpMenuCommands {
public:
    InputBuilderPresenter(const platform::Services& services, platform::InputBoxService& inputBox,
                          InputBuilderView& view);
    InputBuilderPresenter(const InputBuilderPresenter&) = delete;
    InputBuilderPresenter& operator=(const InputBuilderPresenter&) = delete;

    // Exit Program! ends the program through it; without one it unloads this window.
    void setWindowOpener(WindowOpener* opener) { m_opener = opener; }
    // Copies are offered here before the clipboard (CopyTarget::takeInputCopy);
    // one taken closes the window. None by default.
    void setCopyTarget(CopyTarget* target) { m_copyTarget = target; }
    [[nodiscard]] InputWindowEvents& events() { return m_events; }
    [[nodiscard]] const codegen::InputboxSetting& setting() const { return m_setting; }
    [[nodiscard]] codegen::TargetLanguage language() const { return m_language; }

    // What the window's events run (see FormEvents).
    void controlGotFocus(InputControlId control);
    void controlLostFocus(InputControlId control);
    [[nodiscard]] int controlKeyPress(InputControlId control, int keyAscii);
    void controlClick(InputControlId control);
    void FormKeyDown(int keyCode, int shift);
    void FormResize(bool minimized);
    void ControlHelp(InputControlId control);
    // Runs the command of a menu entry; false when it has none.
    bool menuClick(InputMenuId item);

    // The fields: 0 prompt, 1 title, 2 default text, 3 X, 4 Y, 5 help file,
    // 6 help context, 7 the variable.
    void txtInputGotFocus(int index);
    void txtInputLostFocus(int index);
    // X, Y and the help context take digits only (and Enter, Backspace).
    [[nodiscard]] int txtInputKeyPress(int index, int keyAscii);

    // Commands.
    void cmdBrowseClick();
    void cmdShowClick();
    void cmdPasteClick();
    void cmdResetClick();

    // The menu.
    void mnuExitProgramClick();
    // Extras, Read Call from Clipboard: an InputBox call read into this
    // window, a MsgBox call handed to the builder window (WindowOpener).
    void mnuExtReadCallClick();
    // The window set to an InputBox call read back, the focus on the prompt;
    // the copy style stays as it is.
    void ShowCall(const codegen::InputCallReading& read);
    // Extras: the line copied with the test of its answer after it, for the
    // language chosen (VB6 and VBA tell Cancel from an empty answer;
    // LibreOffice Basic cannot), and for VBScript, which cannot either.
    void mnuExtCopyAnswerTestClick();
    void mnuExtCopyAnswerTestVbsClick();
    void mnuExtChrWClick();
    void mnuExtLangVisualBasicClick();
    void mnuExtLangLibreOfficeClick();

    // Every field read into the setting and the numbers checked; then, for a
    // box with a help file, the file looked for (not for a LibreOffice Basic
    // copy, which leaves it out). False when the command is to stop: a
    // number refused or the user gone to find the help file, each told.
    [[nodiscard]] bool PrepareInputbox(bool forCopy);

    // Copy Code, or with `answer` the line and the test of its answer.
    void copyCode(std::optional<codegen::InputAnswerDialect> answer);

private:
    // A field's number: X, Y or the help context; false when it is refused
    // (told, and the field takes the focus back).
    bool readNumber(int index);
    // PrepareInputbox for a copy in `language` (or the preview).
    bool prepare(bool forCopy, codegen::TargetLanguage language);
    void refuse(const std::u16string& prompt, const std::u16string& title,
                std::optional<InputControlId> field);
    void setLanguage(codegen::TargetLanguage language);
    void moveFocus(InputControlId control);

    platform::Services m_services;
    platform::InputBoxService& m_inputBox;
    InputBuilderView& m_view;
    InputWindowEvents m_events{*this, m_view};
    WindowOpener* m_opener = nullptr;
    CopyTarget* m_copyTarget = nullptr;
    codegen::InputboxSetting m_setting;
    codegen::TargetLanguage m_language = codegen::TargetLanguage::VisualBasic;
};

// The command behind each menu entry of frmInputMain; InputBuilderPresenter.cpp
// holds it against the window's menu at compile time.
struct InputMenuCommand {
    InputMenuId item;
    void (InputBuilderPresenter::*click)();
};
#define ALERTSMITH_INPUT_MENU_COMMAND(item) {InputMenuId::item, &InputBuilderPresenter::item##Click},
inline constexpr InputMenuCommand kInputMenuCommands[] = {
    ALERTSMITH_INPUT_MENU_COMMAND(mnuExitProgram)
    ALERTSMITH_INPUT_MENU_COMMAND(mnuExtReadCall)
    ALERTSMITH_INPUT_MENU_COMMAND(mnuExtCopyAnswerTest)
    ALERTSMITH_INPUT_MENU_COMMAND(mnuExtCopyAnswerTestVbs)
    ALERTSMITH_INPUT_MENU_COMMAND(mnuExtChrW)
    ALERTSMITH_INPUT_MENU_COMMAND(mnuExtLangVisualBasic)
    ALERTSMITH_INPUT_MENU_COMMAND(mnuExtLangLibreOffice)
    ALERTSMITH_INPUT_MENU_COMMAND(mnuHelOverview)
    ALERTSMITH_INPUT_MENU_COMMAND(mnuHelAuthorInfo)
    ALERTSMITH_INPUT_MENU_COMMAND(mnuHelCopyrightNotice)
    ALERTSMITH_INPUT_MENU_COMMAND(mnuHelAbout)
};
#undef ALERTSMITH_INPUT_MENU_COMMAND

}  // namespace presenter
