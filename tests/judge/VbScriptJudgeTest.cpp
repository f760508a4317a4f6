#include <gtest/gtest.h>

#include "TestText.h"
#include "VbScriptJudge.h"

using codegen_test::Visible;
using vb_judge::Verdict;
using vb_judge::VbScriptJudge;

namespace {

#define SKIP_WITHOUT_WINE()                                                      \
    do {                                                                         \
        if (const std::optional<std::string> why = VbScriptJudge::Unavailable()) \
            GTEST_SKIP() << *why;                                                \
    } while (false)

// Faulty snippets among good ones are each found, and only they.
TEST(VbScriptJudge, TellsCodeThatCompilesFromCodeThatDoesNot) {
    SKIP_WITHOUT_WINE();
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
        for (const auto& r : rows) run ? judge.addRun(r.code) : judge.addCompile(r.code);
        const std::vector<Verdict> verdicts = judge.judge();
        ASSERT_EQ(verdicts.size(), std::size(rows));
        for (std::size_t i = 0; i < std::size(rows); ++i) {
            EXPECT_EQ(verdicts[i].compiled, rows[i].compiles)
                << (run ? "run " : "compile ") << Visible(rows[i].code) << ": "
                << verdicts[i].error;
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
    const std::size_t wide = judge.addRun(
        u"Dim answer\r\nanswer = msgbox(ChrW(&H4F60) & \"!\" & ChrW(&HD83D) & ChrW(&HDE00), "
        u"vbMsgBoxHelpButton + vbMsgBoxSetForeground + vbMsgBoxRight + vbMsgBoxRtlReading + "
        u"vbDefaultButton4, \"\")");
    const std::size_t failing = judge.addRun(u"msgbox ChrW(70000), 0,\"\"");
    const std::vector<Verdict> v = judge.judge();

    ASSERT_TRUE(v[full].ran) << v[full].error;
    ASSERT_EQ(v[full].calls.size(), 1u);
    const auto& a = v[full].calls[0].arguments;
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(a[0].text, u"a\r\"b\"");
    EXPECT_EQ(a[0].varType, 8);
    EXPECT_EQ(a[1].text, u"4132");
    EXPECT_EQ(a[2].text, u"T");
    EXPECT_EQ(a[3].text, u"c:\\help\\x.hlp");
    EXPECT_EQ(a[4].text, u"7");

    ASSERT_TRUE(v[omitted].ran) << v[omitted].error;
    ASSERT_EQ(v[omitted].calls.size(), 1u);
    ASSERT_EQ(v[omitted].calls[0].arguments.size(), 3u);
    EXPECT_TRUE(v[omitted].calls[0].arguments[1].missing);
    EXPECT_EQ(v[omitted].calls[0].arguments[2].text, u"");

    ASSERT_TRUE(v[wide].ran) << v[wide].error;
    ASSERT_EQ(v[wide].calls.size(), 1u);
    EXPECT_EQ(v[wide].calls[0].arguments[0].text, u"\u4F60!\U0001F600");
    EXPECT_EQ(v[wide].calls[0].arguments[1].text, u"1655552");

    EXPECT_TRUE(v[failing].compiled);
    EXPECT_FALSE(v[failing].ran);
    EXPECT_TRUE(v[failing].calls.empty());
}

TEST(VbScriptJudge, RefusesCodeOutsideWindows1252) {
    SKIP_WITHOUT_WINE();
    VbScriptJudge judge;
    const std::size_t omega = judge.addCompile(u"msgbox \"\u03A9\", 0,\"\"");
    const std::size_t good = judge.addCompile(u"msgbox \"ok\", 0,\"\"");
    const std::vector<Verdict> v = judge.judge();
    EXPECT_FALSE(v[omega].compiled);
    EXPECT_FALSE(v[omega].error.empty());
    EXPECT_TRUE(v[good].compiled) << v[good].error;
}

TEST(ToWindows1252, GivesTheEditorsBytes) {
    EXPECT_EQ(vb_judge::ToWindows1252(u"a\u00e9\u20ac\u2019"), std::string("a\xE9\x80\x92"));
    EXPECT_EQ(vb_judge::ToWindows1252(u"\u4F60"), std::nullopt);
    EXPECT_EQ(vb_judge::ToWindows1252(u"\U0001F600"), std::nullopt);
}

}  // namespace
