// A call edited where it stands: the window's call in place of the one read,
// in the form its place needs, and every other character of the text as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "TestText.h"
#include "codegen/CallReader.h"
#include "codegen/CallSplice.h"
#include "codegen/StatementWrap.h"

using codegen::AnswerForm;
using codegen::MsgboxSetting;
using codegen_test::Visible;

namespace {

// The text's call read, the window's changes made to it, and the copy put in place.
std::optional<std::u16string> Edit(std::u16string_view text,
                                   const std::function<void(MsgboxSetting&)>& change,
                                   std::optional<AnswerForm> answer = {},
                                   std::u16string_view defaultLineEnd = u"\n") {
    // Starts from the defaults, so a text without a call still has a complete setting to write:
    // the rows that only set MsgPrompt to Hi come out with buttons 0 and the title "".
    MsgboxSetting setting;
    codegen::InitMsgboxSetting(setting);
    std::optional<codegen::CallPlace> place;
    const codegen::PlacedCallResult read = codegen::ReadPlacedMsgboxCall(text);
    // When the read gives something other than a PlacedCall, place stays empty. CallSplice takes
    // that as a call to be added on a line of its own, not as an error, as the NoCall rows show.
    if (const auto* placed = std::get_if<codegen::PlacedCall>(&read)) {
        setting = placed->reading.setting;
        place = placed->place;
    }
    // With CopyNumber on, the buttons and icon are written as one sum, which is why the rows
    // expect 36 or 52 and not constant names. It is set before change runs, so a test's change has
    // the last word.
    setting.CopyNumber = codegen::kTrue;
    if (change) change(setting);
    // defaultLineEnd matters for a text that has no line break to follow: the empty text gets "\n"
    // after its new call, while a text with "\r\n" gets "\r\n" on the lines added to it.
    const auto edits = codegen::CallSplice(text, place, setting,
                                           codegen::TargetLanguage::VisualBasic, answer,
                                           defaultLineEnd);
    // No edits at all means the wanted form has no place in this text. That is kept apart from an
    // edited text, so a row can expect it with std::nullopt.
    if (!edits) return std::nullopt;
    return codegen::ApplyEdits(text, *edits);
}

// Leaves the setting as read, yet the call is still written anew: vbYesNo Or vbExclamation becomes
// 4 + 48 = 52, a missing title becomes "", and the pieces "a" & "b" on two lines become "ab" on
// one.
const auto kUnchanged = [](MsgboxSetting&) {};

struct SpliceRow {
    // Becomes part of the test's name, so it must be unique among the rows and made of characters
    // googletest accepts there: letters and digits, no spaces.
    const char* name;
    std::u16string text;
    std::function<void(MsgboxSetting&)> change;
    // Empty keeps the call in the form it was read in. IfThen or SelectCase asks for a block that
    // tests the answer and takes the place of the call's whole statement.
    std::optional<AnswerForm> answer;
    std::optional<std::u16string> edited;  // empty: no place for it (the clipboard's copy)
};

class Splices : public testing::TestWithParam<SpliceRow> {};

TEST_P(Splices, TheCallAndNothingElse) {
    const SpliceRow& row = GetParam();
    const std::optional<std::u16string> got = Edit(row.text, row.change, row.answer);
    // Compares presence first and stops on a mismatch, so the texts below are dereferenced only
    // when both exist. A text that should not have been made is printed.
    ASSERT_EQ(got.has_value(), row.edited.has_value()) << (got ? Visible(*got) : "none");
    if (got) {
        EXPECT_EQ(Visible(*got), Visible(*row.edited));
    }
}

// vbYesNo is 4 and vbQuestion 32, so the rows that use this expect 36.
const auto kYesNoQuestion = [](MsgboxSetting& s) {
    s.MsgButtons = u"vbYesNo";
    s.MsgIcon = u"vbQuestion";
};

// Rows without an answer form come first: the call keeps the role it had, and a text without a
// call gets a new line. With a form, the block replaces the whole statement, so the variable in
// answer = MsgBox(...) goes too, and the buttons decide the tests: 4 gives vbYes, 1 gives vbOK, 3
// gives three cases. The last five expect no edit, since there is no call or its statement does
// not have a line to itself.
INSTANTIATE_TEST_SUITE_P(
    CallEdit, Splices,
    testing::Values(
        SpliceRow{"StatementStaysStatementWhateverTheButtons",
                  u"Sub Backup()\r\n    MsgBox \"Saved.\", vbOKOnly, \"Backup\" ' done\r\nEnd Sub\r\n",
                  [](MsgboxSetting& s) {
                      // vbOKCancel is 1 and vbInformation 64, hence 65. Two buttons give an answer
                      // worth reading, but the call must stay a statement without parentheses,
                      // because nothing on its line takes a value.
                      s.MsgButtons = u"vbOKCancel";
                      s.MsgIcon = u"vbInformation";
                  },
                  {},
                  u"Sub Backup()\r\n    msgbox \"Saved.\", 65,\"Backup\" ' done\r\nEnd Sub\r\n"},
        SpliceRow{"FunctionInAnExpressionStaysFunctionWithOkAlone", u"\tx = MsgBox(\"Hi\", 4)\n",
                  [](MsgboxSetting& s) { s.MsgButtons = u"vbOKOnly"; }, {},
                  u"\tx = msgbox(\"Hi\", 0,\"\")\n"},
        SpliceRow{"IfLineKeepsItsTestAndItsStatement",
                  u"If MsgBox(\"Delete?\", vbYesNo Or vbExclamation) = vbYes Then Kill f\n",
                  kUnchanged, {}, u"If msgbox(\"Delete?\", 52,\"\") = vbYes Then Kill f\n"},
        SpliceRow{"ContinuedCallWrittenAsCopyCodeWritesIt",
                  u"x = MsgBox(\"a\" & _\r\n    \"b\", 4)   ' two lines\r\nNext\r\n", kUnchanged, {},
                  u"x = msgbox(\"ab\", 4,\"\")   ' two lines\r\nNext\r\n"},
        SpliceRow{"QualifierAndCallStay", u"Call VBA.MsgBox(\"a\")\n", kYesNoQuestion, {},
                  u"Call VBA.msgbox(\"a\", 36,\"\")\n"},
        SpliceRow{"StatementInParenthesesIsStillAStatement", u"MsgBox(\"Saved\")\n", kYesNoQuestion,
                  {}, u"msgbox \"Saved\", 36,\"\"\n"},
        SpliceRow{"SingleLineIfAfterThen", u"If done Then MsgBox \"Done\" Else Beep\n",
                  kUnchanged, {}, u"If done Then msgbox \"Done\", 0,\"\" Else Beep\n"},
        SpliceRow{"NoCallAddsALineIndentedAsTheLast", u"Sub A()\n\tDim x\n",
                  [](MsgboxSetting& s) { s.MsgPrompt = u"Hi"; }, {},
                  u"Sub A()\n\tDim x\n\tmsgbox \"Hi\", 0,\"\"\n"},
        SpliceRow{"NoCallAfterALastLineWithoutBreak", u"Sub A()\r\n  x = 1",
                  [](MsgboxSetting& s) { s.MsgPrompt = u"Hi"; }, {},
                  u"Sub A()\r\n  x = 1\r\n  msgbox \"Hi\", 0,\"\""},
        SpliceRow{"NoCallInAnEmptyText", u"", [](MsgboxSetting& s) { s.MsgPrompt = u"Hi"; }, {},
                  u"msgbox \"Hi\", 0,\"\"\n"},
        SpliceRow{"IfThenReplacesAnAssignedCall",
                  u"Sub A()\n    answer = MsgBox(\"Save?\", vbYesNo) ' ask\nEnd Sub\n", kUnchanged,
                  AnswerForm::IfThen,
                  u"Sub A()\n    If msgbox(\"Save?\", 4,\"\") = vbYes Then ' ask\n\n    Else\n\n"
                  u"    End If\nEnd Sub\n"},
        SpliceRow{"SelectCaseReplacesAStatement", u"  MsgBox \"a\", vbYesNoCancel\r\n", kUnchanged,
                  AnswerForm::SelectCase,
                  u"  Select Case msgbox(\"a\", 3,\"\")\r\n      Case vbYes\r\n\r\n      Case vbNo\r\n"
                  u"\r\n      Case vbCancel\r\n\r\n  End Select\r\n"},
        SpliceRow{"SkeletonOnTheTextsLastLineWithoutBreak", u"x = MsgBox(\"a\", 1)", kUnchanged,
                  AnswerForm::IfThen,
                  u"If msgbox(\"a\", 1,\"\") = vbOK Then\n\nElse\n\nEnd If"},
        SpliceRow{"NoSkeletonInsideAnExpression", u"If MsgBox(\"a\", 4) = vbYes Then x = 1\n",
                  kUnchanged, AnswerForm::IfThen, std::nullopt},
        SpliceRow{"NoSkeletonAfterAnotherStatement", u"a = 1: x = MsgBox(\"a\", 4)\n", kUnchanged,
                  AnswerForm::IfThen, std::nullopt},
        SpliceRow{"NoSkeletonBeforeAnotherStatement", u"x = MsgBox(\"a\", 4): a = 1\n",
                  kUnchanged, AnswerForm::IfThen, std::nullopt},
        SpliceRow{"NoSkeletonOnAContinuedLine", u"If a Then _\n  x = MsgBox(\"a\", 4)\n",
                  kUnchanged, AnswerForm::IfThen, std::nullopt},
        SpliceRow{"NoSkeletonWithoutACall", u"Dim x\n", kUnchanged, AnswerForm::IfThen,
                  std::nullopt}),
    [](const testing::TestParamInfo<SpliceRow>& info) { return info.param.name; });

// Splits at "\n" and drops one "\r" before it, so both kinds of break give the same lines. A text
// that ends in a break yields a last empty line: "a\r\nb\n" gives "a", "b" and "". The tests below
// count back from the end with that in mind.
std::vector<std::u16string> Lines(std::u16string_view text) {
    std::vector<std::u16string> out;
    std::size_t start = 0;
    // Runs one step past the last character so that the piece after the last break is pushed as
    // well.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == u'\n') {
            std::u16string line(text.substr(start, i - start));
            if (!line.empty() && line.back() == u'\r') line.pop_back();
            out.push_back(line);
            start = i + 1;
        }
    }
    return out;
}

