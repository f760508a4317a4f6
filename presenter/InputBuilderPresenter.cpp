/*
 * Runs the InputBox Builder window: the view's events fill one setting, and the commands turn that
 * setting into a box shown or code copied. A field is stored when it loses the focus, and prepare
 * reads them all again, so no command depends on a focus change having come first. The plain copy
 * and both answer tests share copyCode, which prepares, generates, offers the result to the copy
 * target and otherwise uses the clipboard. Reset and a call read back go the other way and write
 * fields and setting together.
 */
#include "InputBuilderPresenter.h"

#include <string>
#include <variant>

#include "CopyTarget.h"
#include "HelpFileSteps.h"
#include "InputBuilderView.h"
#include "ShellActions.h"
#include "Text.h"
#include "WindowOpener.h"
#include "codegen/CallReader.h"
#include "codegen/CopiedCode.h"
#include "codegen/HelpContext.h"
#include "codegen/InputboxCode.h"
#include "codegen/MsgboxStyle.h"
#include "general/modGeneral.h"

namespace presenter {

namespace {

using Id = InputControlId;

// These indices are what txtInput and the txtInput handlers take. inputFieldIndex and
// cmdResetClick walk them from 0 to kFieldCount - 1, so they have to stay without gaps.
constexpr int kPrompt = 0;
constexpr int kTitle = 1;
constexpr int kDefault = 2;
constexpr int kX = 3;
constexpr int kY = 4;
constexpr int kHelpFile = 5;
constexpr int kHelpContext = 6;
constexpr int kVariable = 7;
constexpr int kFieldCount = 8;

// The same three indices reach readNumber, from the default case of txtInputLostFocus and from the
// list in prepare. A further number field needs a branch of its own there, since readNumber stores
// whatever is neither help context nor X as Y.
constexpr bool isNumberField(int index) {
    return index == kX || index == kY || index == kHelpContext;
}

// The field's index, or -1 for any other control.
int inputFieldIndex(Id control) {
    for (int i = 0; i < kFieldCount; ++i)
        if (txtInput(i) == control) return i;
    return -1;
}

// The places whose entries need a command; an entry in any other place must have none.
constexpr bool choosable(design::MenuPlace place) {
    using design::MenuPlace;
    return place == MenuPlace::BarCommand || place == MenuPlace::InMenu ||
           place == MenuPlace::CheckItem || place == MenuPlace::RadioItem;
}

// Counts the commands of each menu row: 1 is right for a choosable entry, 0 for the others. A
// missing command, a doubled one and one tied to an entry that cannot be chosen all give false.
constexpr bool menuMatchesCommands() {
    for (int i = 0; i < kInputMenuCount; ++i) {
        int commands = 0;
        for (const InputMenuCommand& command : kInputMenuCommands)
            if (row(command.item) == i) ++commands;
        if (commands != (choosable(design::kInputMenu[i].place) ? 1 : 0)) return false;
    }
    return true;
}
static_assert(menuMatchesCommands(),
              "a menu entry of frmInputMain without its command, or a command without its entry");

constexpr std::u16string_view kWindowTitle = u"InputBox Builder";
constexpr std::u16string_view kInvalidPositionPrompt =
    u"The position has to be a whole number of twips from 0 to 2147483647, or empty for the "
    u"box's own place.";
constexpr std::u16string_view kInvalidPositionTitle = u"Invalid Position";
constexpr std::u16string_view kNotCopiedPrompt =
    u"The input box declaration could not be copied to the clipboard. \r"
    u"Another program may be using the clipboard; please try again in a moment.";
constexpr std::u16string_view kCopiedPrompt = u"Input box declaration copied to clipboard.";
constexpr std::u16string_view kCopiedAnnouncement = u"Code copied: ";
constexpr std::u16string_view kNotCopiedAnnouncement = u"Code not copied.";

// X or Y as typed: empty for none; digits only, as many as a Long holds.
std::optional<std::optional<std::int32_t>> readPosition(const std::u16string& text) {
    // The outer optional tells refused from accepted, the inner one a position left out from a
    // number. Empty text is accepted, with nothing inside.
    if (text.empty()) return std::optional<std::int32_t>();
    std::int64_t value = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
        // Tested after each digit, so value stays far below the 64-bit limit however long the text
        // is. 2147483647 passes; 2147483648 is refused at its last digit.
        if (value > INT32_MAX) return std::nullopt;
    }
    return std::optional<std::int32_t>(static_cast<std::int32_t>(value));
}

}  // namespace

