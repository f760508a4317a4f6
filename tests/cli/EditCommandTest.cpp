// --edit over a stand-in window: what comes back on standard output, byte for
// byte, and the status, for every way an edit can end.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <streambuf>
#include <sstream>
#include <string>
#include <vector>

#include "cli/EditCommand.h"
#include "textcodec/TextCodec.h"

#ifndef _WIN32
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#endif

namespace {

// What one RunEdit call leaves behind, plus what its window runner saw. The defaults matter:
// windowOpened stays false and start stays empty when RunEdit refuses the text without calling the
// runner, which is how a refusal is told from an edit.
struct EditRun {
    int status = -1;
    std::string out;
    std::string err;
    bool windowOpened = false;
    // A copy of what the window was given, so the parsed call can still be checked after RunEdit
    // has returned.
    presenter::EditStart start;
};

// The window: opens, and (unless `copy` is null) copies once, then closes with `windowStatus`.
EditRun Edit(const std::string& input, std::vector<std::string> args,
         const std::function<void(codegen::MsgboxSetting&)>& copy, int windowStatus = 0) {
    EditRun run;
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    // args is this function's own copy, so the rows list only what follows --edit.
    args.insert(args.begin(), "--edit");
    // The runner writes into run by reference, which works only while the window runs in this
    // process; in a child process those writes would be lost.
    run.status = cli::RunEdit(args, in, out, err,
                              [&](const presenter::EditStart& start, presenter::CopyTarget& target,
                                  std::ostream&) {
                                  run.windowOpened = true;
                                  run.start = start;
                                  if (copy) {
                                      codegen::MsgboxSetting s;
                                      codegen::InitMsgboxSetting(s);
                                      // Like the real window, start from the call that was read; a
                                      // text without a call keeps the defaults set just above.
                                      if (start.call) s = start.call->setting;
                                      // Buttons are written as a number, so vbYesNo in the input
                                      // is expected as 4 in the output. It is set before copy(s),
                                      // so a test can still change it.
                                      s.CopyNumber = codegen::kTrue;
                                      copy(s);
                                      // True means only that the copy was accepted. With a help
                                      // file name the code page cannot hold, it is true here and
                                      // RunEdit still ends with status 1.
                                      EXPECT_TRUE(target.takeCopy(
                                          s, codegen::TargetLanguage::VisualBasic, std::nullopt));
                                  }
                                  return windowStatus;
                              });
    run.out = out.str();
    run.err = err.str();
    return run;
}

// `text` in UTF-16 with its byte-order mark.
std::string Utf16(std::u16string_view text, bool little) {
    // EncodeUtf16 writes no mark of its own, so it is put in front here; rows that need a text
    // without one cut it off again with substr(2).
    return (little ? "\xFF\xFE" : "\xFE\xFF") + textcodec::EncodeUtf16(text, little);
}

// Changes the title alone, so whatever else differs in an expected call comes from the call being
// written anew, such as msgbox in lower case and the explicit 0.
const auto kTitled = [](codegen::MsgboxSetting& s) { s.MsgTitle = u"T"; };

// The call's place has to be found in the decoded text but replaced in the raw bytes. In the row
// past U+FFFF, the call starts after 7 bytes of UTF-8 but only 5 UTF-16 units (2 + 2 + 1), so
// mixing up the two counts would cut in the wrong place.
TEST(EditCommand, EveryByteButTheCallComesBackInItsEncoding) {
    const struct {
        const char* name;
        // Some literals are split because a hex escape takes in every hex digit after it: "\xDF"
        // followed directly by e would be read as one escape.
        std::string input;
        // The odd-length row expects its stray last byte back after the call's line. The row with
        // no call expects one added on a line of its own at the end, in the text's own encoding.
        std::string output;
    } rows[] = {
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBFx = MsgBox(\"a\")\r\n",
         "\xEF\xBB\xBFx = msgbox(\"a\", 0,\"T\")\r\n"},
        {"Windows-1252 bytes around the call", "' Gr\xF6\xDF" "e\nMsgBox \"a\" ' \xE9" "t\xE9\n",
         "' Gr\xF6\xDF" "e\nmsgbox \"a\", 0,\"T\" ' \xE9" "t\xE9\n"},
        {"UTF-16 little-endian", Utf16(u"MsgBox \"a\"\r\n", true),
         Utf16(u"msgbox \"a\", 0,\"T\"\r\n", true)},
        {"UTF-16 big-endian", Utf16(u"MsgBox \"\u00e9\"", false),
         Utf16(u"msgbox \"\u00e9\", 0,\"T\"", false)},
        {"UTF-16 little-endian without a byte-order mark",
         Utf16(u"x = MsgBox(\"a\")\r\n", true).substr(2),
         Utf16(u"x = msgbox(\"a\", 0,\"T\")\r\n", true).substr(2)},
        {"a character past U+FFFF before the call", "' \xF0\x9F\x98\x80\nMsgBox \"a\"",
         "' \xF0\x9F\x98\x80\nmsgbox \"a\", 0,\"T\""},
        {"Windows-1252 inside the call", "' \xE9t\xE9\r\n  MsgBox \"Caf\xE9\", vbYesNo\r\n",
         "' \xE9t\xE9\r\n  msgbox \"Caf\xE9\", 4,\"T\"\r\n"},
        {"UTF-16 without a byte-order mark, odd-length",
         Utf16(u"x = MsgBox(\"a\")\r\n", true).substr(2) + "\n",
         Utf16(u"x = msgbox(\"a\", 0,\"T\")\r\n", true).substr(2) + "\n"},
        {"UTF-16 without a byte-order mark, CJK, no call",
         Utf16(u"' \u4fdd\u5b58\u4e00\u3000\u4fdd\u5b58\u4e00\u3000\r\n", false).substr(2),
         Utf16(u"' \u4fdd\u5b58\u4e00\u3000\u4fdd\u5b58\u4e00\u3000\r\nmsgbox \"\", 0,\"T\"\r\n", false)
             .substr(2)},
    };
    for (const auto& row : rows) {
        const EditRun run = Edit(row.input, {}, kTitled);
        EXPECT_EQ(run.status, 0) << row.name;
        EXPECT_EQ(run.out, row.output) << row.name;
        EXPECT_EQ(run.err, "") << row.name;
    }
}

// A text in the ANSI code page gets the call in it too: what the code page
// cannot hold goes in as ChrW() items, and where that cannot be (a help file's
// name) the edit says so and gives the text back unchanged.
TEST(EditCommand, AWindows1252TextKeepsItsBytes) {
    // A lone E9 byte followed by a quote is not valid UTF-8, so this text can only be read by way
    // of the code page.
    const std::string text =
        "Sub A()\r\n    MsgBox \"Caf\xE9\", vbYesNo, \"R\xE9sum\xE9\"\r\nEnd Sub\r\n";
    // Copying without a change still rewrites the call in the generated form, while the lines
    // around it stay as they were.
    const EditRun unchanged = Edit(text, {}, [](codegen::MsgboxSetting&) {});
    EXPECT_EQ(unchanged.status, 0);
    EXPECT_EQ(unchanged.out,
              "Sub A()\r\n    msgbox \"Caf\xE9\", 4,\"R\xE9sum\xE9\"\r\nEnd Sub\r\n");
    EXPECT_EQ(unchanged.start.call->setting.MsgPrompt, u"Caf\u00e9");

    // Windows-1252 has the euro sign, at byte 80, so it stays inside the quotes. U+2713 is not in
    // it and is joined on as ChrW(&H2713); the title is a single such character, so it becomes a
    // bare ChrW(&H416).
    const EditRun outside = Edit(text, {}, [](codegen::MsgboxSetting& s) {
        s.MsgPrompt = u"\u20ac \u2713";
        s.MsgTitle = u"\u0416";
    });
    EXPECT_EQ(outside.status, 0);
    EXPECT_EQ(outside.out,
              "Sub A()\r\n    msgbox \"\x80 \" & ChrW(&H2713), 4,ChrW(&H416)\r\nEnd Sub\r\n");

    // MsgBox takes a help file and a context together, so both are set.
    const EditRun helpFile = Edit(text, {}, [](codegen::MsgboxSetting& s) {
        s.MsgHelpFile = u"c:\\\u0416.hlp";
        s.MsgHelpContext = 1;
    });
    EXPECT_EQ(helpFile.status, 1);
    EXPECT_EQ(helpFile.out, text);
    EXPECT_EQ(helpFile.err,
              "alertsmith: the call holds a character that Windows-1252 cannot hold (in the help "
              "file's name): the text is unchanged\n");
}

// Bytes that are no text: refused before any window opens, given back unchanged.
TEST(EditCommand, ATextItCannotReadIsRefused) {
    // The length is given because a string built from the bare literal would end at the first NUL,
    // after 9 of the 16 bytes.
    const std::string noText("MsgBox \"a\0\0\0b\"\0\0", 16);
    const EditRun run = Edit(noText, {}, kTitled);
    EXPECT_FALSE(run.windowOpened);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, noText);
    EXPECT_EQ(run.err,
              "alertsmith: the text holds NUL bytes, but not as UTF-16 places them: it is no text: "
              "the text is unchanged\n");
}