TEST(CallEditLimits, LongCallIsContinuedAsCopyCodeContinuesIt) {
    const std::u16string text = u"Sub A()\r\n    If MsgBox(\"x\") = vbYes Then Save ' ok\r\nEnd Sub\r\n";
    // 150 times 18 characters is 2700, too much for one line of 1023 bytes but well within one
    // statement of continued lines.
    const std::u16string message = codegen_test::Repeat(u"The disk is full. ", 150);
    const std::optional<std::u16string> got =
        Edit(text, [&](MsgboxSetting& s) { s.MsgPrompt = message; });
    ASSERT_TRUE(got);
    const std::vector<std::u16string> lines = Lines(*got);
    // Five is the least that lets the indexes below name different lines: Sub A(), two or more
    // lines of the call, End Sub and the empty piece after the last break.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines.front(), u"Sub A()");
    EXPECT_EQ(Visible(lines[1].substr(0, 14)), "    If msgbox(");
    EXPECT_EQ(Visible(lines[lines.size() - 3].substr(lines[lines.size() - 3].size() - 22)),
              "= vbYes Then Save ' ok");
    EXPECT_EQ(lines[lines.size() - 2], u"End Sub");
    // Continued as Copy Code continues a call, within the editors' line.
    for (std::size_t i = 2; i + 2 < lines.size(); ++i)
        EXPECT_EQ(Visible(lines[i].substr(0, 5)), "    \"") << "line " << i + 1;
    for (const std::u16string& line : lines) EXPECT_LE(codegen::AnsiBytes(line), 1023u);
    // Every line break is the text's own.
    for (std::size_t i = 0; i < got->size(); ++i) {
        // Edit passes "\n" as the default line end, so a lone "\n" here would mean the default was
        // used in a text that has breaks of its own.
        if ((*got)[i] == u'\n') {
            EXPECT_EQ((*got)[i - 1], u'\r') << "at " << i;
        }
    }
    // Reading the result back shows that no character, such as a space at a cut, was lost or
    // doubled where the message was split over lines.
    const codegen::CallReadResult back = codegen::ReadMsgboxCall(*got);
    ASSERT_TRUE(std::holds_alternative<codegen::CallReading>(back));
    EXPECT_EQ(std::get<codegen::CallReading>(back).setting.MsgPrompt, message);
}

