#include "AnswerSkeleton.h"

#include <array>
#include <string_view>

#include "Declaration.h"

namespace codegen {

namespace {

constexpr std::u16string_view kBreak = u"\r\n";

// The answers of each button set, in the order the box shows its buttons,
// indexed as kButtonNames. The OK set has none to handle.
constexpr std::array<std::array<std::u16string_view, 3>, 6> kAnswers = {{
    {},
    {u"vbOK", u"vbCancel"},
    {u"vbAbort", u"vbRetry", u"vbIgnore"},
    {u"vbYes", u"vbNo", u"vbCancel"},
    {u"vbYes", u"vbNo"},
    {u"vbRetry", u"vbCancel"},
}};

}  // namespace

std::optional<std::u16string> AnswerSkeleton(const MsgboxSetting& setting, AnswerForm form,
                                             TargetLanguage language) {
    const std::array<std::u16string_view, 3>* answers = nullptr;
    for (std::size_t i = 0; i < kButtonNames.size(); ++i) {
        if (setting.MsgButtons == kButtonNames[i]) answers = &kAnswers[i];
    }
    if (answers == nullptr) return std::nullopt;
    if ((*answers)[0].empty()) return MsgboxDeclaration(setting, language);
    std::optional<std::vector<StatementItem>> call = DeclarationItems(setting, language);
    if (!call) return std::nullopt;

    // The call stays one statement with what stands around it on its line, so a
    // long call is written over lines (or its texts built up first) as a whole.
    auto statement = [&call, language](std::u16string_view before, std::u16string_view after) {
        std::vector<StatementItem> items;
        items.reserve(call->size() + 2);
        items.push_back({StatementItem::Kind::Code, std::u16string(before), false, {}});
        items.insert(items.end(), call->begin(), call->end());
        if (!after.empty()) {
            items.push_back({StatementItem::Kind::Code, std::u16string(after), false, {}});
        }
        return WriteStatementIn(language, items);
    };

    std::u16string out;
    const bool twoButtons = (*answers)[2].empty();
    if (form == AnswerForm::IfThen && twoButtons) {
        out += statement(u"If ",
                         u" = " + std::u16string(NameIn(language, (*answers)[0])) + u" Then");
        out += kBreak;
        out += kBreak;
        out += u"Else";
        out += kBreak;
        out += kBreak;
        out += u"End If";
        return out;
    }
    out += statement(u"Select Case ", u"");
    out += kBreak;
    for (std::u16string_view answer : *answers) {
        if (answer.empty()) break;
        out += u"    Case ";
        out += NameIn(language, answer);
        out += kBreak;
        out += kBreak;
    }
    out += u"End Select";
    return out;
}

}  // namespace codegen
