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
    std::optional<std::u16string> call = MsgboxDeclaration(setting, language);
    if (!call || (*answers)[0].empty()) return call;

    std::u16string out;
    const bool twoButtons = (*answers)[2].empty();
    if (form == AnswerForm::IfThen && twoButtons) {
        out += u"If ";
        out += *call;
        out += u" = ";
        out += NameIn(language, (*answers)[0]);
        out += u" Then";
        out += kBreak;
        out += kBreak;
        out += u"Else";
        out += kBreak;
        out += kBreak;
        out += u"End If";
        return out;
    }
    out += u"Select Case ";
    out += *call;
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