TEST(CallEditLimits, TextsBuiltUpInVariablesGoBeforeTheCallsLine) {
    const std::u16string text = u"Sub A()\n  If MsgBox(\"x\") = vbYes Then Save\nEnd Sub\n";
    // 2000 times 18 is 36000 characters. One statement holds at most 25 lines of 1023 bytes, 25575
    // in all, so the message cannot stay inside the call and has to be built up in a variable.
    const std::u16string message = codegen_test::Repeat(u"The disk is full. ", 2000);
    const std::optional<std::u16string> got =
        Edit(text, [&](MsgboxSetting& s) { s.MsgPrompt = message; });
    ASSERT_TRUE(got);
    const std::vector<std::u16string> lines = Lines(*got);
    EXPECT_EQ(lines[0], u"Sub A()");
    // As Copy Code writes them, before the line that uses them.
    EXPECT_EQ(Visible(lines[1]), "Dim MsgboxPrompt");
    std::size_t callLine = 0;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        if (lines[i].starts_with(u"  If msgbox(MsgboxPrompt")) callLine = i;
        EXPECT_LE(codegen::AnsiBytes(lines[i]), 1023u);
    }
    ASSERT_NE(callLine, 0u) << Visible(*got).substr(0, 400);
    EXPECT_EQ(Visible(lines[callLine]), "  If msgbox(MsgboxPrompt, 0,\"\") = vbYes Then Save");
    EXPECT_EQ(lines[callLine + 1], u"End Sub");
    // Between the Dim and the call, a line either begins an assignment to the variable or
    // continues one with an indented literal. Anything else would be a stray line in the user's
    // procedure.
    for (std::size_t i = 2; i < callLine; ++i)
        EXPECT_TRUE(lines[i].starts_with(u"MsgboxPrompt = ") ||
                    lines[i].starts_with(u"    \""))
            << "line " << i + 1 << ": " << Visible(lines[i].substr(0, 40));
    // The text breaks its lines with "\n" alone and the message has no breaks, so a "\r" could
    // only come from the added lines.
    EXPECT_EQ(got->find(u'\r'), std::u16string::npos);
}

