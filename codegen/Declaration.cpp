#include "Declaration.h"

#include <string_view>

#include "TextConversion.h"

namespace codegen {

std::u16string DecimalNumber(std::int32_t value) {
    const std::int64_t wide = value;
    std::uint64_t magnitude =
        wide < 0 ? static_cast<std::uint64_t>(-wide) : static_cast<std::uint64_t>(wide);
    char16_t digits[24];
    std::size_t n = 0;
    do {
        digits[n++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    std::u16string out;
    if (wide < 0) out += u'-';
    while (n > 0) out += digits[--n];
    return out;
}

std::u16string ConvertTextIn(TargetLanguage language, std::u16string_view text,
                             bool chrWOutside) {
    return ConvertText(text, chrWOutside,
                       language == TargetLanguage::LibreOfficeBasic ? u"Chr" : u"ChrW");
}

std::u16string ConstantExpression(const MsgboxSetting& setting, TargetLanguage language) {
    // The defaults are recognised by their VB names; each is written in the language.
    auto name = [language](std::u16string_view vb) { return NameIn(language, vb); };
    std::u16string out;
    if (setting.OmitDefault == kFalse) {
        out = name(setting.MsgButtons);
        if (!setting.MsgIcon.empty()) {
            out += u" + ";
            out += name(setting.MsgIcon);
        }
        out += u" + ";
        out += name(setting.MsgDefaultButton);
        out += u" + ";
        out += name(setting.MsgModal);
        for (const StyleItem& flag : kStyleItems) {
            if (setting.*flag.member == kFalse) continue;
            out += u" + ";
            out += name(flag.name);
        }
        return out;
    }

    // Only what differs from the defaults, joined by a bare plus sign.
    auto add = [&out, &name](std::u16string_view vb) {
        if (!out.empty()) out += u'+';
        out += name(vb);
    };
    if (setting.MsgButtons != kButtonNames[0]) add(setting.MsgButtons);
    if (!setting.MsgIcon.empty()) add(setting.MsgIcon);
    if (setting.MsgDefaultButton != kDefaultButtonNames[0]) add(setting.MsgDefaultButton);
    if (setting.MsgModal != kModalNames[0]) add(setting.MsgModal);
    for (const StyleItem& flag : kStyleItems) {
        if (setting.*flag.member != kFalse) add(flag.name);
    }
    return out;
}

std::optional<std::vector<StatementItem>> DeclarationItems(const MsgboxSetting& setting,
                                                           TargetLanguage language,
                                                           CallForm form) {
    const bool asNumber = setting.CopyNumber != kFalse;
    std::u16string style;
    if (asNumber) {
        const std::optional<StyleValue> value = GetMsgboxParameter(setting);
        if (!value) return std::nullopt;
        style = DecimalNumber(*value);
    } else {
        style = ConstantExpression(setting, language);
    }

    const bool statement = form == CallForm::ByButtons ? setting.MsgButtons == kButtonNames[0]
                                                       : form == CallForm::Statement;
    const bool withHelp = !setting.MsgHelpFile.empty();

    std::vector<StatementItem> items;
    items.reserve(10);
    items.push_back(CodeItem(statement ? u"msgbox " : u"msgbox("));
    auto convert = [&setting, language](std::u16string_view t) {
        return ConvertTextIn(language, t, setting.ChrWOutside != kFalse);
    };
    items.push_back(TextItem(convert(setting.MsgPrompt), kPromptVariable));
    items.push_back(CodeItem(u", ", true));
    items.push_back(CodeItem(std::move(style)));
    // The separators differ between the forms; each is written as the form has it.
    // After the style: a comma alone for a number, a comma and a blank for constants,
    // except the function call with a help file, which has a comma alone.
    items.push_back(CodeItem((asNumber || (!statement && withHelp)) ? u"," : u", ", true));
    items.push_back(TextItem(convert(setting.MsgTitle), kTitleVariable));
    if (withHelp) {
        // Before the help file: a comma alone for a number, a comma and a blank for constants.
        items.push_back(CodeItem(asNumber ? u"," : u", ", true));
        // One literal with its quotes doubled; a line break (a pasted path can hold one)
        // becomes a chr(13) item, as in the message, so the code stays one statement.
        items.push_back(TextItem(ConvertTextIn(language, setting.MsgHelpFile, false), kHelpFileVariable));
        items.push_back(CodeItem(u",", true));
        items.push_back(CodeItem(DecimalNumber(setting.MsgHelpContext)));
    }
    if (!statement) items.push_back(CodeItem(u")"));
    return items;
}

std::optional<std::u16string> MsgboxDeclaration(const MsgboxSetting& setting,
                                                TargetLanguage language) {
    const std::optional<std::vector<StatementItem>> items = DeclarationItems(setting, language);
    if (!items) return std::nullopt;
    return WriteStatementIn(language, *items);
}

std::u16string WriteStatementIn(TargetLanguage language, std::span<const StatementItem> items) {
    if (language == TargetLanguage::LibreOfficeBasic) return JoinStatement(items);
    return WriteStatement(items);
}

}  // namespace codegen
