// InputBox calls read back: every form the message box's calls are read in,
// InputBox's own arguments, the variable its answer goes to, and what Copy
// Code writes for an input box reading back as the same input box.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <variant>

#include "InputboxRow.h"
#include "TestText.h"
#include "codegen/CallReader.h"
#include "codegen/InputboxCode.h"

using codegen_test::InputboxRow;
using codegen_test::Repeat;
using codegen_test::Visible;

namespace {

// Turns a reading into one line for failure messages. It tests the refusal and the MsgBox call
// first and takes what is left to be an input box, so the order of the branches matters.
std::string Describe(const codegen::DialogCallResult& result) {
    if (const auto* error = std::get_if<codegen::NotUnderstood>(&result))
        return "not understood: " + Visible(codegen::NotUnderstoodText(*error));
    if (std::holds_alternative<codegen::CallReading>(result)) {
        return "a MsgBox call: " +
               Visible(std::get<codegen::CallReading>(result).setting.MsgPrompt);
    }
    // std::get throws std::bad_variant_access when the result holds something else, so a further
    // alternative in DialogCallResult would need a branch of its own above this line.
    const auto& r = std::get<codegen::InputCallReading>(result);
    const codegen::InputboxSetting& s = r.setting;
    // A number that was left out prints as "-", which keeps it apart from a given 0: a call with
    // YPos 300 alone shows "|-|300|".
    const auto number = [](const std::optional<std::int32_t>& n) {
        return n ? std::to_string(*n) : std::string("-");
    };
    // The fields follow InputBox's argument order, then comes the variable. ChrWOutside is not
    // printed, so two readings that differ in nothing else look alike in the message although the
    // comparison fails.
    return "[" + Visible(s.InputPrompt) + "|" + Visible(s.InputTitle) + "|" +
           Visible(s.InputDefault) + "|" + number(s.InputX) + "|" + number(s.InputY) + "|" +
           Visible(s.InputHelpFile) + "|" + number(s.InputHelpContext) + "|" +
           Visible(s.InputVariable) + (r.assigned ? "|assigned]" : "]");
}

// Compares the whole reading at once, so whatever the expected value leaves at its default must
// come back as that default too. A failed ASSERT returns from this helper alone; a caller that
// should stop has to look at HasFailure() itself.
void ExpectReads(std::u16string_view text, const codegen::InputCallReading& expected) {
    const codegen::DialogCallResult result = codegen::ReadDialogCall(text);
    const auto* reading = std::get_if<codegen::InputCallReading>(&result);
    ASSERT_NE(reading, nullptr) << Describe(result) << "\nfrom: " << Visible(text);
    EXPECT_EQ(*reading, expected) << Describe(result) << "\nfrom: " << Visible(text);
}

// A call and the input box it reads as; `variable` empty for a call whose
// answer goes to no plain variable.
struct InputReadRow {
    std::u16string_view text;
    InputboxRow box;
    // Left empty, it also means that `assigned` is expected to be false.
    std::u16string_view variable = u"";
};

// GoogleTest finds this by argument-dependent lookup and names a failing row by its text; without
// it the parameter would be printed as raw bytes.
void PrintTo(const InputReadRow& r, std::ostream* os) { *os << Visible(r.text); }

// Builds the reading a row stands for. Without a variable, InputVariable keeps the default of
// InputboxSetting, so `names(1) = InputBox("Name?")` must read with `assigned` false and that
// default name, not with "names".
codegen::InputCallReading Expected(const InputReadRow& r) {
    codegen::InputCallReading e;
    e.setting = r.box.setting();
    e.assigned = !r.variable.empty();
    if (e.assigned) e.setting.InputVariable = r.variable;
    return e;
}

class ReadsInputBox : public ::testing::TestWithParam<InputReadRow> {};

TEST_P(ReadsInputBox, AsTheWindowWouldShowIt) {
    ExpectReads(GetParam().text, Expected(GetParam()));
}

// Qualifier, letter case and the $ of InputBox$ make no difference to the reading:
// `vba.interaction.inputbox("a")` gives the same box as `InputBox("a")`. A $ on the variable does
// matter: `s$ = ...` counts as not assigned, while `strCode = InputBox$(...)` is assigned to
// strCode.
INSTANTIATE_TEST_SUITE_P(
    Forms, ReadsInputBox,
    ::testing::Values(
        InputReadRow{u"strInput = InputBox(\"Your name?\", \"Greeting\", \"Bob\")",
                     {.prompt = u"Your name?", .title = u"Greeting", .defaultText = u"Bob"},
                     u"strInput"},
        InputReadRow{
            u"    Let strName = VBA.InputBox(\"Name?\") ' ask", {.prompt = u"Name?"}, u"strName"},
        InputReadRow{u"answer = vba.interaction.inputbox(\"a\")", {.prompt = u"a"}, u"answer"},
        InputReadRow{u"strCode = InputBox$(\"Code?\", , \"0\")", {.prompt = u"Code?", .defaultText = u"0"},
                     u"strCode"},
        InputReadRow{u"If Len(Interaction.InputBox(\"Code?\", , \"0\")) = 0 Then Exit Sub",
                     {.prompt = u"Code?", .defaultText = u"0"}},
        // The statement, its answer thrown away, and the first argument alone
        // in parentheses.
        InputReadRow{u"InputBox \"Press OK\", \"Wait\"", {.prompt = u"Press OK", .title = u"Wait"}},
        InputReadRow{u"InputBox (\"a\"), \"t\"", {.prompt = u"a", .title = u"t"}},
        // Not plain variables: the answer goes to the window's own.
        InputReadRow{u"Me.txtName.Text = InputBox(\"Name?\")", {.prompt = u"Name?"}},
        InputReadRow{u"names(1) = InputBox(\"Name?\")", {.prompt = u"Name?"}},
        InputReadRow{u"s$ = InputBox(\"Name?\")", {.prompt = u"Name?"}}));

// Skipped arguments stay without a value, so `InputBox("p", , , , 300)` sets y and leaves x empty,
// while XPOS:=0 gives x a real 0. Named arguments may come in any order and letter case, and
// (&H10) is 16. The lowest position is written -2147483647 - 1 because the C++ literal 2147483648
// does not fit a 32-bit int. Chr(34), ChrW(&H20AC) and the literal """" join to a euro sign
// between two quotes. A lone vbLf is read as CR LF. With Ask = 0 the #Else branch is the one read.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ReadsInputBox,
    ::testing::Values(
        InputReadRow{u"v = InputBox(\"p\", \"t\", \"d\", 100, -200, \"c:\\h.hlp\", 7)",
                     {.prompt = u"p",
                      .title = u"t",
                      .defaultText = u"d",
                      .x = 100,
                      .y = -200,
                      .helpFile = u"c:\\h.hlp",
                      .context = 7},
                     u"v"},
        InputReadRow{u"v = InputBox(\"p\", , , , 300)", {.prompt = u"p", .y = 300}, u"v"},
        InputReadRow{u"v = InputBox(\"p\", , , 2147483647, -2147483648)",
                     {.prompt = u"p", .x = 2147483647, .y = -2147483647 - 1},
                     u"v"},
        InputReadRow{u"v = InputBox(YPos:=(&H10), Default:=\"d\", prompt:=\"p\", XPOS:=0, "
                     u"Context:=0, HelpFile:=\"h\", Title:=\"t\")",
                     {.prompt = u"p",
                      .title = u"t",
                      .defaultText = u"d",
                      .x = 0,
                      .y = 16,
                      .helpFile = u"h",
                      .context = 0},
                     u"v"},
        // Continued, and texts built as the message box's are.
        InputReadRow{u"v = InputBox( _\r\n    \"Your\" & vbCrLf & \"name?\", _\r\n    "
                     u"Default:=Chr(34) & ChrW(&H20AC) & \"\"\"\")",
                     {.prompt = u"Your\r\nname?", .defaultText = u"\"\u20AC\""},
                     u"v"},
        InputReadRow{u"Dim p As String\r\np = \"line one\" & vbLf\r\np = p & \"line two\"\r\n"
                     u"ans = InputBox(p, p)",
                     {.prompt = u"line one\r\nline two", .title = u"line one\r\nline two"},
                     u"ans"},
        InputReadRow{u"#Const Ask = 0\n#If Ask Then\nv = InputBox(\"no\")\n#Else\n"
                     u"w = InputBox(\"yes\")\n#End If",
                     {.prompt = u"yes"},
                     u"w"}));

