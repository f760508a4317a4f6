#pragma once

// An independent judge of generated VB code: Wine's VBScript engine, which
// shares VB6's and VBA's MsgBox syntax and constants.
//
// How to use it:
//   1. Link `vbscript_judge` and give the test the Wine prefix fixture
//      (alertsmith_add_test(... WINE) in tests/CMakeLists.txt does both).
//   2. In each test: `if (auto why = vb_judge::VbScriptJudge::Unavailable()) GTEST_SKIP() << *why;`
//   3. Add many snippets, then judge them all at once (one script run for the
//      whole batch while every snippet compiles; a batch that does not compile is
//      split until the faulty snippets are found):
//        vb_judge::VbScriptJudge judge;
//        const std::size_t a = judge.addCompile(u"msgbox \"Hi\", 0,\"\"");
//        const std::size_t b = judge.addRun(u"Dim answer\r\nanswer = msgbox(\"Hi\", 36,\"T\")");
//        const std::vector<vb_judge::Verdict> verdicts = judge.judge();
//        EXPECT_TRUE(verdicts[a].compiled) << verdicts[a].error;
//        ASSERT_TRUE(verdicts[b].ran) << verdicts[b].error;
//        EXPECT_EQ(verdicts[b].calls[0].arguments[1].text, u"36");
//
// addCompile: the code is the body of a procedure that is compiled and never run.
// addRun: the code is the body of a procedure that is run, inside which `msgbox`
//   (any letter case) records its arguments instead of showing a box and answers
//   vbOK (1), and `inputbox` the same, answering "". Every call of one snippet
//   must take the same number of arguments (1..5 unnamed, up to 7 named: an
//   InputBox call with a help file); name that number when it is known, and the
//   script is that much smaller (a snippet is written once for each number it may take).
//   The script has `Option Explicit`: a snippet declares the variables it uses.
//   `ChrW` is the judge's own (Wine's is missing): it gives the character it names,
//   and raises error 5 outside -32768..65535 as VB does.
// Code of either kind must be in Windows-1252 (the VB editors' code page, and the
// only one Wine's script host reads); U+0001 is reserved by the judge.
// Lines may end in CR LF, CR or LF.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vb_judge {

// One argument of a recorded msgbox call, as VBScript evaluated it.
struct JudgedArgument {
    bool missing = false;  // left out, as in `msgbox "Hi", , ""`
    int varType = 0;       // VarType() of the value (2 Integer, 3 Long, 8 String, ...)
    std::u16string text;   // CStr() of the value
};

struct JudgedCall {
    std::vector<JudgedArgument> arguments;
};

struct Verdict {
    bool compiled = false;          // the snippet compiles
    bool ran = false;               // addRun only: it ran to its end without an error
    std::string error;              // why not, when it did not
    std::vector<JudgedCall> calls;  // addRun only: the msgbox and inputbox calls it made, in order
};

class VbScriptJudge {
public:
    // Empty when Wine can run scripts here; otherwise the reason (for a skip).
    [[nodiscard]] static std::optional<std::string> Unavailable();

    std::size_t addCompile(std::u16string_view code);
    std::size_t addRun(std::u16string_view code, int arguments = 0);

    // Judges every snippet added so far; one verdict per snippet, by index.
    [[nodiscard]] std::vector<Verdict> judge();

private:
    struct Snippet {
        bool run;
        std::u16string code;
        int arguments;  // 0: any of 1..5
    };
    std::vector<Snippet> m_snippets;
};

// `text` in Windows-1252, as the VB editors store source text; empty when a
// character has no place in that code page.
[[nodiscard]] std::optional<std::string> ToWindows1252(std::u16string_view text);

}  // namespace vb_judge
