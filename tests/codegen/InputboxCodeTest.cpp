// The line Copy Code writes for an input box: exact texts for both languages,
// what LibreOffice's copy leaves out, and the settings no code is written for.

#include <gtest/gtest.h>

#include <string>

#include "TestText.h"
#include "codegen/Declaration.h"
#include "codegen/HelpContext.h"
#include "codegen/InputboxCode.h"
#include "codegen/StatementWrap.h"
#include "codegen/TextConversion.h"

using codegen::InputboxCodeToCopy;
using codegen::InputboxSetting;
using codegen::LibreOfficeOmission;
using codegen::TargetLanguage;
using codegen_test::Visible;

namespace {

constexpr auto kVb = TargetLanguage::VisualBasic;
constexpr auto kLibreOffice = TargetLanguage::LibreOfficeBasic;

// Leaves InputVariable at its default, which is why the expected lines assign to strInput unless a
// test names another variable.
InputboxSetting Box(std::u16string prompt, std::u16string title = {}, std::u16string def = {}) {
    InputboxSetting s;
    s.InputPrompt = std::move(prompt);
    s.InputTitle = std::move(title);
    s.InputDefault = std::move(def);
    return s;
}

// An empty optional means the coordinate is not given, which differs from 0: the row with 0 and
// -300 expects both numbers in the code.
InputboxSetting At(InputboxSetting s, std::optional<std::int32_t> x,
                   std::optional<std::int32_t> y) {
    s.InputX = x;
    s.InputY = y;
    return s;
}

// Sets file and context together, since a setting with just one of them is refused.
InputboxSetting WithHelp(InputboxSetting s, std::u16string file, std::int32_t context) {
    s.InputHelpFile = std::move(file);
    s.InputHelpContext = context;
    return s;
}

struct Row {
    InputboxSetting setting;
    std::u16string vb;
    std::u16string libreOffice;
    std::vector<LibreOfficeOmission> omitted;  // by the LibreOffice copy
};

// Arguments go by position: prompt, title, default, X, Y, help file, context. One left out before
// a given one keeps its comma, so X alone gives "p", , , 1440, and nothing is written after the
// last one given. LibreOffice's copy drops the help pair, and drops X or Y when the other is
// missing.
TEST(InputboxCode, WritesTheArgumentsGivenWithEmptyPlacesBetween) {
    // The omissions are compared as a vector, so their order counts: help file before position, as
    // in the row that has both.
    constexpr auto kHelp = LibreOfficeOmission::InputBoxHelpFile;
    constexpr auto kPosition = LibreOfficeOmission::InputBoxPosition;
    // The same character takes a different function in each language: ChrW(&H3A9) for Visual Basic
    // and Chr(&H3A9) for LibreOffice.
    InputboxSetting wide = Box(u"\u03A9?");
    wide.ChrWOutside = codegen::kTrue;
    InputboxSetting named = Box(u"Age?");
    named.InputVariable = u"answer_2";
    const Row rows[] = {
        {Box(u"Your name?", u"Greeting", u"Bob"),
         u"strInput = InputBox(\"Your name?\", \"Greeting\", \"Bob\")",
         u"strInput = InputBox(\"Your name?\", \"Greeting\", \"Bob\")", {}},
        {Box(u"Your name?", u"", u"Bob"), u"strInput = InputBox(\"Your name?\", , \"Bob\")",
         u"strInput = InputBox(\"Your name?\", , \"Bob\")", {}},
        {Box(u""), u"strInput = InputBox(\"\")", u"strInput = InputBox(\"\")", {}},
        {Box(u"Say \"hi\"\r\nthen go", u"A \"T\""),
         u"strInput = InputBox(\"Say \"\"hi\"\"\" & chr(13) & \"then go\", \"A \"\"T\"\"\")",
         u"strInput = InputBox(\"Say \"\"hi\"\"\" & chr(13) & \"then go\", \"A \"\"T\"\"\")", {}},
        {At(Box(u"p"), 1440, std::nullopt), u"strInput = InputBox(\"p\", , , 1440)",
         u"strInput = InputBox(\"p\")", {kPosition}},
        {At(Box(u"p"), std::nullopt, 720), u"strInput = InputBox(\"p\", , , , 720)",
         u"strInput = InputBox(\"p\")", {kPosition}},
        {At(Box(u"p", u"", u"d"), 0, -300), u"strInput = InputBox(\"p\", , \"d\", 0, -300)",
         u"strInput = InputBox(\"p\", , \"d\", 0, -300)", {}},
        {WithHelp(Box(u"p"), u"c:\\h\\app.hlp", 42),
         u"strInput = InputBox(\"p\", , , , , \"c:\\h\\app.hlp\", 42)",
         u"strInput = InputBox(\"p\")", {kHelp}},
        {WithHelp(At(Box(u"p", u"T"), 5, std::nullopt), u"x.chm", 0),
         u"strInput = InputBox(\"p\", \"T\", , 5, , \"x.chm\", 0)",
         u"strInput = InputBox(\"p\", \"T\")", {kHelp, kPosition}},
        {wide, u"strInput = InputBox(ChrW(&H3A9) & \"?\")",
         u"strInput = InputBox(Chr(&H3A9) & \"?\")", {}},
        {named, u"answer_2 = InputBox(\"Age?\")", u"answer_2 = InputBox(\"Age?\")", {}},
    };
    for (const Row& r : rows) {
        const auto vb = InputboxCodeToCopy(r.setting, kVb);
        ASSERT_TRUE(vb) << Visible(r.vb);
        EXPECT_EQ(Visible(vb->text), Visible(r.vb));
        // Visual Basic's InputBox takes all seven arguments, so its copy never has an omission in
        // these rows.
        EXPECT_TRUE(vb->omitted.empty());
        const auto lo = InputboxCodeToCopy(r.setting, kLibreOffice);
        ASSERT_TRUE(lo) << Visible(r.libreOffice);
        EXPECT_EQ(Visible(lo->text), Visible(r.libreOffice));
        EXPECT_EQ(lo->omitted, r.omitted) << Visible(r.libreOffice);
    }
}

// The LibreOffice copy says what it left out in the message box's own notice.
TEST(InputboxCode, NamesWhatLibreOfficeLeavesOut) {
    const auto code =
        InputboxCodeToCopy(WithHelp(At(Box(u"p"), 5, std::nullopt), u"x.hlp", 1), kLibreOffice);
    ASSERT_TRUE(code);
    EXPECT_EQ(codegen::LibreOfficeNotice(*code),
              u"LibreOffice Basic cannot take everything this box has. The copied code leaves "
              u"out:\r- the help file and help context (LibreOffice's InputBox takes neither)\r"
              u"- the box's position (LibreOffice's InputBox takes X and Y only together)");
}

TEST(InputboxCode, RefusesWhatVbCannotTake) {
    // Turns the absence of a refusal into a text of its own, so both outcomes can be compared and
    // printed alike.
    const auto refusal = [](InputboxSetting s) {
        return codegen::InputboxRefusal(s).value_or(u"(none)");
    };
    InputboxSetting fileOnly = Box(u"p");
    fileOnly.InputHelpFile = u"x.hlp";
    InputboxSetting contextOnly = Box(u"p");
    contextOnly.InputHelpContext = 3;
    EXPECT_EQ(refusal(fileOnly),
              u"A help file needs a help context: InputBox takes the two together or neither.");
    EXPECT_EQ(refusal(contextOnly),
              u"A help context needs a help file: InputBox takes the two together or neither.");
    // 32768 is one more than a signed 16-bit integer can hold.
    EXPECT_EQ(refusal(WithHelp(Box(u"p"), u"x.hlp", 32768)),
              codegen::kInvalidHelpContextPrompt);
    // A refused setting gives no code in either language, even for LibreOffice, whose copy would
    // have left the help arguments out anyway.
    EXPECT_FALSE(InputboxCodeToCopy(fileOnly, kVb));
    EXPECT_FALSE(InputboxCodeToCopy(contextOnly, kLibreOffice));

    // A name starts with an ASCII letter, goes on with letters, digits or underscores, and is no
    // reserved word in any case, so END fails like Dim. A break, "=" or ":" inside a name would
    // put further code into the copied line.
    const struct {
        std::u16string_view name;
        bool valid;
    } names[] = {
        {u"strInput", true}, {u"a", true}, {u"A_1", true}, {u"x", true},
        {u"", false}, {u"1a", false}, {u"_a", false}, {u"a b", false}, {u"a-b", false},
        {u"a\r\nEnd", false}, {u"a=1:b", false}, {u"\u00e9t\u00e9", false}, {u"Dim", false},
        {u"END", false}, {u"inputbox", false}, {u"Rem", false}, {u"Next", false},
    };
    for (const auto& n : names) {
        InputboxSetting s = Box(u"p");
        s.InputVariable = std::u16string(n.name);
        // The name check and the code writer must agree: a name that fails the check must not
        // reach a copied line.
        EXPECT_EQ(codegen::IsVbVariableName(n.name), n.valid) << Visible(n.name);
        EXPECT_EQ(InputboxCodeToCopy(s, kVb).has_value(), n.valid) << Visible(n.name);
    }
    // Both sides of the length limit: 255 characters pass, 256 do not.
    EXPECT_TRUE(codegen::IsVbVariableName(std::u16string(255, u'v')));
    EXPECT_FALSE(codegen::IsVbVariableName(std::u16string(256, u'v')));
    EXPECT_EQ(refusal(Box(u"p")), u"(none)");
}

// A prompt past the editors' limits is written over lines, or built up in its
// variable, by the message box's own rules: every line within 1023 bytes, at
// most 24 continuations a statement.
TEST(InputboxCode, LongTextsKeepTheEditorsLimits) {
    // 1200 characters are past one line of 1023 bytes. 30000 and 100000 are past the 25 lines one
    // statement may have, 25575 bytes.
    for (std::size_t length : {1200u, 30000u, 100000u}) {
        std::u16string prompt;
        // The quotes are doubled in the code, so "quoted" grows from 8 characters to 10 and the
        // written text is longer than the prompt. A limit counted on the prompt alone would be
        // exceeded.
        for (std::size_t i = 0; prompt.size() < length; ++i)
            prompt += i % 7 == 0 ? u"\"quoted\" " : u"word ";
        const auto code = InputboxCodeToCopy(Box(prompt, u"T", u"D"), kVb);
        ASSERT_TRUE(code);
        std::size_t continuations = 0;
        std::size_t start = 0;
        for (;;) {
            // On the last line find gives npos. The count passed to substr is then larger than
            // what is left, and substr stops at the end of the text.
            const std::size_t end = code->text.find(u"\r\n", start);
            const std::u16string_view line =
                std::u16string_view(code->text).substr(start, end - start);
            EXPECT_LE(codegen::AnsiBytes(line), codegen::kMaxLineBytes);
            // Counts the continued lines of one statement. A line without the trailing underscore
            // ends the statement, so the count starts again at 0.
            if (line.ends_with(u" _")) {
                EXPECT_LE(++continuations, codegen::kMaxContinuations);
            } else {
                continuations = 0;
            }
            // Leaves after the checks, not before, so the last line, which has no break, is
            // measured too.
            if (end == std::u16string::npos) break;
            start = end + 2;
        }
        if (length > 30000) {
            EXPECT_TRUE(code->text.starts_with(u"Dim InputboxPrompt\r\nInputboxPrompt = \""))
                << Visible(code->text.substr(0, 80));
            EXPECT_TRUE(code->text.ends_with(u"strInput = InputBox(InputboxPrompt, \"T\", \"D\")"))
                << Visible(code->text.substr(code->text.size() - 80));
        }
        // LibreOffice's editor has no such limits: one line.
        const auto lo = InputboxCodeToCopy(Box(prompt), kLibreOffice);
        ASSERT_TRUE(lo);
        // The prompt has no line breaks, so a "\r" here would mean the copy had been split.
        EXPECT_EQ(lo->text.find(u'\r'), std::u16string::npos);
        EXPECT_EQ(lo->text, u"strInput = InputBox(" + codegen::ConvertTextForMsgbox(prompt) + u")");
    }
}

}  // namespace