// The first call of either dialog is the one read.
TEST(ReadsDialogCall, WhicheverComesFirst) {
    // The MsgBox stands on the first line, so the InputBox below it must not win although
    // ReadDialogCall knows both.
    const codegen::DialogCallResult message =
        codegen::ReadDialogCall(u"MsgBox \"first\"\r\nv = InputBox(\"second\")");
    ASSERT_TRUE(std::holds_alternative<codegen::CallReading>(message)) << Describe(message);
    EXPECT_EQ(std::get<codegen::CallReading>(message).setting.MsgPrompt, u"first");

    const std::u16string_view inputFirst = u"v = InputBox(\"first\")\r\nMsgBox \"second\"";
    // The same view serves as the text to read and as the row's text; Expected() looks at the box
    // and the variable alone.
    ExpectReads(inputFirst, Expected({inputFirst, {.prompt = u"first"}, u"v"}));
    // The message box's reader still reads only its own calls.
    const codegen::CallReadResult msgboxOnly = codegen::ReadMsgboxCall(inputFirst);
    // ReadMsgboxCall passes over the InputBox on the first line without an error and arrives at
    // "second".
    ASSERT_TRUE(std::holds_alternative<codegen::CallReading>(msgboxOnly));
    EXPECT_EQ(std::get<codegen::CallReading>(msgboxOnly).setting.MsgPrompt, u"second");
}

