// What Copy Code writes reads back as the same setting and fields.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "CallReaderCases.h"
#include "TestText.h"
#include "codegen/CallReader.h"
#include "codegen/CopiedCode.h"
#include "codegen/Declaration.h"

// The reading checks, and CallReading, NotUnderstood and ReadMsgboxCall.
using namespace codegen_test;

namespace {

// ---- what Copy Code writes reads back as the same setting and fields ----

// Texts as the fields hold them: line breaks as CR LF, quotes, the expression's
// own punctuation and names, blanks, NUL, surrogates alone and in pairs.
std::u16string RandomFieldText(std::mt19937& rng) {
    static const std::u16string_view pieces[] = {u"\r\n",
                                                 u"\"",
                                                 u"a",
                                                 u"Z",
                                                 u" ",
                                                 u"&",
                                                 u",",
                                                 u"(",
                                                 u")",
                                                 u"\t",
                                                 u"_",
                                                 u" _\r\n",
                                                 u"'",
                                                 u"chr(13)",
                                                 u"vbCrLf",
                                                 u":",
                                                 u"MsgBox",
                                                 u"\u00E9",
                                                 u"\U0001F600",
                                                 u"\uFFFF",
                                                 u"\uFEFF",
                                                 std::u16string_view(u"\0", 1),
                                                 std::u16string_view(u"\xD800", 1),
                                                 std::u16string_view(u"\xDC00", 1)};
    std::uniform_int_distribution<std::size_t> length(0, 12);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    std::u16string out;
    for (std::size_t n = length(rng); n > 0; --n) out += pieces[pick(rng)];
    return out;
}

// A setting of the window's vocabulary with random texts, and what reading
// back its copied code gives.
struct RoundTripCase {
    MsgboxSetting setting;
    CallReading expected;
};

RoundTripCase RandomCase(std::mt19937& rng) {
    auto pickOf = [&rng](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    };
    MsgboxSetting s;
    codegen::InitMsgboxSetting(s);
    s.MsgButtons = codegen::kButtonNames[pickOf(codegen::kButtonNames.size())];
    s.MsgIcon = codegen::kIconNames[pickOf(codegen::kIconNames.size())];
    s.MsgDefaultButton = codegen::kDefaultButtonNames[pickOf(codegen::kDefaultButtonNames.size())];
    s.MsgModal = codegen::kModalNames[pickOf(codegen::kModalNames.size())];
    if (pickOf(8) == 0) s.MsgDefaultButton = codegen::kFourthDefaultButton;
    for (const codegen::StyleItem& flag : codegen::kStyleItems)
        s.*flag.member = pickOf(3) == 0 ? codegen::kTrue : codegen::kFalse;
    s.MsgPrompt = RandomFieldText(rng);
    s.MsgTitle = RandomFieldText(rng);
    if (pickOf(2) == 0) s.MsgHelpFile = RandomFieldText(rng);
    CallReading expected;
    if (!s.MsgHelpFile.empty()) {
        s.MsgHelpContext = static_cast<std::int32_t>(pickOf(32768));
        const std::string digits = std::to_string(s.MsgHelpContext);
        expected.helpContextText.assign(digits.begin(), digits.end());
    }
    expected.setting = s;
    return {s, expected};
}

// The setting in one of the three copy styles.
MsgboxSetting InCopyStyle(MsgboxSetting s, int style) {
    s.CopyNumber = style == 0 ? codegen::kTrue : codegen::kFalse;
    s.OmitDefault = style == 2 ? codegen::kTrue : codegen::kFalse;
    return s;
}

// The copy option that writes characters outside Windows-1252 as ChrW() (Chr in
// LibreOffice Basic), on every other round.
MsgboxSetting WithChrW(MsgboxSetting s, int round) {
    s.ChrWOutside = round % 2 == 0 ? codegen::kTrue : codegen::kFalse;
    return s;
}

// Texts too long for one line of the VB editors are copied over lines, or built
// up in variables first; they read back whole.
TEST(CallRoundTrip, LongTextsReadBackWhole) {
    for (std::size_t length : {std::size_t{2000}, std::size_t{30000}, std::size_t{100000}}) {
        MsgboxSetting s;
        codegen::InitMsgboxSetting(s);
        s.MsgButtons = u"vbYesNo";
        s.MsgPrompt = Repeat(u"Say \"yes\"\r\n", length / 11);
        s.MsgTitle = Repeat(u"t", length / 2);
        s.MsgHelpFile = u"c:\\h.hlp";
        s.MsgHelpContext = 5;
        CallReading expected;
        expected.setting = s;
        expected.helpContextText = u"5";
        for (int style = 0; style < 3; ++style) {
            MsgboxSetting copied = s;
            copied.CopyNumber = style == 0 ? codegen::kTrue : codegen::kFalse;
            copied.OmitDefault = style == 2 ? codegen::kTrue : codegen::kFalse;
            ExpectReads(codegen::MsgboxDeclaration(copied).value(), expected);
        }
    }
}

TEST(CallRoundTrip, CopyCodeInEveryCopyStyleReadsBackTheSame) {
    std::mt19937 rng(20261220);
    for (int round = 0; round < 3000; ++round) {
        const RoundTripCase c = RandomCase(rng);
        for (int style = 0; style < 3; ++style) {
            const std::u16string code =
                codegen::MsgboxDeclaration(WithChrW(InCopyStyle(c.setting, style), round)).value();
            ExpectReads(code, c.expected);
            if (HasFailure()) return;
        }
    }
}

// Code copied for LibreOffice Basic, the skeletons too, reads back as the box
// without what LibreOffice cannot take.
TEST(CallRoundTrip, CodeForLibreOfficeReadsBackWithoutWhatItLeftOut) {
    std::mt19937 rng(15);
    const std::optional<codegen::AnswerForm> forms[] = {std::nullopt, codegen::AnswerForm::IfThen,
                                                        codegen::AnswerForm::SelectCase};
    for (int round = 0; round < 1000; ++round) {
        RoundTripCase c = RandomCase(rng);
        c.expected.setting.MsgHelpFile.clear();
        c.expected.setting.MsgHelpContext = 0;
        c.expected.helpContextText = u"0";
        // Nor the style flags, nor a fourth default button.
        for (const codegen::StyleItem& flag : codegen::kStyleItems)
            c.expected.setting.*flag.member = codegen::kFalse;
        if (c.expected.setting.MsgDefaultButton == codegen::kFourthDefaultButton)
            c.expected.setting.MsgDefaultButton = codegen::kDefaultButtonNames[0];
        for (int style = 0; style < 3; ++style) {
            for (const std::optional<codegen::AnswerForm>& form : forms) {
                const std::u16string code =
                    codegen::CodeToCopy(WithChrW(InCopyStyle(c.setting, style), round),
                                        codegen::TargetLanguage::LibreOfficeBasic, form)
                        .value()
                        .text;
                ExpectReads(code, c.expected);
                if (HasFailure()) return;
            }
        }
    }
}

}  // namespace
