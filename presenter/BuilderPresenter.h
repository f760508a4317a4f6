#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "codegen/AnswerSkeleton.h"
#include "codegen/CallReader.h"
#include "codegen/CopiedCode.h"
#include "codegen/MsgboxSetting.h"
#include "codegen/TargetLanguage.h"
#include "platform/Services.h"
#include "ControlId.h"
#include "HelpMenuCommands.h"
#include "WindowEvents.h"

namespace presenter {

class BuilderView;
class CopyTarget;
class ShellActions;
class WindowOpener;

// The logic of the builder window frmMsgMain, free of any toolkit: every
// handler and command under its design name. A window shows the controls,
// reports its toolkit's events to events(), which decides the handlers they
// run, and lets the presenter reach its controls through BuilderView.
class BuilderPresenter : public HelpMenuCommands {
public:
    BuilderPresenter(codegen::MsgboxSetting& setting, const platform::Services& services,
                     BuilderView& view);
    BuilderPresenter(const BuilderPresenter&) = delete;
    BuilderPresenter& operator=(const BuilderPresenter&) = delete;

    // The program's other windows open here; until it is set Extras' InputBox
    // Builder does nothing.
    void setWindowOpener(WindowOpener* opener) { m_opener = opener; }
    [[nodiscard]] WindowOpener* windowOpener() const { return m_opener; }
    // Copies are offered here before the clipboard (see CopyTarget); none by default.
    void setCopyTarget(CopyTarget* target) { m_copyTarget = target; }
    // Where the view reports what its toolkit saw.
    [[nodiscard]] WindowEvents& events() { return m_events; }

    // Public members of the window.
    void PasteMsgboxDeclaration();
    // Tells the window which button the box gives the focus now, for the
    // Default Button command's description: no control shows it.
    void describeDefaultButton();
    void RestoreScrDefault();
    [[nodiscard]] std::u16string ConvertTextForMsgbox(const std::u16string& text) const;
    void ChangePasteSetting();

    // What the window's events run (see FormEvents): a control's GotFocus,
    // LostFocus, KeyPress (the character to insert, 0 to swallow the key)
    // and Click.
    void controlGotFocus(ControlId control);
    void controlLostFocus(ControlId control);
    [[nodiscard]] int controlKeyPress(ControlId control, int keyAscii);
    void controlClick(ControlId control);

    // Field and option handlers.
    void optIconClick(int index);
    void optButtonClick(int index);
    void optModalStateClick(int index);
    void optPasteSettingsClick(int index);
    void chkOmitDefaultClick();
    void txtSettingGotFocus(int index);
    void txtSettingLostFocus(int index);
    // A character typed into a field; returns the character to insert, 0 to
    // swallow the key.
    [[nodiscard]] int txtSettingKeyPress(int index, int keyAscii);
    void cmdBrowseClick();
    void cmdResetClick();
    // Key preview: the window sees every key before its control does.
    void FormKeyDown(int keyCode, int shift);
    // The window's size or state changed; `minimized` is its state now. The
    // minimise Esc asks for is reported here too, and Esc copies for it.
    void FormResize(bool minimized);

    // Commands.
    void cmdShowClick();
    void cmdPasteClick();
    void cmdDefaultButtonClick(int index);

    // The menu.
    void mnuExitProgramClick();
    void mnuBugReportClick();
    // Extras: a call read back from the clipboard into the window (an
    // InputBox call into the InputBox Builder, when there is a WindowOpener),
    // and the call copied inside the code that handles its answer.
    void mnuExtReadCallClick();
    // The window set to a call read back, as Read Call from Clipboard sets it.
    void ShowCall(const codegen::CallReading& read);
    // What a link (the web page's address) names beside its box: the copy
    // style a call leaves alone.
    struct CopyStyle {
        bool chrWOutside = false;
        bool constants = false;  // the constants' names rather than the number
        bool omitDefault = false;
        codegen::TargetLanguage language = codegen::TargetLanguage::VisualBasic;
    };
    // The window set to a link's box as Read Call sets it to a call, and to
    // the link's copy style; the focus stays where it is.
    void ShowLink(const codegen::CallReading& box, const CopyStyle& style);
    void mnuExtCopyIfThenClick();
    void mnuExtCopySelectCaseClick();
    // Extras, Language: the language Copy Code, auto-copy and the skeletons
    // write for. Visual Basic at start; Reset leaves it as it is.
    void mnuExtLangVisualBasicClick();
    void mnuExtLangLibreOfficeClick();
    [[nodiscard]] codegen::TargetLanguage language() const { return m_language; }
    // The Extras menu's check items: each turns its option on or off, the
    // ChrW item here, each style item's (codegen::kStyleItems) in menuClick.
    void mnuExtChrWClick();
    // Extras, InputBox Builder: the second window, through the WindowOpener.
    void mnuExtInputBoxBuilderClick();
    // Runs the command of a menu entry; false when it has none.
    bool menuClick(MenuId item);
    bool menuClick(std::string_view name);

