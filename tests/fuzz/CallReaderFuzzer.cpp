// The call reader against what Copy Code writes, two ways, picked by the last byte:
// - a setting the window can hold (the vocabulary's names and style flags, a help context of
//   0..32767, any texts up to 100,000 characters), copied in every copy style,
//   reads back as that setting, its texts as the fields show them;
// - any text at all (bytes as Latin-1, so that the dictionary's VB words show,
//   or as UTF-16): the reader ends without fault, and what it reads (a message
//   box or an input box), copied in every copy style and read again, reads the
//   same.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "FuzzSupport.h"
#include "codegen/CallReader.h"
#include "codegen/Declaration.h"
#include "codegen/InputboxCode.h"
#include "codegen/MsgboxSetting.h"

using namespace fuzzsupport;

namespace {

constexpr std::size_t kMaxText = 100000;

// The value a text keeps through Copy Code, with its line breaks as the fields hold them.
std::u16string AsField(std::u16string_view text) {
    std::u16string out;
    for (char16_t c : ExpectedValue(text)) {
        if (c == u'\r') {
            out += u"\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

template <std::size_t N>
std::u16string Pick(FuzzedDataProvider& fdp, const std::array<std::u16string_view, N>& names) {
    return std::u16string(names[fdp.ConsumeIntegralInRange<std::size_t>(0, N - 1)]);
}

// Copies `s` in each copy style, with and without the characters outside
// Windows-1252 as ChrW(), and checks that each copy reads as `expected`.
void CheckEveryCopyStyle(codegen::MsgboxSetting s, const codegen::CallReading& expected) {
    for (int variant = 0; variant < 6; ++variant) {
        const int style = variant % 3;
        s.CopyNumber = style == 0 ? codegen::kTrue : codegen::kFalse;
        s.OmitDefault = style == 2 ? codegen::kTrue : codegen::kFalse;
        s.ChrWOutside = variant >= 3 ? codegen::kTrue : codegen::kFalse;
        const auto code = codegen::MsgboxDeclaration(s);
        Check(code.has_value(), "no declaration for a setting of the vocabulary");
        const codegen::CallReadResult back = codegen::ReadMsgboxCall(*code);
        const auto* reading = std::get_if<codegen::CallReading>(&back);
        Check(reading != nullptr, "Copy Code's text is not understood");
        Check(reading->setting == expected.setting, "Copy Code's text reads as another setting");
        Check(reading->helpContextText == expected.helpContextText,
              "Copy Code's text reads as another help context field");
    }
}

void SettingRoundTrip(FuzzedDataProvider& fdp) {
    codegen::MsgboxSetting s;
    codegen::InitMsgboxSetting(s);
    s.MsgButtons = Pick(fdp, codegen::kButtonNames);
    s.MsgIcon = Pick(fdp, codegen::kIconNames);
    s.MsgDefaultButton = Pick(fdp, codegen::kDefaultButtonNames);
    s.MsgModal = Pick(fdp, codegen::kModalNames);
    if (fdp.ConsumeIntegralInRange<int>(0, 7) == 0)
        s.MsgDefaultButton = codegen::kFourthDefaultButton;
    for (const codegen::StyleItem& flag : codegen::kStyleItems)
        s.*flag.member = fdp.ConsumeBool() ? codegen::kTrue : codegen::kFalse;
    const auto context = fdp.ConsumeIntegralInRange<std::int32_t>(0, 32767);
    if (fdp.ConsumeBool()) s.MsgHelpFile = TakeText(fdp, 300);
    s.MsgTitle = TakeText(fdp, 300);
    s.MsgPrompt = TakeText(fdp, kMaxText);

    codegen::CallReading expected;
    expected.setting = s;
    expected.setting.MsgPrompt = AsField(s.MsgPrompt);
    expected.setting.MsgTitle = AsField(s.MsgTitle);
    expected.setting.MsgHelpFile = AsField(s.MsgHelpFile);
    if (!s.MsgHelpFile.empty()) {
        s.MsgHelpContext = context;
        expected.setting.MsgHelpContext = context;
        expected.helpContextText = Decimal(context);
    }
    CheckEveryCopyStyle(s, expected);
}

// An input box read from any text: copied, with and without ChrW(), in either
// language, it reads back as itself (in LibreOffice Basic without what its
// InputBox cannot take).
void CheckInputbox(const codegen::InputCallReading& reading, std::size_t limit) {
    const codegen::InputboxSetting& s = reading.setting;
    for (const std::u16string* field :
         {&s.InputPrompt, &s.InputTitle, &s.InputDefault, &s.InputHelpFile})
        Check(field->size() <= 2 * limit, "a text read past the reader's limit");
    // LibreOffice's Chr takes any UTF-16 value, so its copy writes Chr(&H80) to
    // Chr(&H9F) for the characters there that Windows-1252 lacks; the reader
    // refuses Chr of 128 to 255, which in VB depends on the code page.
    bool c1Controls = false;
    for (const std::u16string* field : {&s.InputPrompt, &s.InputTitle, &s.InputDefault}) {
        for (char16_t c : *field) c1Controls = c1Controls || (c >= 0x80 && c <= 0x9F);
    }
    for (int variant = 0; variant < 4; ++variant) {
        if (variant == 3 && c1Controls) continue;
        codegen::InputboxSetting copied = s;
        copied.ChrWOutside = variant % 2 != 0 ? codegen::kTrue : codegen::kFalse;
        const auto language = variant < 2 ? codegen::TargetLanguage::VisualBasic
                                           : codegen::TargetLanguage::LibreOfficeBasic;
        const auto code = codegen::InputboxCodeToCopy(copied, language);
        Check(code.has_value(), "no line for an input box read from code");
        const codegen::InputCallReading expected{
            language == codegen::TargetLanguage::LibreOfficeBasic ? codegen::KeptByLibreOffice(s)
                                                                  : s,
            true};
        const codegen::DialogCallResult back = codegen::ReadDialogCall(code->text);
        const auto* again = std::get_if<codegen::InputCallReading>(&back);
        Check(again != nullptr, "Copy Code's InputBox line is not understood");
        Check(*again == expected, "Copy Code's InputBox line reads as another input box");
    }
}

void AnyText(FuzzedDataProvider& fdp) {
    const std::vector<std::uint8_t> bytes = fdp.ConsumeRemainingBytes<std::uint8_t>();
    std::u16string text;
    if (!bytes.empty() && (bytes[0] & 1U) != 0) {
        text.assign(bytes.begin() + 1, bytes.end());
    } else {
        text = DecodeText(bytes.data(), bytes.size());
    }
    const codegen::DialogCallResult result = codegen::ReadDialogCall(text);
    if (const auto* error = std::get_if<codegen::NotUnderstood>(&result)) {
        Check(error->line >= 1 && error->column >= 1, "a place before the text's start");
        Check(!error->what.empty(), "nothing named");
        return;
    }
    // No text grows past the reader's limit (a mebicharacter, or the text's
    // length), each line break at most doubled as the fields hold it.
    const std::size_t limit = std::max(text.size(), std::size_t{1} << 20);
    if (const auto* input = std::get_if<codegen::InputCallReading>(&result)) {
        CheckInputbox(*input, limit);
        return;
    }
    const codegen::CallReading& reading = std::get<codegen::CallReading>(result);
    for (const std::u16string* field :
         {&reading.setting.MsgPrompt, &reading.setting.MsgTitle, &reading.setting.MsgHelpFile})
        Check(field->size() <= 2 * limit, "a text read past the reader's limit");
    // Copy Code carries the context only with a help file.
    codegen::CallReading expected = reading;
    if (reading.setting.MsgHelpFile.empty()) {
        expected.setting.MsgHelpContext = 0;
        expected.helpContextText = u"0";
    }
    CheckEveryCopyStyle(reading.setting, expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider fdp(data, size);
    if (fdp.ConsumeBool()) {
        AnyText(fdp);
    } else {
        SettingRoundTrip(fdp);
    }
    return 0;
}