TEST(EditCommand, TheWindowOpensSetToTheCallWithTheOptions) {
    // One option is given as --name=value and the other as two arguments, so both spellings are
    // covered. With no copy function the window only records what it was opened with.
    const EditRun run = Edit("If MsgBox(\"Go?\", vbYesNo, \"Ask\") = vbYes Then", {"--style=omit-default",
                         "--language", "libreoffice"}, nullptr);
    ASSERT_TRUE(run.windowOpened);
    ASSERT_TRUE(run.start.call);
    EXPECT_EQ(run.start.call->setting.MsgPrompt, u"Go?");
    // The buttons keep the name the call used; turning it into 4 happens only when code is written
    // with CopyNumber set.
    EXPECT_EQ(run.start.call->setting.MsgButtons, u"vbYesNo");
    EXPECT_EQ(run.start.call->setting.MsgTitle, u"Ask");
    EXPECT_EQ(run.start.style, presenter::CopyStyle::OmitDefault);
    EXPECT_EQ(run.start.language, codegen::TargetLanguage::LibreOfficeBasic);
    EXPECT_FALSE(Edit("Dim x\n", {}, nullptr).start.call);
}

// The first call an InputBox call: the InputBox Builder's runner opens set to
// it, and its copy replaces the call; a program without that window refuses.
TEST(EditCommand, AnInputBoxCallOpensTheInputBoxBuilder) {
    // The MsgBox after the InputBox call must neither be chosen for the edit nor changed by it.
    const std::string text = "Sub A()\r\n  strName = InputBox(\"Caf\xE9?\") ' ask\r\n"
                             "  MsgBox strName\r\nEnd Sub\r\n";
    // Edit() passes a single runner, so this does the same work with two. The answer dialect
    // decides whether the copy is the call alone or the call followed by code that tests its
    // answer.
    const auto edit = [&text](bool withInputWindow, std::optional<codegen::InputAnswerDialect> answer) {
        EditRun run;
        std::istringstream in(text);
        std::ostringstream out;
        std::ostringstream err;
        // Only records that it was opened, so the cases can show that the message box window did
        // not stand in for the InputBox one.
        const cli::EditWindowRunner messageWindow = [&run](const presenter::EditStart&,
                                                           presenter::CopyTarget&, std::ostream&) {
            run.windowOpened = true;
            return 0;
        };
        const cli::EditWindowRunner inputWindow = [&run, answer](const presenter::EditStart& start,
                                                                 presenter::CopyTarget& target,
                                                                 std::ostream&) {
            run.start = start;
            // value() throws if no InputBox call was read, so a missing call cannot pass as an
            // empty setting.
            codegen::InputboxSetting s = start.inputCall.value().setting;
            s.InputTitle = u"\u20ac";
            // The variable left of the equals sign is replaced along with the call, but later uses
            // of the old name stay: the last MsgBox still says strName.
            s.InputVariable = u"strFirst";
            EXPECT_TRUE(target.takeInputCopy(s, codegen::TargetLanguage::VisualBasic, answer));
            return 0;
        };
        // The runners fill run directly, so they must run in this process. An empty runner stands
        // for a program without the InputBox window.
        run.status = cli::RunEdit({"--edit"}, in, out, err, messageWindow, cli::WindowProcess::Same,
                                  withInputWindow ? inputWindow : cli::EditWindowRunner{});
        run.out = out.str();
        run.err = err.str();
        return run;
    };

    const EditRun copied = edit(true, std::nullopt);
    EXPECT_FALSE(copied.windowOpened);
    ASSERT_TRUE(copied.start.inputCall);
    EXPECT_FALSE(copied.start.call);
    EXPECT_EQ(copied.start.inputCall->setting.InputPrompt, u"Caf\u00e9?");
    EXPECT_EQ(copied.start.inputCall->setting.InputVariable, u"strName");
    EXPECT_EQ(copied.status, 0);
    // In the text's code page, with what it cannot hold as ChrW().
    EXPECT_EQ(copied.out, "Sub A()\r\n  strFirst = InputBox(\"Caf\xE9?\", \"\x80\") ' ask\r\n"
                          "  MsgBox strName\r\nEnd Sub\r\n");

    // The added lines go below the whole line of the call, so its ' ask comment stays where it
    // was. They take the call's two-space indent and the text's CRLF line ends.
    const EditRun skeleton = edit(true, codegen::InputAnswerDialect::VisualBasic);
    EXPECT_EQ(skeleton.status, 0);
    EXPECT_EQ(skeleton.out, "Sub A()\r\n  strFirst = InputBox(\"Caf\xE9?\", \"\x80\") ' ask\r\n"
                            "  If StrPtr(strFirst) = 0 Then\r\n      ' Cancel\r\n"
                            "  ElseIf strFirst = \"\" Then\r\n      ' OK with nothing typed\r\n"
                            "  Else\r\n      ' the answer is in strFirst\r\n  End If\r\n"
                            "  MsgBox strName\r\nEnd Sub\r\n");

    // No fallback: the message box window is not opened, although the text also holds a MsgBox
    // call.
    const EditRun refused = edit(false, std::nullopt);
    EXPECT_FALSE(refused.windowOpened);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, text);
    EXPECT_EQ(refused.err,
              "alertsmith: the text's call is an InputBox call, and this program's --edit opens "
              "the message box window only: the text is unchanged\n");
}

