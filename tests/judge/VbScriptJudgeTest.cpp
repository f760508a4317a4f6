/*
 * Queues VBScript snippets in a judge that needs Wine and checks its verdicts: whether a snippet
 * compiled, whether it ran and what arguments its message box calls received. Adding a snippet
 * gives back the index of its verdict, and a single judge() call then yields the verdicts
 * together. For failed starts, a fixture puts a shell script named wine ahead of the real one on
 * PATH. Tests that need Wine are skipped where it is unavailable; the Windows-1252 conversion is
 * checked without it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TestText.h"
#include "VbScriptJudge.h"

using codegen_test::Visible;
using vb_judge::Verdict;
using vb_judge::VbScriptJudge;

namespace {

// This has to be a macro, because GTEST_SKIP returns from the function it is written in: inside a
// helper function it would leave only the helper, and the test would go on. The do/while makes it
// a single statement.
#define SKIP_WITHOUT_WINE()                                                      \
    do {                                                                         \
        if (const std::optional<std::string> why = VbScriptJudge::Unavailable()) \
            GTEST_SKIP() << *why;                                                \
    } while (false)

// Faulty snippets among good ones are each found, and only they.
TEST(VbScriptJudge, TellsCodeThatCompilesFromCodeThatDoesNot) {
    SKIP_WITHOUT_WINE();
    // Several rows differ from a neighbour in one detail: a string continued after "& _" compiles,
    // while the same break without the underscore does not. Good and bad rows are mixed, so
    // verdicts shifted by one place would show up.
    const struct {
        std::u16string_view code;
        bool compiles;
    } rows[] = {
        {u"msgbox \"Hello\", 0,\"\"", true},
        {u"msgbox \"Hello\" \"there\", 0,\"\"", false},
        {u"msgbox \"a\" & _\r\n    \"b\", 0,\"\"", true},
        {u"msgbox \"a\" & \r\n    \"b\", 0,\"\"", false},
        {u"Dim answer\r\nanswer = msgbox(\"Save?\", vbYesNo + vbQuestion, \"Confirm\")", true},
        {u"msgbox \"unclosed, 0,\"\"", false},
        {u"msgbox \"Hello\", , \"\"", true},
        {u"msgbox \"Hello\", vbOKOnly + vbMsgBoxHelpButton + vbDefaultButton4, \"\"", true},
        {u"msgbox \"line\r\nbreak\", 0,\"\"", false},
        {u"msgbox \"\u00e9\u20ac\", 0,\"\"", true},
    };
    for (bool run : {false, true}) {
        VbScriptJudge judge;
        // The returned indices are dropped, since verdicts are expected in the order of adding:
        // verdicts[i] belongs to rows[i].
        for (const auto& r : rows) run ? judge.addRun(r.code) : judge.addCompile(r.code);
        const std::vector<Verdict> verdicts = judge.judge();
        // The loop below indexes the verdicts by row, so a wrong count must end the test here.
        ASSERT_EQ(verdicts.size(), std::size(rows));
        for (std::size_t i = 0; i < std::size(rows); ++i) {
            EXPECT_EQ(verdicts[i].compiled, rows[i].compiles)
                << (run ? "run " : "compile ") << Visible(rows[i].code) << ": "
                << verdicts[i].error;
            // Each row that compiles must also run to its end, and one that does not compile must
            // not be reported as run.
            if (run) {
                EXPECT_EQ(verdicts[i].ran, rows[i].compiles) << verdicts[i].error;
            }
        }
    }
}

// What a call's arguments evaluate to, as VB reads them.
TEST(VbScriptJudge, RecordsTheArgumentsOfEachCall) {
    SKIP_WITHOUT_WINE();
    VbScriptJudge judge;
    const std::size_t full = judge.addRun(
        u"msgbox \"a\" & chr(13) & \"\"\"b\"\"\", vbYesNo + vbQuestion + vbSystemModal, "
        u"\"T\", \"c:\\help\\x.hlp\",7");
    const std::size_t omitted = judge.addRun(u"msgbox \"Hello\", , \"\"");
    // The last two ChrW calls give the halves of a surrogate pair, D83D and DE00, which together
    // are the one character U+1F600.
    const std::size_t wide = judge.addRun(
        u"Dim answer\r\nanswer = msgbox(ChrW(&H4F60) & \"!\" & ChrW(&HD83D) & ChrW(&HDE00), "
        u"vbMsgBoxHelpButton + vbMsgBoxSetForeground + vbMsgBoxRight + vbMsgBoxRtlReading + "
        u"vbDefaultButton4, \"\")");
    // ChrW takes no code above 65535, so this compiles but fails while the argument is being
    // evaluated, before msgbox is reached. Hence no call is recorded below.
    const std::size_t failing = judge.addRun(u"msgbox ChrW(70000), 0,\"\"");
    const std::vector<Verdict> v = judge.judge();

    ASSERT_TRUE(v[full].ran) << v[full].error;
    ASSERT_EQ(v[full].calls.size(), 1u);
    const auto& a = v[full].calls[0].arguments;
    ASSERT_EQ(a.size(), 5u);
    // A doubled quote inside a VB literal stands for one quote, so the second literal is "b" with
    // its quotes, after the carriage return from chr(13).
    EXPECT_EQ(a[0].text, u"a\r\"b\"");
    // 8 is VB's type number for a string.
    EXPECT_EQ(a[0].varType, 8);
    // Numbers are recorded as decimal text: vbYesNo 4 + vbQuestion 32 + vbSystemModal 4096 = 4132.
    EXPECT_EQ(a[1].text, u"4132");
    EXPECT_EQ(a[2].text, u"T");
    EXPECT_EQ(a[3].text, u"c:\\help\\x.hlp");
    EXPECT_EQ(a[4].text, u"7");

    ASSERT_TRUE(v[omitted].ran) << v[omitted].error;
    ASSERT_EQ(v[omitted].calls.size(), 1u);
    ASSERT_EQ(v[omitted].calls[0].arguments.size(), 3u);
    // An argument left out between commas keeps its place and is marked missing, so the title is
    // still at index 2. The title's empty string is a given value, not a missing one.
    EXPECT_TRUE(v[omitted].calls[0].arguments[1].missing);
    EXPECT_EQ(v[omitted].calls[0].arguments[2].text, u"");

    ASSERT_TRUE(v[wide].ran) << v[wide].error;
    ASSERT_EQ(v[wide].calls.size(), 1u);
    EXPECT_EQ(v[wide].calls[0].arguments[0].text, u"\u4F60!\U0001F600");
    // 16384 + 65536 + 524288 + 1048576 + 768 = 1655552, in the order of the constants in the
    // snippet.
    EXPECT_EQ(v[wide].calls[0].arguments[1].text, u"1655552");

    EXPECT_TRUE(v[failing].compiled);
    EXPECT_FALSE(v[failing].ran);
    EXPECT_TRUE(v[failing].calls.empty());
}

TEST(VbScriptJudge, RefusesCodeOutsideWindows1252) {
    SKIP_WITHOUT_WINE();
    VbScriptJudge judge;
    const std::size_t omega = judge.addCompile(u"msgbox \"\u03A9\", 0,\"\"");
    // Judged together with the refused snippet, to show that one refusal does not spoil the
    // others.
    const std::size_t good = judge.addCompile(u"msgbox \"ok\", 0,\"\"");
    const std::vector<Verdict> v = judge.judge();
    EXPECT_FALSE(v[omega].compiled);
    EXPECT_FALSE(v[omega].error.empty());
    EXPECT_TRUE(v[good].compiled) << v[good].error;
}

// Wine as it is now and then under load: for its first `failures` starts it
// ends with 1 before the script runs, and says it could not map the shared
// user data where its environment lets its "virtual" error channel speak;
// then it is the real Wine. Set on PATH for the fixture's life, with the
// run's count of second starts in a file of its own.
class WineThatFailsToStart : public testing::Test {
protected:
    // If this skips, m_folder stays empty, and TearDown, which runs all the same, takes that as
    // the sign that there is nothing to restore.
    void SetUp() override {
        SKIP_WITHOUT_WINE();
        // The process id keeps test processes running at the same time out of each other's folder.
        m_folder = std::filesystem::temp_directory_path() /
                   ("vbjudge-start-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
        // Kept for two uses: TearDown restores it, and the script from failFirst needs it to find
        // the real wine.
        m_path = std::getenv("PATH");
        const char* retries = std::getenv("ALERTSMITH_WINE_RETRIES");
        if (retries) m_retries = retries;
        ::setenv("ALERTSMITH_WINE_RETRIES", (m_folder / "retries.log").c_str(), 1);
    }
    void TearDown() override {
        if (m_folder.empty()) return;
        ::setenv("PATH", m_path.c_str(), 1);
        // A variable that was not set before is removed again, not left behind as an empty one.
        if (m_retries) {
            ::setenv("ALERTSMITH_WINE_RETRIES", m_retries->c_str(), 1);
        } else {
            ::unsetenv("ALERTSMITH_WINE_RETRIES");
        }
        std::filesystem::remove_all(m_folder);
    }
    // Each start is a new process, so the count of starts is kept in a file. With failures = 2 the
    // script reads 0, then 1, and exits with 1 both times; at 2 it goes on to the real Wine. It
    // does so with the old PATH, as it would otherwise find itself again without end.
    void failFirst(int failures) {
        const std::filesystem::path wine = m_folder / "wine";
        // The stream is a temporary, closed at the end of this statement; Linux refuses to execute
        // a file still open for writing. The paths go through string() because streaming a path
        // directly would add double quotes.
        std::ofstream(wine) << "#!/bin/sh\n"
                               "n=$(cat '" << (m_folder / "starts").string() << "' 2>/dev/null || echo 0)\n"
                               "echo $((n + 1)) > '" << (m_folder / "starts").string() << "'\n"
                               "if [ \"$n\" -lt " << failures << " ]; then\n"
                               // The first WINEDEBUG of the environment it was given,
                               // as Wine's getenv finds it.
                               "  if tr '\\0' '\\n' < /proc/$$/environ | grep -m 1 '^WINEDEBUG=' |\n"
                               "     grep -q 'err+virtual'; then\n"
                               "    echo 'err:virtual:virtual_alloc_first_teb wine: failed to map "
                               "the shared user data: c0000018' >&2\n"
                               "  fi\n"
                               "  exit 1\n"
                               "fi\n"
                               "PATH='" << m_path << "' exec wine \"$@\"\n";
        // A file made by ofstream has no execute permission, and without it the PATH search would
        // pass over this one.
        std::filesystem::permissions(wine, std::filesystem::perms::owner_all);
        ::setenv("PATH", (m_folder.string() + ":" + m_path).c_str(), 1);
    }
    // The judge's verdicts, and what it said on standard error meanwhile.
    static std::vector<Verdict> judged(VbScriptJudge& judge, std::string& said) {
        // Reading the captured text also ends the capture, and GoogleTest allows just one at a
        // time, so the two calls must stay paired around judge().
        testing::internal::CaptureStderr();
        std::vector<Verdict> verdicts = judge.judge();
        said = testing::internal::GetCapturedStderr();
        return verdicts;
    }
    // Gives an empty string if the log was never written.
    std::string retriesCounted() const {
        std::ifstream in(m_folder / "retries.log");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path m_folder;
    std::string m_path;
    std::optional<std::string> m_retries;
};

TEST_F(WineThatFailsToStart, TheScriptIsStartedAgainAndSaidSo) {
    // Two failed starts mean two repeats, hence the two lines expected in the log.
    failFirst(2);
    VbScriptJudge judge;
    const std::size_t good = judge.addRun(u"msgbox \"Hello\", 0,\"\"");
    std::string said;
    const std::vector<Verdict> v = judged(judge, said);
    EXPECT_TRUE(v[good].ran) << v[good].error;
    EXPECT_NE(said.find("Wine did not start the judge's script (\"failed to map the shared user "
                        "data\"), attempt 2: starting it again"),
              std::string::npos)
        << said;
    EXPECT_EQ(retriesCounted(), "judge script\njudge script\n");
}

TEST_F(WineThatFailsToStart, AWineThatNeverStartsIsNotTakenForCodeThatCompiles) {
    // Meant to outlast the judge's repeats, so that the real Wine is never reached and the verdict
    // has to carry the reason.
    failFirst(1000);
    VbScriptJudge judge;
    const std::size_t good = judge.addCompile(u"msgbox \"Hello\", 0,\"\"");
    std::string said;
    const std::vector<Verdict> v = judged(judge, said);
    EXPECT_FALSE(v[good].compiled);
    EXPECT_NE(v[good].error.find("failed to map the shared user data"), std::string::npos)
        << v[good].error;
}

TEST(ToWindows1252, GivesTheEditorsBytes) {
    // The accented e keeps its value E9, while the euro sign and the curly apostrophe move to 80
    // and 92. One character without a byte makes the whole result nullopt.
    EXPECT_EQ(vb_judge::ToWindows1252(u"a\u00e9\u20ac\u2019"), std::string("a\xE9\x80\x92"));
    EXPECT_EQ(vb_judge::ToWindows1252(u"\u4F60"), std::nullopt);
    EXPECT_EQ(vb_judge::ToWindows1252(u"\U0001F600"), std::nullopt);
}

}  // namespace
