#include "BuilderPresenter.h"

#include <array>
#include <span>
#include <string>
#include <variant>

#include "BuilderView.h"
#include "CopyTarget.h"
#include "FormDesign.h"
#include "HelpFileSteps.h"
#include "MessageBoxModel.h"
#include "ShellActions.h"
#include "WindowOpener.h"
#include "codegen/CallReader.h"
#include "codegen/Declaration.h"
#include "codegen/HelpContext.h"
#include "codegen/TextConversion.h"
#include "general/modGeneral.h"

namespace presenter {

namespace {

constexpr int kFatalExitCode = 1;

constexpr ControlId kMessage = ControlId::txtSetting_0;
constexpr ControlId kTitle = ControlId::txtSetting_1;
constexpr ControlId kHelpFile = ControlId::txtSetting_2;
constexpr ControlId kHelpContext = ControlId::txtSetting_3;

constexpr bool choosable(design::MenuPlace place) {
    using design::MenuPlace;
    return place == MenuPlace::BarCommand || place == MenuPlace::InMenu ||
           place == MenuPlace::CheckItem || place == MenuPlace::RadioItem;
}

// The place in codegen::kStyleItems of the style item whose check item
// `item` is, or none. (A place, not a pointer: GCC's sanitizers make a
// pointer's test against null no constant expression.)
constexpr std::optional<std::size_t> styleItemOf(MenuId item) {
    for (std::size_t i = 0; i < codegen::kStyleItemCount; ++i)
        if (menuOf(codegen::kStyleItems[i]) == item) return i;
    return std::nullopt;
}

constexpr bool menuMatchesCommands() {
    for (int i = 0; i < kMenuCount; ++i) {
        int commands = styleItemOf(static_cast<MenuId>(i)).has_value() ? 1 : 0;
        for (const MenuCommand& command : kMenuCommands)
            if (row(command.item) == i) ++commands;
        if (commands != (choosable(design::kMenu[i].place) ? 1 : 0)) return false;
    }
    return true;
}
static_assert(menuMatchesCommands(), "a menu entry without its command, or a command without its entry");

constexpr bool styleItemsAreCheckItems() {
    for (const codegen::StyleItem& item : codegen::kStyleItems)
        if (design::menuItem(menuOf(item)).place != design::MenuPlace::CheckItem) return false;
    return true;
}
static_assert(styleItemsAreCheckItems(), "a style item's menu entry is no check item");

constexpr std::u16string_view kNotCopiedPrompt =
    u"The message box declaration could not be copied to the clipboard. \r"
    u"Another program may be using the clipboard; please try again in a moment.";
// What a screen reader hears once a copy has ended, after any box it showed:
// the code itself, since the user cannot glance at the clipboard.
constexpr std::u16string_view kCopiedAnnouncement = u"Code copied: ";
constexpr std::u16string_view kNotCopiedAnnouncement = u"Code not copied.";
// The Default Button command's description, before the button's caption.
constexpr std::u16string_view kDefaultButtonDescription = u"Now the default: ";
constexpr std::u16string_view kDefaultButtonError = u"Error in frmMsgMain.cmdDefaultButton.click";

// 60 characters: the words with 19 blanks before and 16 after.
std::u16string defaultButtonPrompt() {
    return std::u16string(19, u' ') + u"Choose the default button" + std::u16string(16, u' ');
}

std::u16string nameAt(std::span<const std::u16string_view> names, int index) {
    return std::u16string(names[static_cast<std::size_t>(index)]);
}

}  // namespace

BuilderPresenter::BuilderPresenter(codegen::MsgboxSetting& setting,
                                   const platform::Services& services, BuilderView& view)
    : m_setting(setting), m_services(services), m_view(view) {}

// ---------------------------------------------------------------------------
// Public members

void BuilderPresenter::PasteMsgboxDeclaration() { pasteCode(std::nullopt); }

void BuilderPresenter::describeDefaultButton() {
    const std::optional<codegen::StyleValue> style = codegen::GetMsgboxParameter(m_setting);
    if (!style) return;
    const MessageBoxModel box(std::u16string(), *style, std::nullopt);
    const auto at = static_cast<std::size_t>(box.defaultButton());
    if (at >= box.buttons().size()) return;
    m_view.setDescription(ControlId::cmdDefaultButton_2,
                          std::u16string(kDefaultButtonDescription) + box.buttons()[at].text);
}

void BuilderPresenter::RestoreScrDefault() {
    m_view.selectOption(ControlId::optIcon_0);
    m_view.selectOption(ControlId::optButton_0);
    m_view.selectOption(ControlId::optModalState_0);
    for (int i = 0; i < 3; ++i) m_view.setText(txtSetting(i), {});
    // The text before the disabling: a field that has the focus loses it then.
    m_view.setText(kHelpContext, u"0");
    m_view.setEnabled(kHelpContext, false);
    // The style items are part of the box; the ChrW item is a copy option and stays.
    for (const codegen::StyleItem& item : codegen::kStyleItems)
        m_view.setChecked(menuOf(item), false);
}

std::u16string BuilderPresenter::ConvertTextForMsgbox(const std::u16string& text) const {
    return codegen::ConvertTextForMsgbox(text);
}

void BuilderPresenter::ChangePasteSetting() {
    // "Omit default" keeps its tick while disabled, and OmitDefault its value.
    const bool copyNumber = m_view.selectedOption(OptionGroup::optPasteSettings) == 0;
    m_setting.CopyNumber = copyNumber ? codegen::kTrue : codegen::kFalse;
    m_view.setEnabled(ControlId::chkOmitDefault, !copyNumber);
}

// ---------------------------------------------------------------------------
// What the window's events run

void BuilderPresenter::controlGotFocus(ControlId control) {
    if (const int index = fieldIndex(control); index >= 0) txtSettingGotFocus(index);
}

void BuilderPresenter::controlLostFocus(ControlId control) {
    if (const int index = fieldIndex(control); index >= 0) txtSettingLostFocus(index);
}

int BuilderPresenter::controlKeyPress(ControlId control, int keyAscii) {
    const int index = fieldIndex(control);
    return index >= 0 ? txtSettingKeyPress(index, keyAscii) : keyAscii;
}

void BuilderPresenter::controlClick(ControlId control) {
    if (const std::optional<OptionGroup> group = groupOf(control)) {
        const int index = controlIndex(control);
        switch (*group) {
            case OptionGroup::optIcon:
                return optIconClick(index);
            case OptionGroup::optButton:
                return optButtonClick(index);
            case OptionGroup::optModalState:
                return optModalStateClick(index);
            case OptionGroup::optPasteSettings:
                return optPasteSettingsClick(index);
        }
    }
    switch (control) {
        case ControlId::chkOmitDefault:
            return chkOmitDefaultClick();
        case ControlId::cmdBrowse:
            return cmdBrowseClick();
        case ControlId::cmdReset:
            return cmdResetClick();
        case ControlId::cmdShow:
            return cmdShowClick();
        case ControlId::cmdPaste:
            return cmdPasteClick();
        case ControlId::cmdDefaultButton_2:
            return cmdDefaultButtonClick(controlIndex(control));
        default:
            return;  // the other controls have no Click
    }
}

// ---------------------------------------------------------------------------
// Field and option handlers

void BuilderPresenter::optIconClick(int index) {
    m_setting.MsgIcon = nameAt(codegen::kIconNames, index);
}

void BuilderPresenter::optButtonClick(int index) {
    // The default button stays as it was, whatever the new set.
    m_setting.MsgButtons = nameAt(codegen::kButtonNames, index);
    describeDefaultButton();
}

void BuilderPresenter::optModalStateClick(int index) {
    m_setting.MsgModal = nameAt(codegen::kModalNames, index);
}

void BuilderPresenter::optPasteSettingsClick(int) { ChangePasteSetting(); }

void BuilderPresenter::chkOmitDefaultClick() {
    m_setting.OmitDefault = m_view.value(ControlId::chkOmitDefault) == 1 ? codegen::kTrue : codegen::kFalse;
}

void BuilderPresenter::txtSettingGotFocus(int index) { m_view.selectAll(txtSetting(index)); }

int BuilderPresenter::txtSettingKeyPress(int index, int keyAscii) {
    if (index != 3) return keyAscii;
    return general::NumericKeyOnly(keyAscii, m_services.desktop);
}

void BuilderPresenter::txtSettingLostFocus(int index) {
    switch (index) {
        case 0:
            m_setting.MsgPrompt = m_view.text(kMessage);
            break;
        case 1:
            m_setting.MsgTitle = m_view.text(kTitle);
            break;
        case 2:
            m_setting.MsgHelpFile = m_view.text(kHelpFile);
            m_view.setEnabled(kHelpContext, !m_setting.MsgHelpFile.empty());
            break;
        case 3: {
            const std::optional<std::int32_t> context =
                codegen::ReadHelpContext(m_view.text(kHelpContext));
            if (!context) {
                // The text stays as typed; its field takes the focus back.
                reportInvalidHelpContext();
                return;
            }
            m_setting.MsgHelpContext = *context;
            break;
        }
        default:
            break;
    }
}

void BuilderPresenter::cmdBrowseClick() {
    const std::optional<std::u16string> chosen =
        ChooseHelpFile(m_services, m_setting.MsgHelpFile, m_view.handle());
    if (!chosen) return;  // cancelled: nothing changes
    // The path as chosen: names differ by letter case here, and a lower-cased
    // path would name a file that does not exist.
    m_view.setText(kHelpFile, *chosen);
    m_setting.MsgHelpFile = m_view.text(kHelpFile);
    m_view.setEnabled(kHelpContext, true);
}

void BuilderPresenter::cmdResetClick() {
    codegen::InitMsgboxSetting(m_setting);
    RestoreScrDefault();
    describeDefaultButton();
}

void BuilderPresenter::FormKeyDown(int keyCode, int) {
    if (keyCode != vbKeyEscape || m_view.value(ControlId::chkESCMinimize) != 1) return;
    // Esc copies by itself instead of through the state change its minimise
    // reports: a window manager may refuse the minimise (sway does) or never
    // report one (Wayland's own protocol), and the user has still asked for
    // the copy. The reports of this minimise, whenever they come, copy
    // nothing more.
    m_events.minimizeHandled();
    m_view.minimize();
    if (m_view.value(ControlId::chkAutoPaste) == 1) cmdPasteClick();
}

void BuilderPresenter::FormResize(bool minimized) {
    if (minimized && m_view.value(ControlId::chkAutoPaste) == 1) cmdPasteClick();
}

// ---------------------------------------------------------------------------
// Commands

void BuilderPresenter::endWithError(const std::u16string& prompt) {
    m_services.messageBox.show(prompt);
    m_services.desktop.endProgram(kFatalExitCode);
}

void BuilderPresenter::reportInvalidHelpContext() {
    // One user action reports it once, however many of its steps read the field.
    if (m_events.claimWarning())
        m_services.messageBox.show(std::u16string(codegen::kInvalidHelpContextPrompt),
                                   codegen::style::vbExclamation,
                                   std::u16string(codegen::kInvalidHelpContextTitle));
    moveFocus(kHelpContext);
}

std::optional<codegen::StyleValue> BuilderPresenter::GetMsgboxParameter() {
    const std::optional<codegen::StyleValue> style = codegen::GetMsgboxParameter(m_setting);
    if (!style) endWithError(std::u16string(codegen::kGetMsgboxParameterError));
    return style;
}

std::optional<codegen::CopiedCode> BuilderPresenter::pasteCode(
    std::optional<codegen::AnswerForm> answer) {
    std::optional<codegen::CopiedCode> code = codegen::CodeToCopy(m_setting, m_language, answer);
    if (!code) {
        endWithError(std::u16string(codegen::kGetMsgboxParameterError));
        return std::nullopt;
    }
    if (!m_services.clipboard.setText(code->text)) {
        // Said instead of the confirmation, which would claim a copy that
        // did not happen; the window and the setting stay as they are.
        m_services.messageBox.show(std::u16string(kNotCopiedPrompt), codegen::style::vbCritical,
                                   std::u16string(platform::kApplicationTitle));
        m_view.announce(std::u16string(kNotCopiedAnnouncement));
        return std::nullopt;
    }
    return code;
}

void BuilderPresenter::HelpFileFound(std::int16_t& stop) {
    stop = codegen::kFalse;
    if (m_view.text(kHelpContext).empty()) {
        m_view.setText(kHelpContext, u"0");
        m_setting.MsgHelpContext = 0;
    }
}

void BuilderPresenter::HelpFileMissing(std::int16_t& stop) {
    stop = codegen::kFalse;
    if (AskToFindHelpFile(m_services.messageBox)) {
        // The command has read every field and reported a refused help
        // context already: the field it takes the focus from is not being
        // left by the user, so it runs no LostFocus (which would report the
        // refused context again and keep the focus from the help file field).
        moveFocus(kHelpFile);
        stop = codegen::kTrue;
    }
}

bool BuilderPresenter::PrepareMsgbox(bool forCopy) {
    m_setting.MsgPrompt = m_view.text(kMessage);
    m_setting.MsgTitle = m_view.text(kTitle);
    m_setting.MsgHelpFile = m_view.text(kHelpFile);
    if (m_setting.MsgHelpFile.empty()) {
        m_view.setEnabled(kHelpContext, false);
        return true;
    }
    m_view.setEnabled(kHelpContext, true);
    const std::optional<std::int32_t> context = codegen::ReadHelpContext(m_view.text(kHelpContext));
    if (context) {
        m_setting.MsgHelpContext = *context;
    } else {
        // Reported, and the command goes on with the last accepted number.
        reportInvalidHelpContext();
    }
    // LibreOffice Basic's copy leaves the help file out: nothing to look for,
    // and no question about a file the copy does not name.
    if (forCopy && m_language == codegen::TargetLanguage::LibreOfficeBasic) return true;
    std::int16_t stop = codegen::kFalse;
    if (general::FileExists(m_setting.MsgHelpFile, m_services.files))
        HelpFileFound(stop);
    else
        HelpFileMissing(stop);
    return stop == codegen::kFalse;
}

void BuilderPresenter::cmdShowClick() {
    if (!PrepareMsgbox()) return;
    const std::optional<codegen::StyleValue> style = GetMsgboxParameter();
    if (!style) return;
    m_services.messageBox.show(m_setting.MsgPrompt, *style, m_setting.MsgTitle,
                               m_setting.MsgHelpFile, m_setting.MsgHelpContext);
}

void BuilderPresenter::cmdPasteClick() { copyCode(std::nullopt); }

void BuilderPresenter::copyCode(std::optional<codegen::AnswerForm> answer) {
    if (!PrepareMsgbox(true)) return;
    const bool taken = m_copyTarget && m_copyTarget->takeCopy(m_setting, m_language, answer);
    const std::optional<codegen::CopiedCode> code =
        taken ? codegen::CodeToCopy(m_setting, m_language, answer) : pasteCode(answer);
    if (!code) return;
    // What the language cannot take was left out: said once, before the confirmation.
    const std::u16string notice = codegen::LibreOfficeNotice(*code);
    if (!notice.empty())
        m_services.messageBox.show(notice, codegen::kLibreOfficeNoticeStyle,
                                   std::u16string(codegen::kLibreOfficeNoticeTitle));
    // Nothing went to the clipboard: the code is in place, and the window's work done.
    if (taken) {
        m_view.close();
        return;
    }
    if (m_view.value(ControlId::chkAfterPaste) == 1)
        m_services.messageBox.show(u"Message box declaration copied to clipboard.",
                                   codegen::style::vbInformation, u"Paste Declaration");
    m_view.announce(std::u16string(kCopiedAnnouncement) + code->text);
}

void BuilderPresenter::cmdDefaultButtonClick(int) {
    const std::optional<codegen::StyleValue> style = GetMsgboxParameter();
    if (!style) return;
    // The trial box has the set, the current default and the modality; no icon.
    const codegen::StyleValue trial = *style - codegen::IconStyleValue(m_setting.MsgIcon);
    const int answer = m_services.messageBox.show(defaultButtonPrompt(), trial, u"Default Button");
    const std::optional<int> position =
        codegen::DefaultButtonOfAnswer(codegen::DecodeStyle(*style).buttons, answer);
    if (!position) {
        endWithError(std::u16string(kDefaultButtonError));
        return;
    }
    m_setting.MsgDefaultButton = nameAt(codegen::kDefaultButtonNames, *position - 1);
    describeDefaultButton();
}

// ---------------------------------------------------------------------------
// The menu and F1

void BuilderPresenter::mnuExitProgramClick() {
    if (m_shell && m_shell->confirmExit()) m_view.close();
}

void BuilderPresenter::mnuBugReportClick() {
    if (m_shell) m_shell->bugReport();
}

void BuilderPresenter::mnuExtReadCallClick() {
    const std::optional<std::u16string> text = m_services.clipboard.textToRead();
    // The user declined to hand the text over: nothing was asked to be read.
    if (!text) return;
    // Without the InputBox Builder to show one, an InputBox call is not for reading.
    const codegen::DialogCallResult result =
        m_opener ? codegen::ReadDialogCall(*text)
                 : std::visit([](auto&& read) { return codegen::DialogCallResult(read); },
                              codegen::ReadMsgboxCall(*text));
    if (const auto* error = std::get_if<codegen::NotUnderstood>(&result)) {
        // Nothing of the window changes.
        m_services.messageBox.show(codegen::NotUnderstoodText(*error), codegen::kReadCallStyle,
                                   std::u16string(codegen::kReadCallTitle));
        return;
    }
    if (const auto* input = std::get_if<codegen::InputCallReading>(&result)) {
        m_opener->showInputBoxCall(*input);
        return;
    }
    ShowCall(std::get<codegen::CallReading>(result));
}

void BuilderPresenter::ShowCall(const codegen::CallReading& read) {
    showBox(read);
    moveFocus(kMessage);
}

void BuilderPresenter::ShowLink(const codegen::CallReading& box, const CopyStyle& style) {
    showBox(box);
    m_setting.ChrWOutside = style.chrWOutside ? codegen::kTrue : codegen::kFalse;
    m_view.setChecked(MenuId::mnuExtChrW, style.chrWOutside);
    m_view.selectOption(option(OptionGroup::optPasteSettings, style.constants ? 1 : 0));
    ChangePasteSetting();
    m_view.setValue(ControlId::chkOmitDefault, style.omitDefault ? 1 : 0);
    chkOmitDefaultClick();
    setLanguage(style.language);
}

void BuilderPresenter::showBox(const codegen::CallReading& read) {
    const codegen::MsgboxSetting& s = read.setting;
    // As if the user had made each choice; the copy style stays as it is.
    const auto select = [this](OptionGroup group, std::span<const std::u16string_view> names,
                               const std::u16string& name) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == name) m_view.selectOption(option(group, static_cast<int>(i)));
        }
    };
    select(OptionGroup::optIcon, codegen::kIconNames, s.MsgIcon);
    select(OptionGroup::optButton, codegen::kButtonNames, s.MsgButtons);
    select(OptionGroup::optModalState, codegen::kModalNames, s.MsgModal);
    m_view.setText(kMessage, s.MsgPrompt);
    m_view.setText(kTitle, s.MsgTitle);
    m_view.setText(kHelpFile, s.MsgHelpFile);
    m_view.setText(kHelpContext, read.helpContextText);
    m_view.setEnabled(kHelpContext, !s.MsgHelpFile.empty());
    m_setting.MsgButtons = s.MsgButtons;
    m_setting.MsgIcon = s.MsgIcon;
    m_setting.MsgDefaultButton = s.MsgDefaultButton;
    m_setting.MsgModal = s.MsgModal;
    m_setting.MsgPrompt = s.MsgPrompt;
    m_setting.MsgTitle = s.MsgTitle;
    m_setting.MsgHelpFile = s.MsgHelpFile;
    m_setting.MsgHelpContext = s.MsgHelpContext;
    // The style items the call names, on the window as well.
    for (const codegen::StyleItem& item : codegen::kStyleItems) {
        m_setting.*item.member = s.*item.member;
        m_view.setChecked(menuOf(item), s.*item.member != codegen::kFalse);
    }
    // Once the style items are set: the Help button may be the default.
    describeDefaultButton();
}

