// MsgboxDeclaration over arbitrary settings: any texts (up to 100,000
// characters), any constant names, any flag values, any help context. The
// declaration is read back piece by piece against the form its setting
// selects; each string argument must evaluate to its field's text.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "FuzzSupport.h"
#include "VbExpressionEvaluator.h"
#include "codegen/Declaration.h"
#include "codegen/MsgboxSetting.h"

using namespace fuzzsupport;

namespace {

constexpr std::size_t kMaxText = 100000;

// Names the fuzzer picks most of the time: the vocabulary, and near misses.
constexpr std::array<std::u16string_view, 10> kButtonChoices = {
    u"vbOKOnly",      u"vbOKCancel", u"vbAbortRetryIgnore", u"vbYesNoCancel", u"vbYesNo",
    u"vbRetryCancel", u"vbokonly",   u"VBOKONLY",           u"vbOKOnly ",     u""};
constexpr std::array<std::u16string_view, 7> kIconChoices = {
    u"",           u"vbInformation", u"vbQuestion", u"vbExclamation",
    u"vbCritical", u"vbcritical",    u"vbInfo"};
constexpr std::array<std::u16string_view, 5> kDefaultChoices = {
    u"vbDefaultButton1", u"vbDefaultButton2", u"vbDefaultButton3", u"vbDefaultButton4",
    u"vbdefaultbutton2"};
constexpr std::array<std::u16string_view, 4> kModalChoices = {
    u"vbApplicationModal", u"vbSystemModal", u"vbsystemmodal", u""};

template <std::size_t N>
std::u16string TakeName(FuzzedDataProvider& fdp,
                        const std::array<std::u16string_view, N>& choices) {
    const auto pick = fdp.ConsumeIntegral<std::uint8_t>();
    if (pick < 224) return std::u16string(choices[pick % N]);
    return TakeText(fdp, 40);
}

std::int16_t TakeFlag(FuzzedDataProvider& fdp) {
    switch (fdp.ConsumeIntegral<std::uint8_t>() % 4) {
        case 0:
            return codegen::kFalse;
        case 1:
            return codegen::kTrue;
        case 2:
            return 1;
        default:
            return fdp.ConsumeIntegral<std::int16_t>();
    }
}

// The style value, from the vocabulary's own numbers; empty for a button set
// outside the six names.
std::optional<int> ExpectedStyle(const codegen::MsgboxSetting& s) {
    constexpr std::array<std::u16string_view, 6> buttons = {
        u"vbOKOnly",      u"vbOKCancel", u"vbAbortRetryIgnore",
        u"vbYesNoCancel", u"vbYesNo",    u"vbRetryCancel"};
    int style = -1;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (s.MsgButtons == buttons[i]) style = static_cast<int>(i);
    if (style < 0) return std::nullopt;
    if (s.MsgIcon == u"vbCritical") style += 16;
    if (s.MsgIcon == u"vbQuestion") style += 32;
    if (s.MsgIcon == u"vbExclamation") style += 48;
    if (s.MsgIcon == u"vbInformation") style += 64;
    if (s.MsgDefaultButton == u"vbDefaultButton2") style += 256;
    if (s.MsgDefaultButton == u"vbDefaultButton3") style += 512;
    if (s.MsgDefaultButton == u"vbDefaultButton4") style += 768;
    if (s.MsgModal == u"vbSystemModal") style += 4096;
    if (s.MsgHelpButton != codegen::kFalse) style += 16384;
    if (s.MsgSetForeground != codegen::kFalse) style += 65536;
    if (s.MsgRight != codegen::kFalse) style += 524288;
    if (s.MsgRtlReading != codegen::kFalse) style += 1048576;
    return style;
}

// The flags' names after the modality, each joined by `join`.
void AppendFlags(const codegen::MsgboxSetting& s, std::u16string& e, std::u16string_view join) {
    const std::pair<std::int16_t, std::u16string_view> flags[] = {
        {s.MsgHelpButton, u"vbMsgBoxHelpButton"},
        {s.MsgSetForeground, u"vbMsgBoxSetForeground"},
        {s.MsgRight, u"vbMsgBoxRight"},
        {s.MsgRtlReading, u"vbMsgBoxRtlReading"}};
    for (const auto& [flag, name] : flags) {
        if (flag == codegen::kFalse) continue;
        if (!e.empty()) e += join;
        e += name;
    }
}

std::u16string ExpectedConstants(const codegen::MsgboxSetting& s) {
    std::u16string e;
    if (s.OmitDefault == codegen::kFalse) {
        e = s.MsgButtons;
        if (!s.MsgIcon.empty()) e += u" + " + s.MsgIcon;
        e += u" + " + s.MsgDefaultButton;
        e += u" + " + s.MsgModal;
        AppendFlags(s, e, u" + ");
        return e;
    }
    if (s.MsgButtons != u"vbOKOnly") e = s.MsgButtons;
    const auto add = [&e](const std::u16string& name) {
        if (!e.empty()) e += u"+";
        e += name;
    };
    if (!s.MsgIcon.empty()) add(s.MsgIcon);
    if (s.MsgDefaultButton != u"vbDefaultButton1") add(s.MsgDefaultButton);
    if (s.MsgModal != u"vbApplicationModal") add(s.MsgModal);
    AppendFlags(s, e, u"+");
    return e;
}

// The eight forms: what opens the line and the separators that differ.
struct Form {
    bool statement;
    bool helpFile;
    bool number;
    std::u16string_view afterStyle;  // between the style argument and the title
    std::u16string_view beforeHelp;  // between the title and the help file
};
constexpr std::array<Form, 8> kForms = {{
    {true, false, true, u",", u""},
    {true, true, true, u",", u","},
    {false, false, true, u",", u""},
    {false, true, true, u",", u","},
    {true, false, false, u", ", u""},
    {true, true, false, u", ", u", "},
    {false, false, false, u", ", u""},
    {false, true, false, u",", u", "},
}};

const Form& FormOf(const codegen::MsgboxSetting& s) {
    const bool statement = s.MsgButtons == u"vbOKOnly";
    const bool helpFile = !s.MsgHelpFile.empty();
    const bool number = s.CopyNumber != codegen::kFalse;
    for (const Form& f : kForms)
        if (f.statement == statement && f.helpFile == helpFile && f.number == number) return f;
    Fail("no form");
}

void CheckString(std::optional<std::u16string_view> source, std::u16string_view expected,
                 const char* what) {
    Check(source.has_value(), what);
    const auto value = vb_oracle::EvaluateVbStringExpression(*source);
    Check(value.has_value(), what);
    Check(*value == expected, what);
}

// Every physical line within the editors' limit, at most 24 continuations in
// a statement.
void CheckWithinEditorLimits(std::u16string_view code) {
    std::size_t at = 0;
    std::size_t continuations = 0;
    for (;;) {
        const std::size_t end = code.find(u"\r\n", at);
        const std::u16string_view line = code.substr(at, end == std::u16string_view::npos ? end : end - at);
        Check(codegen::AnsiBytes(line) <= codegen::kMaxLineBytes, "a line over the editors' limit");
        continuations = line.ends_with(u" _") ? continuations + 1 : 0;
        Check(continuations <= codegen::kMaxContinuations, "too many continuations");
        if (end == std::u16string_view::npos) break;
        at = end + 2;
    }
    Check(continuations == 0, "the last line is continued");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider fdp(data, size);
    codegen::MsgboxSetting s;
    s.MsgButtons = TakeName(fdp, kButtonChoices);
    s.MsgIcon = TakeName(fdp, kIconChoices);
    s.MsgDefaultButton = TakeName(fdp, kDefaultChoices);
    s.MsgModal = TakeName(fdp, kModalChoices);
    s.OmitDefault = TakeFlag(fdp);
    s.CopyNumber = TakeFlag(fdp);
    s.MsgHelpButton = TakeFlag(fdp);
    s.MsgSetForeground = TakeFlag(fdp);
    s.MsgRight = TakeFlag(fdp);
    s.MsgRtlReading = TakeFlag(fdp);
    s.MsgHelpContext = fdp.ConsumeIntegral<std::int32_t>();
    s.MsgHelpFile = fdp.ConsumeBool() ? std::u16string() : TakeText(fdp, 300);
    s.MsgTitle = TakeText(fdp, 300);
    s.MsgPrompt = TakeText(fdp, kMaxText);

    const codegen::MsgboxSetting before = s;
    const auto written = codegen::MsgboxDeclaration(s);
    Check(s == before, "the declaration changed the setting");
    // The call on one line, as its items stand; what is copied is that line when
    // it fits the VB editors' line, else the same call within their limits.
    const auto pieces = codegen::DeclarationItems(s);
    Check(pieces.has_value() == written.has_value(), "items and declaration disagree");
    const std::optional<std::u16string> declaration =
        pieces ? std::optional<std::u16string>(codegen::JoinStatement(*pieces)) : std::nullopt;
    if (declaration) {
        if (codegen::AnsiBytes(*declaration) <= codegen::kMaxLineBytes) {
            Check(*written == *declaration, "a line that fits was changed");
        } else {
            CheckWithinEditorLimits(*written);
        }
    }

    const Form& form = FormOf(s);
    const auto style = ExpectedStyle(s);
    if (form.number && !style) {
        Check(!declaration.has_value(), "a declaration for an unrecognised button set");
        return 0;
    }
    Check(declaration.has_value(), "no declaration for a setting that has one");
    // Pasted into a VB module it must stay one statement. Constant names are
    // written as they are (the window only ever stores the vocabulary's), so a
    // line break can come from them alone.
    const auto hasBreak = [](const std::u16string& t) {
        return t.find_first_of(u"\r\n") != std::u16string::npos;
    };
    if (form.number || !(hasBreak(s.MsgButtons) || hasBreak(s.MsgIcon) ||
                         hasBreak(s.MsgDefaultButton) || hasBreak(s.MsgModal)))
        Check(!hasBreak(*declaration), "the declaration is not one line");

    Reader r(*declaration);
    std::size_t items = 0, emptyRuns = 0;
    Check(r.Take(form.statement ? u"msgbox " : u"msgbox("), "opening of the line");
    CheckString(r.TakeExpression(items, emptyRuns), ExpectedValue(s.MsgPrompt), "message argument");
    Check(r.Take(u", "), "separator after the message");
    if (form.number)
        Check(r.Take(Decimal(*style)), "style value");
    else
        Check(r.Take(ExpectedConstants(s)), "constant expression");
    Check(r.Take(form.afterStyle), "separator after the style");
    CheckString(r.TakeExpression(items, emptyRuns), ExpectedValue(s.MsgTitle), "title argument");
    if (form.helpFile) {
        Check(r.Take(form.beforeHelp), "separator before the help file");
        // A help file is one literal; only a line break, another control
        // character or a half of a surrogate pair in it (which no real path has,
        // but a paste can bring) makes it an expression with items.
        const bool oneLine =
            std::none_of(s.MsgHelpFile.begin(), s.MsgHelpFile.end(), [](char16_t c) {
                return (c < 0x20 && c != u'\t') || (c >= 0xD800 && c <= 0xDFFF);
            });
        CheckString(r.TakeExpression(items, emptyRuns), ExpectedValue(s.MsgHelpFile),
                    "help file argument");
        Check(!oneLine || items == 1, "help file argument is not one literal");
        Check(r.Take(u","), "separator before the help context");
        Check(r.Take(Decimal(s.MsgHelpContext)), "help context argument");
    }
    Check(r.Take(form.statement ? u"" : u")"), "closing parenthesis");
    Check(r.AtEnd(), "text after the last argument");
    return 0;
}
