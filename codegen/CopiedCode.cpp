/*
 * Produces the clipboard code for a message box and the notice saying what that code had to drop.
 * CodeToCopy first reduces the setting to what the language takes, then writes either the answer
 * skeleton or the plain declaration from the reduced copy. The omissions gathered on the way
 * travel in the CopiedCode, from which LibreOfficeNotice later builds its text.
 */
#include "CopiedCode.h"

#include <array>

#include "Declaration.h"

namespace codegen {

namespace {

// The notice's line for each omission, in the order of LibreOfficeOmission.
constexpr std::array<std::u16string_view, 6> kOmissionLines = {
    u"- the help file and help context (LibreOffice shows no help for a message box)",
    u"- the styles of 32768 and more (LibreOffice stops with an Overflow on them)",
    u"- the Help button (LibreOffice never shows one)",
    u"- the fourth default button (LibreOffice names three; the first is the default)",
    u"- the help file and help context (LibreOffice's InputBox takes neither)",
    u"- the box's position (LibreOffice's InputBox takes X and Y only together)",
};

// The setting without what LibreOffice cannot take, and what that was.
MsgboxSetting ForLibreOffice(const MsgboxSetting& setting,
                             std::vector<LibreOfficeOmission>& omitted) {
    MsgboxSetting kept = setting;
    // One flag per omission: style items that share a reason are reported once, and the list
    // follows the enum whatever order the checks run in. The enum values index this array and
    // kOmissionLines, so a new omission needs its line there.
    std::array<bool, kOmissionLines.size()> left{};
    const auto leaveOut = [&left](LibreOfficeOmission why) {
        left[static_cast<std::size_t>(why)] = true;
    };
    if (!kept.MsgHelpFile.empty()) {
        leaveOut(LibreOfficeOmission::HelpFile);
        // The help context can stay: DeclarationItems writes it only when there is a help file.
        kept.MsgHelpFile.clear();
    }
    for (const StyleItem& item : kStyleItems) {
        if (!item.libreOffice.omitted || kept.*item.member == kFalse) continue;
        leaveOut(*item.libreOffice.omitted);
        kept.*item.member = kFalse;
    }
    if (kept.MsgDefaultButton == kFourthDefaultButton) {
        leaveOut(LibreOfficeOmission::FourthDefaultButton);
        // Still the VB name, since ConstantExpression recognises defaults by those and translates
        // them afterwards.
        kept.MsgDefaultButton = kDefaultButtonNames[0];
    }
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (left[i]) omitted.push_back(static_cast<LibreOfficeOmission>(i));
    }
    return kept;
}

}  // namespace

std::optional<CopiedCode> CodeToCopy(const MsgboxSetting& setting, TargetLanguage language,
                                     std::optional<AnswerForm> answer) {
    CopiedCode code;
    const MsgboxSetting kept = SettingForLanguage(setting, language, code.omitted);
    std::optional<std::u16string> text =
        answer ? AnswerSkeleton(kept, *answer, language) : MsgboxDeclaration(kept, language);
    // Without code the omissions are dropped too, so no notice can describe a copy that never
    // happened.
    if (!text) return std::nullopt;
    code.text = std::move(*text);
    // Counts the prompt's own UTF-16 units, before quotes are doubled or line breaks converted:
    // 60000 gives no warning, 60001 does.
    code.longMessage = language == TargetLanguage::LibreOfficeBasic &&
                       setting.MsgPrompt.size() > kLibreOfficeLongMessage;
    return code;
}

MsgboxSetting SettingForLanguage(const MsgboxSetting& setting, TargetLanguage language,
                                 std::vector<LibreOfficeOmission>& omitted) {
    return language == TargetLanguage::LibreOfficeBasic ? ForLibreOffice(setting, omitted)
                                                        : setting;
}

std::u16string LibreOfficeNotice(const CopiedCode& code) {
    std::u16string out;
    if (!code.omitted.empty()) {
        out +=
            u"LibreOffice Basic cannot take everything this box has. The copied code leaves "
            u"out:";
        for (LibreOfficeOmission o : code.omitted) {
            out += u'\r';
            out += kOmissionLines[static_cast<std::size_t>(o)];
        }
    }
    if (code.longMessage) {
        // The blank line is needed only when the omissions came first.
        if (!out.empty()) out += u"\r\r";
        out +=
            u"The message is longer than 60,000 characters. LibreOffice Basic cuts string "
            u"literals that long short when the code runs, so its box may show less of it.";
    }
    return out;
}

}  // namespace codegen
