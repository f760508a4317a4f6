// An InputBox call edited where it stands: the window's call in the form its
// place needs, the variable the answer goes to renamed with it, the answer
// skeletons in place of a statement, and every other character as it was.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "TestText.h"
#include "codegen/CallReader.h"
#include "codegen/CallSplice.h"

using codegen::InputAnswerDialect;
using codegen::InputboxSetting;
using codegen_test::Visible;

namespace {

// `text` with its first call made what `change` makes of the input box read
// from it; nothing when the splice refuses.
std::optional<std::u16string> EditedInputbox(std::u16string_view text,
                                             const std::function<void(InputboxSetting&)>& change,
                                             std::optional<InputAnswerDialect> answer = {},
                                             codegen::TargetLanguage language =
                                                 codegen::TargetLanguage::VisualBasic) {
    // The place found here holds offsets into `text`, so the splice and ApplyEdits below must both
    // be given this same text.
    const codegen::PlacedDialogCallResult read = codegen::ReadPlacedDialogCall(text);
    const auto* placed = std::get_if<codegen::PlacedDialogCall>(&read);
    // ASSERT macros need a function that returns void, so the failure is recorded with EXPECT and
    // the null pointer is handled by a return of its own.
    EXPECT_NE(placed, nullptr) << Visible(text);
    if (placed == nullptr) return std::nullopt;
    const auto* input = std::get_if<codegen::InputCallReading>(&placed->reading);
    EXPECT_NE(input, nullptr) << Visible(text);
    if (input == nullptr) return std::nullopt;
    InputboxSetting setting = input->setting;
    change(setting);
    const auto edits = codegen::InputboxSplice(text, placed->place, input->assigned, setting,
                                               language, answer);
    // A refusal returns nothing without recording a failure, so a test can expect it. A text that
    // could not be read also returns nothing, but has already failed the test above.
    if (!edits) return std::nullopt;
    return codegen::ApplyEdits(text, *edits);
}

const auto kTitled = [](InputboxSetting& s) { s.InputTitle = u"T"; };
// Changes the default text along with the variable, so the rows with no plain variable to rename
// still show that the call was rewritten.
const auto kRenamed = [](InputboxSetting& s) {
    s.InputVariable = u"strFirst";
    s.InputDefault = u"Bob";
};
// Even without a change the call is written anew from its setting: `InputBox ("a"), "b"` comes out
// as `InputBox "a", "b"`.
const auto kUnchanged = [](InputboxSetting&) {};

// The call is replaced as a whole, from its arguments as read plus the change. "old" survives as
// the title because it was read into the setting, and a call continued over three lines comes back
// on one. What stands outside the call and its variable, such as Let, the comment behind it or the
// line breaks, must come through as it was.
TEST(InputboxSplice, PutsTheWindowsCallInTheFormItsPlaceNeeds) {
    const struct {
        const char* name;
        std::u16string_view text;
        std::function<void(InputboxSetting&)> change;
        std::u16string_view edited;
    } rows[] = {
        {"an assignment, renamed", u"Dim s\r\n  s = InputBox(\"Name?\") ' ask\r\nx = 1\r\n", kRenamed,
         u"Dim s\r\n  strFirst = InputBox(\"Name?\", , \"Bob\") ' ask\r\nx = 1\r\n"},
        {"Let, the qualifier kept", u"Let s = VBA.InputBox(\"a\", \"old\")\n", kRenamed,
         u"Let strFirst = VBA.InputBox(\"a\", \"old\", \"Bob\")\n"},
        {"a continued call", u"s = InputBox(\"a\", _\n    \"t\", _\n    \"d\")\nDone\n", kTitled,
         u"s = InputBox(\"a\", \"T\", \"d\")\nDone\n"},
        {"inside an expression, no variable to rename",
         u"If Len(InputBox(\"a\")) = 0 Then Exit Sub\n", kRenamed,
         u"If Len(InputBox(\"a\", , \"Bob\")) = 0 Then Exit Sub\n"},
        {"a property, left as it is", u"Me.Text1 = InputBox(\"a\")\n", kRenamed,
         u"Me.Text1 = InputBox(\"a\", , \"Bob\")\n"},
        {"a statement stays one", u"    InputBox \"Press OK\" ' wait\n", kTitled,
         u"    InputBox \"Press OK\", \"T\" ' wait\n"},
        {"the first argument alone in parentheses", u"InputBox (\"a\"), \"b\"\n", kUnchanged,
         u"InputBox \"a\", \"b\"\n"},
    };
    for (const auto& row : rows) {
        const std::optional<std::u16string> edited = EditedInputbox(row.text, row.change);
        // Has to stop the test, because the next line dereferences the optional.
        ASSERT_TRUE(edited) << row.name;
        EXPECT_EQ(Visible(*edited), Visible(row.edited)) << row.name;
    }
}

TEST(InputboxSplice, PutsTheAnswerSkeletonInPlaceOfAStatementAlone) {
    const std::u16string_view text = u"Sub Ask()\r\n    s = InputBox(\"Name?\") ' ask\r\nEnd Sub\r\n";
    // The skeleton takes over the statement's four spaces of indentation and the text's CR LF, and
    // goes below the line so that the comment ' ask stays beside the call. value() throws if the
    // splice refuses, which fails the test.
    EXPECT_EQ(Visible(EditedInputbox(text, kUnchanged, InputAnswerDialect::VisualBasic).value()),
              Visible(u"Sub Ask()\r\n"
                      u"    s = InputBox(\"Name?\") ' ask\r\n"
                      u"    If StrPtr(s) = 0 Then\r\n"
                      u"        ' Cancel\r\n"
                      u"    ElseIf s = \"\" Then\r\n"
                      u"        ' OK with nothing typed\r\n"
                      u"    Else\r\n"
                      u"        ' the answer is in s\r\n"
                      u"    End If\r\n"
                      u"End Sub\r\n"));
    // A bare statement has no variable to test, so the skeleton turns it into an assignment to the
    // setting's own, strFirst. VBScript gets two branches where Visual Basic gets three, and the
    // lines end in LF as the text does.
    EXPECT_EQ(
        Visible(EditedInputbox(u"InputBox \"a\"\n", kRenamed, InputAnswerDialect::VbScript).value()),
        Visible(u"strFirst = InputBox(\"a\", , \"Bob\")\n"
                u"' VBScript's InputBox gives \"\" for Cancel too: only an empty answer can be "
                u"tested.\n"
                u"If strFirst = \"\" Then\n"
                u"    ' Cancel, or OK with nothing typed\n"
                u"Else\n"
                u"    ' the answer is in strFirst\n"
                u"End If\n"));
    // Inside an expression a skeleton has no place.
    EXPECT_FALSE(EditedInputbox(u"If InputBox(\"a\") = \"\" Then Exit Sub\n", kUnchanged,
                                InputAnswerDialect::VisualBasic));
}

// No place means that there is no call to replace. The new line goes at the end with the two
// spaces and the CR LF of the line before it, and assigns to strInput, the variable a fresh
// InputboxSetting names.
TEST(InputboxSplice, ATextWithoutACallGetsTheLineAfterIt) {
    InputboxSetting s;
    s.InputPrompt = u"Name?";
    const auto edits = codegen::InputboxSplice(u"  Dim s\r\n", std::nullopt, false, s,
                                               codegen::TargetLanguage::VisualBasic, std::nullopt);
    ASSERT_TRUE(edits);
    EXPECT_EQ(Visible(codegen::ApplyEdits(u"  Dim s\r\n", *edits)),
              Visible(u"  Dim s\r\n  strInput = InputBox(\"Name?\")\r\n"));
    // What VB refuses is not written.
    s.InputHelpFile = u"a.hlp";
    // A help file without a help context makes the splice return nothing; the reader refuses the
    // same pair.
    EXPECT_FALSE(codegen::InputboxSplice(u"", std::nullopt, false, s,
                                         codegen::TargetLanguage::VisualBasic, std::nullopt));
}

}  // namespace
