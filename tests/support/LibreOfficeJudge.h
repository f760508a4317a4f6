#pragma once

// LibreOffice itself as the judge of generated Basic code.
//
// How to use it:
//
//     if (!judge::LibreOfficeInstalled()) GTEST_SKIP() << judge::kNotInstalled;
//     const judge::Judgement j = judge::RunInLibreOffice({text1, text2, ...});
//     ASSERT_TRUE(j.completed) << j.problem;
//     EXPECT_TRUE(j.outcomes[0].ran) << judge::Describe(j.outcomes[0]);
//     EXPECT_EQ(j.outcomes[0].calls[0].buttons, u"36");
//
// A test that calls it belongs to the suite LibreOfficeJudge or to a suite whose
// name ends in LibreOffice (ForLibreOffice): CTest runs those one at a time,
// with a time-out above the judge's own limits (tests/codegen/CMakeLists.txt).
//
// Give it every text of a test in one call: each call starts LibreOffice once
// (about 1.5 s, and some 6 ms more per text), however many texts it carries.
// LibreOffice's own MsgBox lays out its text even headless: a message of
// 60,000 characters alone costs it some 6 s.
//
// Each text is the body of a procedure: one statement or several lines, as
// the user would paste them. It runs twice, in two modules of its own that
// start with `Option Explicit` (no VBA support), so that a name LibreOffice
// does not define is an error when it runs:
// - once as written, with LibreOffice's own MsgBox (headless it returns 0 at
//   once): `ran` tells whether it reached its end, else `error` says why
//   (the error's number, text and line within the text, or that it did not
//   compile);
// - once with every `msgbox` name outside string literals calling a recorder
//   instead, which keeps the arguments as LibreOffice evaluated them: `calls`.
// Errors are trapped in the wrapper around each text, because an untrapped
// Basic error opens the Basic IDE and LibreOffice never ends; the whole run
// is bounded by `timeout -k` all the same (its launcher ignores SIGTERM).
// Each run uses a fresh user profile in a temporary folder, removed after it
// (set ALERTSMITH_KEEP_JUDGE=1 to keep it and read the generated modules).

#include <optional>
#include <string>
#include <vector>

namespace judge {

inline constexpr const char* kNotInstalled =
    "LibreOffice (soffice) is not installed: the LibreOffice Basic judge is skipped";

// One call of the recorder: each argument as CStr() of its value, empty when
// the argument was left out.
struct MsgBoxCall {
    std::optional<std::u16string> prompt;
    std::optional<std::u16string> buttons;
    std::optional<std::u16string> title;
    std::optional<std::u16string> helpFile;
    std::optional<std::u16string> context;
};

// One call of the InputBox recorder (every `inputbox` name outside string
// literals calls it in the recording run, as for msgbox), arguments as above;
// it answers "".
struct InputBoxCall {
    std::optional<std::u16string> prompt;
    std::optional<std::u16string> title;
    std::optional<std::u16string> defaultText;
    std::optional<std::u16string> x;
    std::optional<std::u16string> y;
};

struct Outcome {
    bool ran = false;               // the text as written reached its end without an error
    std::u16string error;           // why not: "<number> <text> (line <n>)" or "did not compile"
    bool recorded = false;          // the recording run reached its end without an error
    std::u16string recordError;     // why not
    std::vector<MsgBoxCall> calls;  // from the recording run, in order
    std::vector<InputBoxCall> inputBoxCalls;  // the same for InputBox
};

struct Judgement {
    bool completed = false;         // LibreOffice ran and ended by itself
    std::string problem;            // else what went wrong (start failure, time-out)
    double seconds = 0;             // the whole run: profile, LibreOffice, results
    std::vector<Outcome> outcomes;  // one per text, in order
};

struct Options {
    bool optionExplicit = true;  // false: the modules start without Option Explicit
};

// Whether soffice is on the PATH.
[[nodiscard]] bool LibreOfficeInstalled();

// Runs every text in one LibreOffice run; see the top of this file.
[[nodiscard]] Judgement RunInLibreOffice(const std::vector<std::u16string>& texts,
                                         Options options = {});

// An outcome in one readable line, for test messages.
[[nodiscard]] std::string Describe(const Outcome& outcome);

// UTF-16 to UTF-8 (lone surrogates as U+FFFD), for messages.
[[nodiscard]] std::string Utf8(const std::u16string& text);

}  // namespace judge