// The call on a line that an earlier line continues: the texts go before the
// whole statement, not between its lines.
TEST(CallEditLimits, TextsBuiltUpGoBeforeAContinuedStatement) {
    const std::u16string text =
        u"Sub A()\r\n    x = Foo(1, _\r\n        MsgBox(\"short\"))\r\nEnd Sub\r\n";
    const std::u16string message = codegen_test::Repeat(u"The disk is full. ", 2000);
    const std::optional<std::u16string> got =
        Edit(text, [&](MsgboxSetting& s) { s.MsgPrompt = message; });
    ASSERT_TRUE(got);
    const std::vector<std::u16string> lines = Lines(*got);
    EXPECT_EQ(lines[0], u"Sub A()");
    EXPECT_EQ(Visible(lines[1]), "Dim MsgboxPrompt");
    // Looks for the whole line, since the number of assignment lines before it depends on how the
    // message is cut. The next two checks then show that the statement's lines still follow one
    // another.
    const auto continued = std::find(lines.begin(), lines.end(), u"    x = Foo(1, _");
    ASSERT_NE(continued, lines.end());
    EXPECT_EQ(Visible(*(continued + 1)), "        msgbox(MsgboxPrompt, 0,\"\"))");
    EXPECT_EQ(*(continued + 2), u"End Sub");
    // The call now holds just the name MsgboxPrompt, so getting the message back means the reader
    // also gathers the assignments that stand before the statement.
    const codegen::CallReadResult back = codegen::ReadMsgboxCall(*got);
    ASSERT_TRUE(std::holds_alternative<codegen::CallReading>(back));
    EXPECT_EQ(std::get<codegen::CallReading>(back).setting.MsgPrompt, message);
}

}  // namespace