// The services are copied, but the input box service and the view are held by reference and have
// to outlive the presenter.
InputBuilderPresenter::InputBuilderPresenter(const platform::Services& services,
                                             platform::InputBoxService& inputBox,
                                             InputBuilderView& view)
    : m_services(services), m_inputBox(inputBox), m_view(view) {}

// ---------------------------------------------------------------------------
// What the window's events run

void InputBuilderPresenter::controlGotFocus(Id control) {
    if (const int index = inputFieldIndex(control); index >= 0) txtInputGotFocus(index);
}

void InputBuilderPresenter::controlLostFocus(Id control) {
    if (const int index = inputFieldIndex(control); index >= 0) txtInputLostFocus(index);
}

int InputBuilderPresenter::controlKeyPress(Id control, int keyAscii) {
    const int index = inputFieldIndex(control);
    // A control that is not one of the text fields gets its key back unchanged.
    return index >= 0 ? txtInputKeyPress(index, keyAscii) : keyAscii;
}

void InputBuilderPresenter::controlClick(Id control) {
    switch (control) {
        case Id::cmdBrowse:
            return cmdBrowseClick();
        case Id::cmdShow:
            return cmdShowClick();
        case Id::cmdPaste:
            return cmdPasteClick();
        case Id::cmdReset:
            return cmdResetClick();
        default:
            return;  // the check boxes are read when used; the rest has no Click
    }
}

void InputBuilderPresenter::FormKeyDown(int keyCode, int) {
    // Only Esc does anything here, and only while its check box is ticked (value 1).
    if (keyCode != vbKeyEscape || m_view.value(Id::chkESCMinimize) != 1) return;
    // As in the builder window: Esc copies itself, whatever the window
    // manager makes of the minimise.
    m_events.minimizeHandled();
    // The events object is told before this call because the minimise may come back as FormResize,
    // which copies under the same check box.
    m_view.minimize();
    if (m_view.value(Id::chkAutoPaste) == 1) cmdPasteClick();
}

// Covers a window minimised by other means than Esc; a resize that does not minimise copies
// nothing.
void InputBuilderPresenter::FormResize(bool minimized) {
    if (minimized && m_view.value(Id::chkAutoPaste) == 1) cmdPasteClick();
}

void InputBuilderPresenter::ControlHelp(Id control) {
    // Help context 0 stands for a control without a topic.
    const int context = design::control(control).helpContext;
    if (context != 0 && m_shell) m_shell->helpTopic(context);
}