    // F1 on a control: the help topic its design names, if any.
    void ControlHelp(ControlId control);

    // Steps of the commands, public for tests.
    // `forCopy`: for a copy, which may leave the help file out (LibreOffice Basic).
    [[nodiscard]] bool PrepareMsgbox(bool forCopy = false);
    void HelpFileFound(std::int16_t& stop);
    void HelpFileMissing(std::int16_t& stop);
    [[nodiscard]] std::optional<codegen::StyleValue> GetMsgboxParameter();

private:
    // The copied code (Copy Code's, or with `answer` the skeleton's) on the
    // clipboard; empty (and the program ending) when the setting has no code,
    // empty too (and the user told) when the clipboard would not take it.
    std::optional<codegen::CopiedCode> pasteCode(std::optional<codegen::AnswerForm> answer);
    // Copy Code, and the copies inside the code that handles the answer: the
    // preparation, the text on the clipboard, what the language left out, the
    // after-copy confirmation.
    void copyCode(std::optional<codegen::AnswerForm> answer);
    void setLanguage(codegen::TargetLanguage language);
    // The box of a call read back on the controls and in the setting.
    void showBox(const codegen::CallReading& read);
    void endWithError(const std::u16string& prompt);
    void reportInvalidHelpContext();
    void toggle(MenuId item, std::int16_t codegen::MsgboxSetting::*option);
    // A focus move of the presenter's own: the field it leaves runs no LostFocus.
    void moveFocus(ControlId control);

    codegen::MsgboxSetting& m_setting;
    platform::Services m_services;
    BuilderView& m_view;
    WindowEvents m_events{*this, m_view};
    WindowOpener* m_opener = nullptr;
    CopyTarget* m_copyTarget = nullptr;
    codegen::TargetLanguage m_language = codegen::TargetLanguage::VisualBasic;
};

// A style item's check item in the Extras menu.
[[nodiscard]] constexpr MenuId menuOf(const codegen::StyleItem& item) {
    return menuNamed(item.menu).value();
}

// The command behind each menu entry, named after it (a style item's check
// item has the one toggle of menuClick instead). BuilderPresenter.cpp
// holds it against the design's menu at compile time: every entry the user
// can choose has exactly one command, and every command names such an entry.
struct MenuCommand {
    MenuId item;
    void (BuilderPresenter::*click)();
};
#define ALERTSMITH_MENU_COMMAND(item) {MenuId::item, &BuilderPresenter::item##Click},
inline constexpr MenuCommand kMenuCommands[] = {
    ALERTSMITH_MENU_COMMAND(mnuExitProgram)
    ALERTSMITH_MENU_COMMAND(mnuBugReport)
    ALERTSMITH_MENU_COMMAND(mnuExtChrW)
    ALERTSMITH_MENU_COMMAND(mnuHelOverview)
    ALERTSMITH_MENU_COMMAND(mnuHelAuthorInfo)
    ALERTSMITH_MENU_COMMAND(mnuHelCopyrightNotice)
    ALERTSMITH_MENU_COMMAND(mnuHelAbout)
    ALERTSMITH_MENU_COMMAND(mnuExtReadCall)
    ALERTSMITH_MENU_COMMAND(mnuExtCopyIfThen)
    ALERTSMITH_MENU_COMMAND(mnuExtCopySelectCase)
    ALERTSMITH_MENU_COMMAND(mnuExtLangVisualBasic)
    ALERTSMITH_MENU_COMMAND(mnuExtLangLibreOffice)
    ALERTSMITH_MENU_COMMAND(mnuExtInputBoxBuilder)
};
#undef ALERTSMITH_MENU_COMMAND

}  // namespace presenter