void BuilderPresenter::mnuExtCopyIfThenClick() { copyCode(codegen::AnswerForm::IfThen); }

void BuilderPresenter::mnuExtCopySelectCaseClick() { copyCode(codegen::AnswerForm::SelectCase); }

void BuilderPresenter::mnuExtLangVisualBasicClick() {
    setLanguage(codegen::TargetLanguage::VisualBasic);
}

void BuilderPresenter::mnuExtLangLibreOfficeClick() {
    setLanguage(codegen::TargetLanguage::LibreOfficeBasic);
}

void BuilderPresenter::setLanguage(codegen::TargetLanguage language) {
    m_language = language;
    const bool libreOffice = language == codegen::TargetLanguage::LibreOfficeBasic;
    m_view.setChecked(MenuId::mnuExtLangVisualBasic, !libreOffice);
    m_view.setChecked(MenuId::mnuExtLangLibreOffice, libreOffice);
}

void BuilderPresenter::toggle(MenuId item, std::int16_t codegen::MsgboxSetting::*option) {
    m_setting.*option = m_setting.*option == codegen::kFalse ? codegen::kTrue : codegen::kFalse;
    m_view.setChecked(item, m_setting.*option != codegen::kFalse);
}

void BuilderPresenter::moveFocus(ControlId control) {
    m_events.focusOrdered(control);
    m_view.setFocus(control);
}

void BuilderPresenter::mnuExtChrWClick() {
    toggle(MenuId::mnuExtChrW, &codegen::MsgboxSetting::ChrWOutside);
}

void BuilderPresenter::mnuExtInputBoxBuilderClick() {
    if (m_opener) m_opener->openInputBoxBuilder();
}

bool BuilderPresenter::menuClick(MenuId item) {
    if (const std::optional<std::size_t> styleItem = styleItemOf(item)) {
        toggle(item, codegen::kStyleItems[*styleItem].member);
        return true;
    }
    for (const MenuCommand& command : kMenuCommands) {
        if (command.item != item) continue;
        (this->*command.click)();
        return true;
    }
    return false;
}

bool BuilderPresenter::menuClick(std::string_view name) {
    const std::optional<MenuId> item = menuNamed(name);
    return item && menuClick(*item);
}

void BuilderPresenter::ControlHelp(ControlId control) {
    const int context = design::control(control).helpContext;
    if (context != 0 && m_shell) m_shell->helpTopic(context);
}

}  // namespace presenter
