/*
 * Runs three helpers through tables of inputs and expected answers: the title of a path, the key
 * filter for number fields and the test for an existing file. The last two take their desktop or
 * file system as an argument, so fakes stand in for the real ones here. The fakes also record
 * beeps and look-ups, which lets the tests judge side effects as well as return values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "FakeServices.h"
#include "general/modGeneral.h"

namespace {

TEST(GetFileTitle, IsWhatFollowsTheLastSeparator) {
    // Slash and backslash both separate, and whichever comes last counts: relative/dir\mixed.HLP
    // gives mixed.HLP. A colon does not separate, so c:app.hlp comes back whole.
    const std::vector<std::pair<std::u16string, std::u16string>> cases = {
        {u"c:\\help\\app.hlp", u"app.hlp"},
        {u"app.hlp", u"app.hlp"},
        {u"c:\\help\\u", u"u"},
        {u"u", u"u"},
        {u"/opt/alertsmith/alertsmith.hlp", u"alertsmith.hlp"},
        {u"/opt/alertsmith/u", u"u"},
        {u"/u", u"u"},
        {u"\\u", u"u"},
        {u"relative/dir\\mixed.HLP", u"mixed.HLP"},
        {u"c:\\help/mixed/app.hlp", u"app.hlp"},
        {u"c:app.hlp", u"c:app.hlp"},
        {u"dir/ name with blanks u", u" name with blanks u"},
        {u"dir/*.hlp", u"*.hlp"},
    };
    for (const auto& [path, title] : cases)
        EXPECT_EQ(general::GetFileTitle(path), title) << std::string(path.begin(), path.end());
}

TEST(NumericKeyOnly, LetsDigitsEnterAndBackspaceThroughAndBeepsAtTheRest) {
    // Each pair is a key code and what the filter returns, 0 meaning the key is swallowed. The
    // characters / and : sit just below '0' and just above '9', so a range that is one too wide
    // fails here.
    const std::vector<std::pair<int, int>> cases = {
        {'0', '0'}, {'5', '5'}, {'9', '9'}, {13, 13}, {8, 8},      {'a', 0},
        {'A', 0},   {'/', 0},   {':', 0},   {'-', 0}, {'+', 0},    {' ', 0},
        {'.', 0},   {10, 0},    {9, 0},     {27, 0},  {0x0660, 0},  // Arabic-Indic zero
    };
    for (const auto& [key, kept] : cases) {
        // A new desktop for each key, so that the beep count belongs to that key alone.
        fakes::FakeDesktop desktop;
        EXPECT_EQ(general::NumericKeyOnly(key, desktop), kept) << "key " << key;
        EXPECT_EQ(desktop.beeps, kept == 0 ? 1 : 0) << "key " << key;
    }
}

// A file system whose look-up fails the way a drive without a medium would.
class FailingFileSystem : public platform::FileSystem {
public:
    std::optional<std::u16string> listFile(const std::u16string&) override {
        throw std::runtime_error("not ready");
    }
    std::optional<platform::DateTime> lastModified(const std::u16string&) override {
        return std::nullopt;
    }
};

TEST(FileExists, OnlyTheExactNameOfAListedFileExists) {
    // The first argument is the path asked for, the second the name the listing gives back for it.
    fakes::FakeFileSystem files;
    files.addFile(u"/help/app.hlp", u"app.hlp");
    files.addFile(u"c:\\help\\app.hlp", u"app.hlp");
    files.addFile(u"/help/App.hlp", u"app.hlp");  // listed under another case: another file
    files.addFile(u"/help/*.hlp", u"app.hlp");    // would match, but a pattern names no file
    files.addFile(u"/help/app.hl?", u"app.hlp");
    files.addFile(u"/help/", u"app.hlp");
    struct Case {
        std::u16string path;
        bool exists;
    };
    const std::vector<Case> cases = {
        {u"/help/app.hlp", true},
        {u"c:\\help\\app.hlp", true},
        {u"/help/App.hlp", false},
        {u"/help/*.hlp", false},
        {u"/help/app.hl?", false},
        {u"/help/", false},
        {u"/help/none.hlp", false},
        {u"/help", false},
        {u"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(general::FileExists(c.path, files), c.exists)
            << std::string(c.path.begin(), c.path.end());
    // Patterns are refused before the file system is asked.
    EXPECT_EQ(std::count(files.listed.begin(), files.listed.end(), std::u16string(u"/help/*.hlp")),
              0);
}

// The exception must end inside FileExists; one that escaped would fail the test.
TEST(FileExists, AFailingLookUpMeansNoFile) {
    FailingFileSystem files;
    EXPECT_FALSE(general::FileExists(u"e:\\help\\app.hlp", files));
}

}  // namespace
