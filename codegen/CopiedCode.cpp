/*
 * Builds the code text to copy for a message box in either Basic dialect, and the notice telling
 * what LibreOffice Basic loses. The setting is first reduced for the language, then the
 * declaration or answer skeleton is written from that reduced copy, so the text and the list of
 * omissions agree. The caller's setting stays unchanged, and the notice is worked out from the
 * CopiedCode alone.
 */
#include "CopiedCode.h"

#include <array>

#include "Declaration.h"

namespace codegen {

namespace {

// The notice's line for each omission, in the order of LibreOfficeOmission.
constexpr std::array<std::u16string_view, 4> kOmissionLines = {
    u"- the help file and help context (LibreOffice shows no help for a message box)",
    u"- the styles of 32768 and more (LibreOffice stops with an Overflow on them)",
    u"- the Help button (LibreOffice never shows one)",
    u"- the fourth default button (LibreOffice names three; the first is the default)",
};

// The setting without what LibreOffice cannot take, and what that was.
MsgboxSetting ForLibreOffice(const MsgboxSetting& setting,
                             std::vector<LibreOfficeOmission>& omitted) {
    MsgboxSetting kept = setting;
    if (!kept.MsgHelpFile.empty()) {
        omitted.push_back(LibreOfficeOmission::HelpFile);
        // Clearing the file is enough to drop the context too: DeclarationItems writes
        // MsgHelpContext only when a help file is set.
        kept.MsgHelpFile.clear();
    }
    // Every flag but the Help button is worth 32768 or more.
    bool high = false;
    for (const StyleFlag& flag : kStyleFlags) {
        if (flag.value < 32768 || kept.*flag.member == kFalse) continue;
        high = true;
        kept.*flag.member = kFalse;
    }
    // Reported once however many flags were cleared: 65536 and 524288 together give a single
    // HighStyles entry.
    if (high) omitted.push_back(LibreOfficeOmission::HighStyles);
    if (kept.MsgHelpButton != kFalse) {
        omitted.push_back(LibreOfficeOmission::HelpButton);
        kept.MsgHelpButton = kFalse;
    }
    if (kept.MsgDefaultButton == kFourthDefaultButton) {
        omitted.push_back(LibreOfficeOmission::FourthDefaultButton);
        kept.MsgDefaultButton = kDefaultButtonNames[0];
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
    // Drops the omissions collected so far as well, so a caller never gets a list without its
    // text.
    if (!text) return std::nullopt;
    code.text = std::move(*text);
    // Exactly 60000 UTF-16 units is still not long; 60001 is.
    code.longMessage = language == TargetLanguage::LibreOfficeBasic &&
                       setting.MsgPrompt.size() > kLibreOfficeLongMessage;
    return code;
}

// Appends to `omitted` without clearing it, so pass an empty list; for Visual Basic it is left
// untouched.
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
            // The index is unchecked: a new LibreOfficeOmission needs its own line in
            // kOmissionLines, at the same position.
            out += kOmissionLines[static_cast<std::size_t>(o)];
        }
    }
    if (code.longMessage) {
        // The blank line is wanted only between the two parts, not before a warning that stands
        // alone.
        if (!out.empty()) out += u"\r\r";
        out +=
            u"The message is longer than 60,000 characters. LibreOffice Basic cuts string "
            u"literals that long short when the code runs, so its box may show less of it.";
    }
    return out;
}

}  // namespace codegen