TEST(EditCommand, AnEditThatEndsOtherwiseGivesTheTextBackUnchanged) {
    const std::string text = "Sub A()\r\n  MsgBox \"a\"\r\nEnd Sub";
    const struct {
        const char* name;
        std::string input;
        std::vector<std::string> args;
        // What the window returns, as against status, which RunEdit returns: a window closed
        // without a copy gives 0 here but kEditCancelled there.
        int windowStatus;
        int status;
        // Columns count from 1: "MsgBox " takes seven, so the argument that cannot be read is at
        // column 8.
        std::string err;
        bool window;
    } rows[] = {
        {"closed without Copy Code", text, {}, 0, cli::kEditCancelled, "", true},
        {"a window that could not start", text, {}, 1, 1, "", true},
        {"a call it cannot read", "MsgBox strMessage\n", {}, 0, 1,
         "Not understood at line 1, column 8: strMessage\n", false},
        {"a bad option", text, {"--answer", "if"}, 0, 2, "alertsmith: unknown option: --answer\n",
         false},
        {"a bad value", text, {"--style", "pretty"}, 0, 2,
         "alertsmith: bad value for --style: pretty\n", false},
        // --edit takes its two options alone.
        {"a box option", text, {"--title", "T"}, 0, 2, "alertsmith: unknown option: --title\n",
         false},
        {"a style item", text, {"--help-button"}, 0, 2,
         "alertsmith: unknown option: --help-button\n", false},
        {"the end of options", text, {"--"}, 0, 2, "alertsmith: unknown option: --\n", false},
        {"an argument", text, {"x"}, 0, 2, "alertsmith: unexpected argument: x\n", false},
        {"no value", text, {"--language"}, 0, 2, "alertsmith: --language needs a value\n", false},
    };
    for (const auto& row : rows) {
        const EditRun run = Edit(row.input, row.args, nullptr, row.windowStatus);
        EXPECT_EQ(run.status, row.status) << row.name;
        // The input comes back even when the options are wrong, so a caller that replaces its text
        // with the output loses nothing.
        EXPECT_EQ(run.out, row.input) << row.name;
        EXPECT_EQ(run.err, row.err) << row.name;
        EXPECT_EQ(run.windowOpened, row.window) << row.name;
    }
}