// Where the call stands: the assignment from the variable's name (after any
// Let), the call from its qualifier to its closing parenthesis.
TEST(ReadsDialogCall, PlacesTheCallAndItsAssignment) {
    // Offsets count characters from 0, and an end is one past the last character. In the first
    // case the variable s is at 6, after Let; the qualifier VBA begins at 10, the name InputBox at
    // 14, and the closing parenthesis is at 26, which gives an end of 27. The flag is true for the
    // call written as a statement without parentheses, where the end is that of the last argument:
    // 17 in the third case.
    struct Case {
        std::u16string_view text;
        codegen::CallPlace place;
    };
    // As the last value of a place it says that the answer is assigned to no variable.
    constexpr std::size_t npos = std::u16string_view::npos;
    const Case cases[] = {
        {u"  Let s = VBA.InputBox(\"a\") ' x", {10, 14, 27, false, 6}},
        {u"If InputBox(\"a\") = \"\" Then", {3, 3, 16, false, npos}},
        {u"InputBox \"a\", \"t\"", {0, 0, 17, true, npos}},
    };
    for (const Case& c : cases) {
        const codegen::PlacedDialogCallResult read = codegen::ReadPlacedDialogCall(c.text);
        const auto* placed = std::get_if<codegen::PlacedDialogCall>(&read);
        ASSERT_NE(placed, nullptr) << Visible(c.text);
        EXPECT_TRUE(std::holds_alternative<codegen::InputCallReading>(placed->reading));
        EXPECT_EQ(placed->place, c.place) << Visible(c.text);
    }
}

// The variable is found behind the longest qualifier too.
TEST(ReadsDialogCall, FindsTheVariableOfAFullyQualifiedCall) {
    // The variable begins at 0 and the qualifier at 9, after "answer = ". The call is a MsgBox
    // here: its place records the assignment just as an InputBox's does.
    const std::u16string_view text = u"answer = VBA.Interaction.MsgBox(\"a\", vbYesNo)";
    const codegen::PlacedDialogCallResult read = codegen::ReadPlacedDialogCall(text);
    const auto* placed = std::get_if<codegen::PlacedDialogCall>(&read);
    ASSERT_NE(placed, nullptr);
    EXPECT_TRUE(std::holds_alternative<codegen::CallReading>(placed->reading));
    EXPECT_EQ(placed->place.assignedFrom, 0u);
    EXPECT_EQ(placed->place.begin, 9u);
}

struct InputErrorRow {
    std::u16string_view text;
    std::u16string_view line;  // what NotUnderstoodText says
};

// Names a failing row by its source text, as for the rows that read successfully.
void PrintTo(const InputErrorRow& r, std::ostream* os) { *os << Visible(r.text); }

class RefusesInputBox : public ::testing::TestWithParam<InputErrorRow> {};

// Both sides go through Visible, so a difference in an unprintable character can be seen in the
// failure message. The whole sentence is compared: position, offending text and reason.
TEST_P(RefusesInputBox, InTheMessageBoxReadersWords) {
    const codegen::DialogCallResult result = codegen::ReadDialogCall(GetParam().text);
    const auto* error = std::get_if<codegen::NotUnderstood>(&result);
    ASSERT_NE(error, nullptr) << Describe(result);
    EXPECT_EQ(Visible(codegen::NotUnderstoodText(*error)), Visible(GetParam().line));
}