bool InputBuilderPresenter::menuClick(InputMenuId item) {
    // The first match is the only one: menuMatchesCommands admits no second command for an entry.
    for (const InputMenuCommand& command : kInputMenuCommands) {
        if (command.item != item) continue;
        (this->*command.click)();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// The fields

void InputBuilderPresenter::txtInputGotFocus(int index) { m_view.selectAll(txtInput(index)); }

int InputBuilderPresenter::txtInputKeyPress(int index, int keyAscii) {
    // This filters single keys only. A number too large, such as 2147483648, consists of permitted
    // digits, so readNumber still has to check the whole text.
    if (!isNumberField(index)) return keyAscii;
    return general::NumericKeyOnly(keyAscii, m_services.desktop);
}

void InputBuilderPresenter::txtInputLostFocus(int index) {
    const std::u16string text = m_view.text(txtInput(index));
    switch (index) {
        case kPrompt:
            m_setting.InputPrompt = text;
            break;
        case kTitle:
            m_setting.InputTitle = text;
            break;
        case kDefault:
            m_setting.InputDefault = text;
            break;
        case kHelpFile:
            m_setting.InputHelpFile = text;
            break;
        case kVariable:
            m_setting.InputVariable = text;
            break;
        // X, Y and the help context. readNumber stores or refuses the number itself, so its answer
        // is not needed here; after a refusal the setting keeps its earlier value.
        default:
            (void)readNumber(index);
            break;
    }
}

bool InputBuilderPresenter::readNumber(int index) {
    const std::u16string text = m_view.text(txtInput(index));
    if (index == kHelpContext) {
        // Empty resets the optional instead of storing 0, so the setting can tell a context left
        // out from one typed as 0.
        if (text.empty()) {
            m_setting.InputHelpContext.reset();
            return true;
        }
        const std::optional<std::int32_t> context = codegen::ReadHelpContext(text);
        if (!context) {
            refuse(std::u16string(codegen::kInvalidHelpContextPrompt),
                   std::u16string(codegen::kInvalidHelpContextTitle), txtInput(index));
            return false;
        }
        m_setting.InputHelpContext = *context;
        return true;
    }
    // An accepted position is assigned with its inner optional, so emptying the field also clears
    // an earlier number.
    const std::optional<std::optional<std::int32_t>> position = readPosition(text);
    if (!position) {
        refuse(std::u16string(kInvalidPositionPrompt), std::u16string(kInvalidPositionTitle),
               txtInput(index));
        return false;
    }
    (index == kX ? m_setting.InputX : m_setting.InputY) = *position;
    return true;
}

void InputBuilderPresenter::refuse(const std::u16string& prompt, const std::u16string& title,
                                   std::optional<Id> field) {
    // One user action tells it once, however many of its steps read the field.
    if (m_events.claimWarning())
        m_services.messageBox.show(prompt, codegen::style::vbExclamation, title);
    // The focus moves even when the message was held back. A refusal that belongs to no field
    // leaves the focus where it is.
    if (field) moveFocus(*field);
}

// The order is recorded before the view carries it out, so that m_events already knows of it if
// setFocus reports focus events at once.
void InputBuilderPresenter::moveFocus(Id control) {
    m_events.focusOrdered(control);
    m_view.setFocus(control);
}

// ---------------------------------------------------------------------------
// Commands

bool InputBuilderPresenter::PrepareInputbox(bool forCopy) { return prepare(forCopy, m_language); }

// The language is a parameter because an answer test brings its own, which need not be the one
// ticked in the menu.
bool InputBuilderPresenter::prepare(bool forCopy, codegen::TargetLanguage language) {
    m_setting.InputPrompt = m_view.text(txtInput(kPrompt));
    m_setting.InputTitle = m_view.text(txtInput(kTitle));
    m_setting.InputDefault = m_view.text(txtInput(kDefault));
    m_setting.InputHelpFile = m_view.text(txtInput(kHelpFile));
    m_setting.InputVariable = m_view.text(txtInput(kVariable));
    // Stops at the first number refused, in the order X, Y, help context, so the focus goes to one
    // field only. The texts are already stored by then.
    for (const int index : {kX, kY, kHelpContext})
        if (!readNumber(index)) return false;
    // The variable matters only to the copy; the preview shows the box alone.
    codegen::InputboxSetting checked = m_setting;
    // Replaced in the copy only: what the user typed stays in m_setting, and a variable name that
    // would be refused does not stop the preview.
    if (!forCopy) checked.InputVariable = std::u16string(codegen::kDefaultInputVariable);
    if (const std::optional<std::u16string> refusal = codegen::InputboxRefusal(checked)) {
        refuse(*refusal, std::u16string(kWindowTitle), std::nullopt);
        return false;
    }
    if (m_setting.InputHelpFile.empty()) return true;
    // LibreOffice Basic's copy leaves the help file out: nothing to look for.
    if (forCopy && language == codegen::TargetLanguage::LibreOfficeBasic) return true;
    if (general::FileExists(m_setting.InputHelpFile, m_services.files)) return true;
    // A file that is not found does not stop the command by itself. If the user does not want to
    // look for it, the name is used as typed; otherwise the focus goes to the field and the
    // command ends.
    if (!AskToFindHelpFile(m_services.messageBox)) return true;
    moveFocus(txtInput(kHelpFile));
    return false;
}

void InputBuilderPresenter::cmdBrowseClick() {
    const std::optional<std::u16string> chosen =
        ChooseHelpFile(m_services, m_setting.InputHelpFile, m_view.handle());
    if (!chosen) return;  // cancelled: nothing changes
    m_view.setText(txtInput(kHelpFile), *chosen);
    // Read back from the view, so that the setting holds exactly what the field holds.
    m_setting.InputHelpFile = m_view.text(txtInput(kHelpFile));
}

void InputBuilderPresenter::cmdShowClick() {
    if (!PrepareInputbox(false)) return;
    // The answer goes nowhere: the box is shown as the user's program would show it.
    (void)m_inputBox.show(m_setting, m_view.handle());
}

// The plain copy, without a test of the answer, in the language ticked. Esc and minimising run it
// too when automatic copying is ticked.
void InputBuilderPresenter::cmdPasteClick() { copyCode(std::nullopt); }

void InputBuilderPresenter::mnuExtCopyAnswerTestClick() {
    copyCode(m_language == codegen::TargetLanguage::LibreOfficeBasic
                 ? codegen::InputAnswerDialect::LibreOfficeBasic
                 : codegen::InputAnswerDialect::VisualBasic);
}

// VBScript is not among the menu's languages, so its dialect is fixed here and m_language stays as
// it is.
void InputBuilderPresenter::mnuExtCopyAnswerTestVbsClick() {
    copyCode(codegen::InputAnswerDialect::VbScript);
}

void InputBuilderPresenter::copyCode(std::optional<codegen::InputAnswerDialect> answer) {
    // With an answer the dialect decides the language; prepare and the generator must work from
    // the same one, as it settles whether the help file is looked for.
    const codegen::TargetLanguage language = answer ? codegen::LanguageOf(*answer) : m_language;
    if (!prepare(true, language)) return;
    const std::optional<codegen::CopiedCode> code =
        answer ? codegen::InputboxAnswerSkeleton(m_setting, *answer)
               : codegen::InputboxCodeToCopy(m_setting, language);
    if (!code) return;  // refused, and told, by the preparation
    // Offered where the code is being edited first: taken, it is in place
    // and the window's work is done.
    const bool taken = m_copyTarget && m_copyTarget->takeInputCopy(m_setting, language, answer);
    // The clipboard is written only when the target did not take the copy. If that fails, the
    // method ends here, before the notice and the confirmation of a copy that did not happen.
    if (!taken && !m_services.clipboard.setText(code->text)) {
        m_services.messageBox.show(std::u16string(kNotCopiedPrompt), codegen::style::vbCritical,
                                   std::u16string(platform::kApplicationTitle));
        m_view.announce(std::u16string(kNotCopiedAnnouncement));
        return;
    }
    // An empty notice means there is nothing to tell. It comes before the close below, so a copy
    // that was taken shows it as well.
    const std::u16string notice = codegen::LibreOfficeNotice(*code);
    if (!notice.empty())
        m_services.messageBox.show(notice, codegen::kLibreOfficeNoticeStyle,
                                   std::u16string(codegen::kLibreOfficeNoticeTitle));
    // The clipboard was not touched in this case, so its confirmation and announcement are left
    // out, and nothing uses the view after it is closed.
    if (taken) {
        m_view.close();
        return;
    }
    // The check box governs the message alone; the announcement is made either way.
    if (m_view.value(Id::chkAfterPaste) == 1)
        m_services.messageBox.show(std::u16string(kCopiedPrompt), codegen::style::vbInformation,
                                   u"Paste Declaration");
    m_view.announce(std::u16string(kCopiedAnnouncement) + code->text);
}

void InputBuilderPresenter::cmdResetClick() {
    // The copy options (ChrW, the language, the check boxes) stay as they are.
    const std::int16_t chrW = m_setting.ChrWOutside;
    // A fresh setting drops everything, ChrWOutside included, which is why that is saved first and
    // put back.
    m_setting = codegen::InputboxSetting{};
    m_setting.ChrWOutside = chrW;
    for (int i = 0; i < kFieldCount; ++i) {
        // The design's caption is the field's starting text. Each char becomes one UTF-16 unit,
        // which holds for ASCII captions. The next command reads these texts again, so they count
        // rather than the fresh setting's own values.
        const std::string_view start = design::control(txtInput(i)).caption;
        m_view.setText(txtInput(i), std::u16string(start.begin(), start.end()));
    }
}

// ---------------------------------------------------------------------------
// The menu

void InputBuilderPresenter::mnuExitProgramClick() {
    // Without a shell to ask, or with the question declined, nothing closes.
    if (!m_shell || !m_shell->confirmExit()) return;
    if (m_opener)
        m_opener->exitProgram();
    else
        m_view.close();
}

void InputBuilderPresenter::mnuExtReadCallClick() {
    const std::optional<std::u16string> text = m_services.clipboard.textToRead();
    if (!text) return;  // the user declined to hand the text over
    const codegen::DialogCallResult result = codegen::ReadDialogCall(*text);
    if (const auto* error = std::get_if<codegen::NotUnderstood>(&result)) {
        // Nothing of the window changes.
        m_services.messageBox.show(codegen::NotUnderstoodText(*error), codegen::kReadCallStyle,
                                   std::u16string(codegen::kReadCallTitle));
        return;
    }
    // Has to be tested before the std::get at the end, which throws for any other kind of result.
    // A new kind needs a branch of its own ahead of that line.
    if (const auto* input = std::get_if<codegen::InputCallReading>(&result)) {
        ShowCall(*input);
        return;
    }
    // A message box call: the builder window is the one that shows it.
    if (m_opener) m_opener->showMessageBoxCall(std::get<codegen::CallReading>(result));
}

namespace {

// No number becomes empty text, the form in which readNumber accepts one left out, so none and 0
// stay distinct on the way through the field.
std::u16string numberText(const std::optional<std::int32_t>& number) {
    return number ? DecimalText(*number) : std::u16string();
}

}  // namespace

void InputBuilderPresenter::ShowCall(const codegen::InputCallReading& read) {
    // Both the fields and the setting are set, so they agree at once, without waiting for a field
    // to lose the focus.
    const codegen::InputboxSetting& s = read.setting;
    m_view.setText(txtInput(kPrompt), s.InputPrompt);
    m_view.setText(txtInput(kTitle), s.InputTitle);
    m_view.setText(txtInput(kDefault), s.InputDefault);
    m_view.setText(txtInput(kX), numberText(s.InputX));
    m_view.setText(txtInput(kY), numberText(s.InputY));
    m_view.setText(txtInput(kHelpFile), s.InputHelpFile);
    m_view.setText(txtInput(kHelpContext), numberText(s.InputHelpContext));
    m_view.setText(txtInput(kVariable), s.InputVariable);
    // The call says nothing of the copy style: ChrW stays as it is.
    const std::int16_t chrW = m_setting.ChrWOutside;
    m_setting = s;
    m_setting.ChrWOutside = chrW;
    moveFocus(txtInput(kPrompt));
}

void InputBuilderPresenter::mnuExtChrWClick() {
    // Any value other than kFalse counts as on, here and for the tick below, so the menu entry
    // follows the setting.
    m_setting.ChrWOutside =
        m_setting.ChrWOutside == codegen::kFalse ? codegen::kTrue : codegen::kFalse;
    m_view.setChecked(InputMenuId::mnuExtChrW, m_setting.ChrWOutside != codegen::kFalse);
}

void InputBuilderPresenter::mnuExtLangVisualBasicClick() {
    setLanguage(codegen::TargetLanguage::VisualBasic);
}

void InputBuilderPresenter::mnuExtLangLibreOfficeClick() {
    setLanguage(codegen::TargetLanguage::LibreOfficeBasic);
}

// Takes effect at the next copy; fields and setting are not changed. Both ticks are written each
// time, so exactly one of the two entries is ticked afterwards.
void InputBuilderPresenter::setLanguage(codegen::TargetLanguage language) {
    m_language = language;
    const bool libreOffice = language == codegen::TargetLanguage::LibreOfficeBasic;
    m_view.setChecked(InputMenuId::mnuExtLangVisualBasic, !libreOffice);
    m_view.setChecked(InputMenuId::mnuExtLangLibreOffice, libreOffice);
}

}  // namespace presenter