// Standard input that never ends (as /dev/zero): read up to the bound, as --read reads.
TEST(EditCommand, AnEndlessInputStopsAtTheBound) {
    class Zeros : public std::streambuf {
        std::array<char, 1 << 16> m_buffer{};
        // Offers the same block of zeros again on each call and never reports the end of the
        // input. The returned 0 is the first character of the block, as underflow must give.
        int_type underflow() override {
            setg(m_buffer.data(), m_buffer.data(), m_buffer.data() + m_buffer.size());
            return 0;
        }
    } zeros;
    std::istream in(&zeros);
    std::ostringstream out;
    std::ostringstream err;
    bool opened = false;
    const int status = cli::RunEdit({"--edit"}, in, out, err,
                                    [&](const presenter::EditStart&, presenter::CopyTarget&,
                                        std::ostream&) {
                                        opened = true;
                                        return 0;
                                    });
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(opened);
    // More than 64 MiB must be read to know that the bound is passed, and all of it comes back:
    // over 67108864 bytes, but at most one 65536-byte block more.
    EXPECT_GT(out.str().size(), std::size_t{64} << 20);
    EXPECT_LE(out.str().size(), (std::size_t{64} << 20) + (1 << 16));
    EXPECT_EQ(out.str().find_first_not_of('\0'), std::string::npos);
    // The length is what gets reported, although the input is also nothing but NUL bytes.
    EXPECT_EQ(err.str(),
              "alertsmith: standard input holds more than 64 MiB: the text is not edited, and "
              "only the part read comes back\n");
}