// Columns count from 1, so the call at offset 4 in `v = InputBox()` is at column 5. A missing
// prompt is reported at the call, an unknown argument name at that name (column 19 for Buttons),
// and a bad value at the value itself: in `Context:=3` that is the 3 at column 28. In `"d" &
// strName` the known half is passed over and column 27 points at strName. The numbers lie one past
// their limits: 32768 for the help context, -2147483649 for a position.
INSTANTIATE_TEST_SUITE_P(
    Reading, RefusesInputBox,
    ::testing::Values(
        InputErrorRow{u"",
                      u"Not understood at line 1, column 1: no MsgBox or InputBox call in the "
                      u"text"},
        InputErrorRow{u"v = InputBox()",
                      u"Not understood at line 1, column 5: InputBox (a call without a prompt)"},
        InputErrorRow{u"v = InputBox(Title:=\"t\")",
                      u"Not understood at line 1, column 5: InputBox (a call without a prompt)"},
        InputErrorRow{u"v = InputBox(\"a\", Buttons:=1)",
                      u"Not understood at line 1, column 19: Buttons (no argument of InputBox "
                      u"has this name)"},
        InputErrorRow{u"v = InputBox(\"a\", , , , , \"h\", 1, 2)",
                      u"Not understood at line 1, column 35: 2 (an eighth argument)"},
        InputErrorRow{u"v = InputBox(\"a\", , , , , \"h\")",
                      u"Not understood at line 1, column 27: \"h\" (a help file without a help "
                      u"context)"},
        InputErrorRow{u"v = InputBox(\"a\", Context:=3)",
                      u"Not understood at line 1, column 28: 3 (a help context without a help "
                      u"file)"},
        InputErrorRow{u"v = InputBox(\"a\", , , , , \"h\", 32768)",
                      u"Not understood at line 1, column 32: 32768 (a help context outside 0 to "
                      u"32767)"},
        InputErrorRow{u"v = InputBox(\"a\", , , 1.5)", u"Not understood at line 1, column 23: 1.5"},
        InputErrorRow{u"v = InputBox(\"a\", , , -2147483649)",
                      u"Not understood at line 1, column 23: -2147483649 (a position outside "
                      u"-2147483648 to 2147483647 twips)"},
        InputErrorRow{u"v = InputBox(\"a\", , , x)", u"Not understood at line 1, column 23: x"},
        InputErrorRow{u"v = InputBox(\"a\", , \"d\" & strName)",
                      u"Not understood at line 1, column 27: strName"},
        InputErrorRow{u"v = Form1.InputBox(\"a\")",
                      u"Not understood at line 1, column 5: Form1.InputBox (not the InputBox of "
                      u"VBA)"},
        InputErrorRow{u"v = InputBox(\"a)",
                      u"Not understood at line 1, column 14: \"a) (a string with no closing "
                      u"quote)"}));

// What Copy Code writes for an input box, in either language, reads back as
// that input box (without what LibreOffice's InputBox cannot take), its
// variable included: short texts, every kind of character, and texts long
// enough to be continued over lines or built up in variables first.
TEST(InputboxRoundTrip, CopiedLineReadsBackAsTheSameBox) {
    // The NUL is added as a string of length 1, since a literal converted through a pointer would
    // end at its first NUL and lose what follows. The emoji is a surrogate pair, two char16_t
    // units.
    const std::u16string awkward =
        u"\"Quoted\"\r\nline\ttab & , ( ) _ : ' \u00E9 \u20AC \U0001F600 " +
        std::u16string(1, u'\0') + u"\uFFFF";
    // The numbers sit on the edges the reader accepts: 2147483647 for a position, 0 and 32767 for
    // a help context. A y of 0 without an x checks that zero is not mistaken for an argument left
    // out.
    const InputboxRow rows[] = {
        {.prompt = u"Your name?"},
        {.prompt = u"Your name?", .title = u"Greeting", .defaultText = u"Bob"},
        {.prompt = u"p", .defaultText = u"d", .y = 0},
        {.prompt = u"p", .x = -1, .y = 2147483647, .helpFile = u"c:\\a b\\h.hlp", .context = 0},
        {.prompt = awkward, .title = awkward, .defaultText = awkward, .chrW = true},
        {.prompt = awkward, .title = awkward, .defaultText = awkward},
        {.prompt = Repeat(u"Say \"yes\"\r\n", 400),
         .title = Repeat(u"t", 2000),
         .defaultText = Repeat(u"d\u20AC", 3000),
         .x = 10,
         .y = 20,
         .helpFile = u"h.chm",
         .context = 32767},
    };
    for (const InputboxRow& row : rows) {
        for (const auto language :
             {codegen::TargetLanguage::VisualBasic, codegen::TargetLanguage::LibreOfficeBasic}) {
            codegen::InputboxSetting s = row.setting();
            // Not the default name strInput, so a writer or reader that ignored the variable would
            // be caught.
            s.InputVariable = u"strAnswer_2";
            const std::optional<codegen::CopiedCode> code =
                codegen::InputboxCodeToCopy(s, language);
            ASSERT_TRUE(code);
            codegen::InputCallReading expected;
            // LibreOffice's copy may drop arguments, so the expectation comes from
            // KeptByLibreOffice. The test thereby holds that function and the code writer to the
            // same set of kept arguments.
            expected.setting = language == codegen::TargetLanguage::LibreOfficeBasic
                                   ? codegen::KeptByLibreOffice(s)
                                   : s;
            // ChrWOutside decides how characters are written, which leaves no trace in the setting
            // read back. The row with chrW = true is therefore expected with it off, like its
            // twin.
            expected.setting.ChrWOutside = codegen::kFalse;
            expected.assigned = true;
            ExpectReads(code->text, expected);
            // An ASSERT that fails in ExpectReads leaves that helper alone, so the loops have to
            // be ended here.
            if (HasFailure()) return;
        }
    }
}

}  // namespace