#ifndef _WIN32
// The window in a process of its own, as the program runs it: the stand-in
// window runs in the child, and whatever ends it, this process gives the text
// back. Each row's window does one thing there.
TEST(EditCommandApart, TheTextComesBackWhateverEndsTheWindow) {
    const std::string text = "Sub A()\r\n  MsgBox \"a\"\r\nEnd Sub\r\n";
    const auto waitForEver = [] {
        // pause() returns after a handled signal, hence the loop: the window must not end by
        // itself before the edit is stopped.
        for (;;) pause();
    };
    const struct {
        const char* name;
        // Runs in the child, so it can affect the result only through the target, the error
        // stream, its standard error, signals and the way it ends.
        std::function<int(presenter::CopyTarget&, std::ostream&)> window;
        int status;
        std::string out;
        std::string err;
    } rows[] = {
        {"Copy Code",
         [](presenter::CopyTarget& target, std::ostream&) {
             codegen::MsgboxSetting s;
             codegen::InitMsgboxSetting(s);
             s.MsgPrompt = u"b";
             s.CopyNumber = codegen::kTrue;
             // A failed EXPECT here would be recorded in the child only; the row's expected output
             // checks the copy instead.
             target.takeCopy(s, codegen::TargetLanguage::VisualBasic, std::nullopt);
             return 0;
         },
         0, "Sub A()\r\n  msgbox \"b\", 0,\"\"\r\nEnd Sub\r\n", ""},
        {"closed without a copy", [](presenter::CopyTarget&, std::ostream&) { return 0; },
         cli::kEditCancelled, text, ""},
        {"a window that could not start",
         [](presenter::CopyTarget&, std::ostream& err) {
             err << "alertsmith: cannot start the window: no library\n";
             return 1;
         },
         1, text, "alertsmith: cannot start the window: no library\n"},
        {"SIGTERM to the program",
         [&](presenter::CopyTarget&, std::ostream&) {
             // The parent is the test program itself, so RunEdit must already be catching the
             // signal when the window runs; otherwise the signal would end the whole test run.
             kill(getppid(), SIGTERM);
             waitForEver();
             return 0;
         },
         1, text, "alertsmith: the edit was stopped (Terminated): the text is unchanged\n"},
        {"SIGHUP to the program",
         [&](presenter::CopyTarget&, std::ostream&) {
             kill(getppid(), SIGHUP);
             waitForEver();
             return 0;
         },
         1, text, "alertsmith: the edit was stopped (Hangup): the text is unchanged\n"},
        {"Ctrl+C: SIGINT to both processes",
         [&](presenter::CopyTarget&, std::ostream&) {
             // A terminal sends Ctrl+C to both processes. The result must be reported as an
             // interrupt, not as a window that ended unexpectedly, even if the child dies of it
             // too.
             kill(getppid(), SIGINT);
             raise(SIGINT);
             waitForEver();
             return 0;
         },
         1, text, "alertsmith: the edit was stopped (Interrupt): the text is unchanged\n"},
        {"a crash",
         [](presenter::CopyTarget&, std::ostream&) {
             // SIGKILL cannot be caught, so the child can say nothing, and the number in the
             // message has to come from how it ended.
             raise(SIGKILL);
             return 0;
         },
         1, text, "alertsmith: the window ended unexpectedly (signal 9)\n"},
        {"the toolkit's messages, then an end of its own",
         [](presenter::CopyTarget&, std::ostream&) {
             // Written to the child's real standard error, not the stream it was handed. Of the
             // two lines only the program's own is expected back.
             std::fputs("error: XDG_RUNTIME_DIR is invalid or not set in the environment.\n"
                        "alertsmith: the window was destroyed by another program\n",
                        stderr);
             // _exit does not flush stdio, so the lines are pushed out first.
             std::fflush(stderr);
             _exit(1);
             return 0;
         },
         1, text, "alertsmith: the window was destroyed by another program\n"},
    };
    for (const auto& row : rows) {
        std::istringstream in(text);
        std::ostringstream out;
        std::ostringstream err;
        const int status = cli::RunEdit(
            {"--edit"}, in, out, err,
            [&](const presenter::EditStart&, presenter::CopyTarget& target, std::ostream& said) {
                return row.window(target, said);
            },
            cli::WindowProcess::Own);
        EXPECT_EQ(status, row.status) << row.name;
        EXPECT_EQ(out.str(), row.out) << row.name;
        EXPECT_EQ(err.str(), row.err) << row.name;
    }
}
#endif

}  // namespace
