// The Win32 services against Wine's own file system, locale and
// version information, and the file-open dialog through its seam.

#include <gtest/gtest.h>

#include <string>

#include "Win32TempFolder.h"
#include "codegen/TestText.h"
#include "platform/win32/Win32AppInfo.h"
#include "platform/win32/Win32Desktop.h"
#include "platform/win32/Win32FileDialog.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32Text.h"
#include "presenter/ShellCommands.h"

#include <cderr.h>

namespace {

using codegen_test::Visible;
using platform::win32::fromWide;
using platform::win32::toWide;

// Checks the Win32 services against the real system: files in a temporary folder, the locale, the
// screen and the test program's own version information. Only the file-open dialog is replaced: a
// callback copies each request into `asked` and plays the next entry of `answers`, and a second
// callback supplies the error code. A test therefore sets `answers` and `error`, calls
// getOpenFileName, and then looks at `asked`. The date tests expect the UTC time zone and a United
// States locale. The last test joins three services in the About text and changes the program
// file's time while it does so.
struct AskedDialog {
    std::wstring filter;
    DWORD filterIndex = 0;
    DWORD flags = 0;
    std::u16string title;
    std::u16string initialFile;
    std::u16string defaultExtension;
    HWND owner = nullptr;
};

// A wide literal with the NULs inside it (without the one the compiler adds).
template <std::size_t N>
std::wstring withNuls(const wchar_t (&text)[N]) {
    // The length is passed because a string built from the pointer alone would end at the first
    // NUL. L"\0" has N = 2 and gives a string of one NUL.
    return std::wstring(text, N - 1);
}

// The filter list up to its closing double NUL.
std::wstring filterList(const wchar_t* filter) {
    std::wstring list;
    // No filter at all gives an empty string, which differs from the single NUL that an empty
    // filter list gives.
    if (filter == nullptr) return list;
    // Each step takes one string with its NUL and stops at an empty one, which is the second of
    // the two closing NULs. "Text" and "*.txt;*.log" give 5 + 12 characters, and the NUL added at
    // the end makes 18.
    for (const wchar_t* p = filter; *p != L'\0'; p += wcslen(p) + 1) list.append(p, wcslen(p) + 1);
    return list + L'\0';
}

class Win32FileDialogTest : public testing::Test {
protected:
    // Plays the system's dialog: TRUE with the path written into the caller's buffer, or FALSE
    // with the reason left in `error`.
    BOOL showDialog(OPENFILENAMEW& dialog) {
        // The texts are copied now, because the pointers are the caller's and need not outlive
        // this call.
        asked.push_back({filterList(dialog.lpstrFilter), dialog.nFilterIndex, dialog.Flags,
                         dialog.lpstrTitle ? fromWide(dialog.lpstrTitle) : u"",
                         fromWide(dialog.lpstrFile),
                         dialog.lpstrDefExt ? fromWide(dialog.lpstrDefExt) : u"",
                         dialog.hwndOwner});
        if (answers.empty()) {
            // Zero is how the system tells a cancelled dialog from a failed one. An error left
            // over from an earlier step would make the cancellation look like a refusal.
            error = 0;  // the user cancelled
            return FALSE;
        }
        // Copied before the erase, which would leave a reference to the front entry dangling.
        std::optional<std::u16string> answer = answers.front();
        answers.erase(answers.begin());
        // An empty entry plays a dialog that failed: `error` keeps the value the test gave it.
        if (!answer) return FALSE;
        const std::wstring path = toWide(*answer);
        // nMaxFile counts characters including the closing NUL, so a path that just fills the
        // buffer without it is already too long.
        if (path.size() + 1 > dialog.nMaxFile) return FALSE;
        std::copy(path.c_str(), path.c_str() + path.size() + 1, dialog.lpstrFile);
        return TRUE;
    }

    // The browse button's request.
    static platform::FileOpenRequest browse(std::u16string initial) {
        // The filter index counts from 1, so 2 selects the Windows Help File pair and not All
        // Files.
        return {u"Select Help File", u"All Files (*.*)|*.*|Windows Help File (*.hlp)|*.hlp|", 2,
                6148, std::move(initial), u"hlp"};
    }

    std::vector<AskedDialog> asked;
    // One entry for each time the dialog is shown. Once they are used up, further showings count
    // as cancelled.
    std::vector<std::optional<std::u16string>> answers;
    DWORD error = 0;
    // Declared last, since both callbacks use the members above it.
    platform::Win32FileDialog dialog{[this](OPENFILENAMEW& d) { return showDialog(d); },
                                     [this] { return error; }};
};

TEST_F(Win32FileDialogTest, AsksForTheHelpFileAsTheBrowseButtonSays) {
    answers = {u"C:\\HELP\\APP.HLP"};
    const HWND window = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x99));
    const auto chosen = dialog.getOpenFileName(browse(u"c:\\old\\help.hlp"),
                                               platform::WindowHandle(window));
    ASSERT_EQ(asked.size(), 1U);
    // Every bar of the request has become a NUL, and one more NUL closes the list.
    EXPECT_EQ(asked[0].filter,
              withNuls(L"All Files (*.*)\0*.*\0Windows Help File (*.hlp)\0*.hlp\0\0"));
    EXPECT_EQ(asked[0].filterIndex, 2U);
    EXPECT_EQ(asked[0].flags, 6148U);
    // 4 + 2048 + 4096 = 6148: the number in the request is already the system's own combination of
    // these flags.
    EXPECT_EQ(asked[0].flags, static_cast<DWORD>(OFN_HIDEREADONLY | OFN_PATHMUSTEXIST |
                                                 OFN_FILEMUSTEXIST));
    EXPECT_EQ(asked[0].title, u"Select Help File");
    EXPECT_EQ(asked[0].initialFile, u"c:\\old\\help.hlp");
    EXPECT_EQ(asked[0].defaultExtension, u"hlp");
    EXPECT_EQ(asked[0].owner, window);
    // Windows names ignore letter case: the path comes back in lower case.
    EXPECT_EQ(chosen, u"c:\\help\\app.hlp");
}

TEST_F(Win32FileDialogTest, EachFlagOfTheRequestIsTheDialogsFlagOfThatName) {
    const struct {
        int flags;
        DWORD dialogFlags;
    } cases[] = {
        {platform::FileOpenRequest::HideReadOnly, OFN_HIDEREADONLY},
        {platform::FileOpenRequest::PathMustExist, OFN_PATHMUSTEXIST},
        {platform::FileOpenRequest::FileMustExist, OFN_FILEMUSTEXIST},
        {platform::FileOpenRequest::HideReadOnly | platform::FileOpenRequest::FileMustExist,
         OFN_HIDEREADONLY | OFN_FILEMUSTEXIST},
        {0, 0},
    };
    for (const auto& c : cases) {
        platform::FileOpenRequest request = browse(u"");
        request.flags = c.flags;
        asked.clear();
        // `answers` is empty, so each dialog is cancelled at once; only the flags it was asked
        // with matter here.
        EXPECT_EQ(dialog.getOpenFileName(request, {}), std::nullopt);
        ASSERT_EQ(asked.size(), 1U);
        // Equality, not a test for single bits, so a flag added on the way would be noticed. The
        // last case expects none at all.
        EXPECT_EQ(asked[0].flags, c.dialogFlags) << c.flags;
    }
}

TEST_F(Win32FileDialogTest, ACancelledDialogGivesNothing) {
    EXPECT_EQ(dialog.getOpenFileName(browse(u""), {}), std::nullopt);
    // One showing only: a cancelled dialog must not be shown again, unlike the refused name in the
    // next test.
    EXPECT_EQ(asked.size(), 1U);
}

TEST_F(Win32FileDialogTest, AnInitialNameTheDialogRefusesStillLetsTheUserBrowse) {
    // The first showing fails with the error set below, the second returns a path.
    answers = {std::nullopt, u"C:\\Help\\\u00c4pp.hlp"};
    error = FNERR_INVALIDFILENAME;
    // The capital A with diaeresis comes back as the small one, so lower-casing must reach beyond
    // ASCII.
    EXPECT_EQ(dialog.getOpenFileName(browse(u"c:\\bad<name>.hlp"), {}), u"c:\\help\\\u00e4pp.hlp");
    ASSERT_EQ(asked.size(), 2U);
    EXPECT_EQ(asked[0].initialFile, u"c:\\bad<name>.hlp");
    // The second showing starts without a name, since the same one would be refused again. The
    // rest of the request, such as the flags, stays as it was.
    EXPECT_EQ(asked[1].initialFile, u"");
    EXPECT_EQ(asked[1].flags, 6148U);
}

TEST(Win32FileDialogFilterTest, TurnsTheCommonDialogFilterIntoTheSystemsList) {
    struct Case {
        std::u16string filter;
        std::wstring list;
    };
    // The first filter ends in a bar and the second does not, yet both lists must close with
    // exactly two NULs.
    const Case cases[] = {
        {u"All Files (*.*)|*.*|", withNuls(L"All Files (*.*)\0*.*\0\0")},
        {u"Text|*.txt;*.log", withNuls(L"Text\0*.txt;*.log\0\0")},
        {u"", withNuls(L"\0")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::Win32FileDialog::filterOf(c.filter), c.list) << Visible(c.filter);
}

class Win32FileSystemTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.valid());
        ASSERT_TRUE(folder.write(L"App.Hlp", "help"));
        ASSERT_TRUE(folder.write(L"hidden.hlp", "help"));
        ASSERT_TRUE(folder.write(L"system.hlp", "help"));
        ASSERT_TRUE(folder.write(L"readonly.hlp", "help"));
        // The attributes are set after the files are written, since Windows does not let a
        // read-only file be opened for writing.
        SetFileAttributesW(folder.path(L"hidden.hlp").c_str(), FILE_ATTRIBUTE_HIDDEN);
        SetFileAttributesW(folder.path(L"system.hlp").c_str(), FILE_ATTRIBUTE_SYSTEM);
        SetFileAttributesW(folder.path(L"readonly.hlp").c_str(), FILE_ATTRIBUTE_READONLY);
        ASSERT_TRUE(CreateDirectoryW(folder.path(L"Sub").c_str(), nullptr));
    }
    // Runs before the members are destroyed. Windows refuses to delete a read-only file, so the
    // attributes must be back to normal before the folder can be emptied.
    void TearDown() override {
        for (const wchar_t* name : {L"hidden.hlp", L"system.hlp", L"readonly.hlp"})
            SetFileAttributesW(folder.path(name).c_str(), FILE_ATTRIBUTE_NORMAL);
    }

    std::u16string at(const wchar_t* name) { return fromWide(folder.path(name)); }

    win32_test::TempFolder folder;
    platform::Win32FileSystem files;
};

TEST_F(Win32FileSystemTest, ListsOrdinaryFilesInAnyLetterCase) {
    struct Case {
        std::u16string path;
        std::optional<std::u16string> listed;
    };
    // The cases append names directly, so this path has to end in a separator.
    const std::u16string base = fromWide(folder.path(L""));
    std::u16string forward = base;
    std::replace(forward.begin(), forward.end(), u'\\', u'/');
    const Case cases[] = {
        {base + u"App.Hlp", u"App.Hlp"},
        // Windows matches names in any case, and so do the program's checks.
        {base + u"app.hlp", u"app.hlp"},
        {base + u"APP.HLP", u"APP.HLP"},
        {forward + u"app.hlp", u"app.hlp"},
        {base + u"readonly.hlp", u"readonly.hlp"},
        {base + u"hidden.hlp", std::nullopt},
        {base + u"system.hlp", std::nullopt},
        {base + u"Sub", std::nullopt},
        {base + u"Sub\\", std::nullopt},
        {base + u"missing.hlp", std::nullopt},
        {u"", std::nullopt},
        // A drive that is not there, asked quietly.
        {u"B:\\help\\app.hlp", std::nullopt},
        {u"\\\\nohost\\share\\app.hlp", std::nullopt},
    };
    // The name comes back as the path spelled it, not as the disk has it: app.hlp is listed as
    // app.hlp although the file was written as App.Hlp. Read-only files are listed; hidden ones,
    // system ones and folders are not.
    for (const Case& c : cases) EXPECT_EQ(files.listFile(c.path), c.listed) << Visible(c.path);
}

TEST_F(Win32FileSystemTest, GivesTheLastWriteTimeInLocalTime) {
    // The tests run with TZ=UTC, so local time is the time written.
    SYSTEMTIME written{};
    written.wYear = 2024;
    written.wMonth = 2;
    // A leap day, two minutes before midnight: a wrong day count or a small shift forward in time
    // would change the date.
    written.wDay = 29;
    written.wHour = 23;
    written.wMinute = 58;
    written.wSecond = 7;
    FILETIME time{};
    ASSERT_TRUE(SystemTimeToFileTime(&written, &time));
    HANDLE file = CreateFileW(folder.path(L"App.Hlp").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // The two null pointers leave the creation and last access times as they are.
    ASSERT_TRUE(SetFileTime(file, nullptr, nullptr, &time));
    // The handle was opened without sharing, so while it is open nobody else can open the file to
    // read or write it.
    CloseHandle(file);
    EXPECT_EQ(files.lastModified(at(L"app.hlp")), (platform::DateTime{2024, 2, 29, 23, 58, 7}));
    EXPECT_EQ(files.lastModified(at(L"missing.hlp")), std::nullopt);
}

TEST(Win32DesktopTest, WritesDatesInTheUsersLongDateForm) {
    // The tests run in a United States English locale.
    platform::Win32Desktop desktop;
    // The weekday is not among the six numbers, so it has to be worked out from the date. The time
    // of day must not show in the text.
    EXPECT_EQ(desktop.longDate({2026, 3, 3, 13, 14, 15}), u"Tuesday, March 3, 2026");
    EXPECT_EQ(desktop.longDate({1999, 12, 31, 0, 0, 0}), u"Friday, December 31, 1999");
}

TEST(Win32DesktopTest, MeasuresTheScreen) {
    platform::Win32Desktop desktop;
    const platform::Size screen = desktop.screenSize();
    // The size depends on the machine, so the test can ask only that it is positive.
    EXPECT_GT(screen.width, 0);
    EXPECT_GT(screen.height, 0);
}

TEST(Win32AppInfoTest, ReadsTheVersionInformationOfTheRunningProgram) {
    platform::Win32AppInfo info;
    // These values come from the version resource built into the test program, so a change there
    // has to be made here too.
    EXPECT_EQ(info.productName(), u"VB Alertsmith");
    EXPECT_EQ(info.versionMajor(), 2);
    EXPECT_EQ(info.versionMinor(), 3);
    EXPECT_EQ(info.versionRevision(), 1);
    // The empty u"" literal in front joins with the macro's literal and makes the whole a UTF-16
    // string, so the macro must expand to a string literal.
    EXPECT_EQ(info.legalCopyright(), u"" ALERTSMITH_TEST_LEGAL_COPYRIGHT);
}

TEST(Win32AppInfoTest, KnowsWhereTheProgramRunsFrom) {
    platform::Win32AppInfo info;
    const std::u16string folder = info.programFolder();
    const std::u16string executable = info.executablePath();
    ASSERT_FALSE(folder.empty());
    // The folder has no closing separator; the next check, and anyone who builds a path from it,
    // adds one.
    EXPECT_NE(folder.back(), u'\\');
    EXPECT_EQ(executable, folder + u"\\win32_platform_tests.exe") << Visible(executable);
    const DWORD attributes = GetFileAttributesW(toWide(executable).c_str());
    // Must come before the check below: the failure value has all bits set, so it would look like
    // a folder.
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(attributes & FILE_ATTRIBUTE_DIRECTORY, 0U);
}

TEST(Win32AboutTest, TheAboutBoxReadsThisProgramsVersionAndDate) {
    // The About box's first lines from the running program's own version
    // information and its file's date, in the user's (United States) long date.
    platform::Win32AppInfo info;
    platform::Win32FileSystem files;
    platform::Win32Desktop desktop;
    const std::wstring executable = toWide(info.executablePath());
    // The file belongs to the running program, so only its attributes are asked for, and all
    // sharing is allowed so that others can use the file while this handle is open.
    HANDLE file = CreateFileW(executable.c_str(), FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    FILETIME built{};
    // The present time is kept so that it can be put back once the text has been made.
    ASSERT_TRUE(GetFileTime(file, nullptr, nullptr, &built));
    SYSTEMTIME release{};
    release.wYear = 2026;
    release.wMonth = 3;
    release.wDay = 3;
    // Noon in UTC leaves room on both sides: a time zone less than twelve hours away still shows
    // March 3.
    release.wHour = 12;
    FILETIME released{};
    ASSERT_TRUE(SystemTimeToFileTime(&release, &released));
    ASSERT_TRUE(SetFileTime(file, nullptr, nullptr, &released));

    // Must run while the changed time is in place, since the release date in the text is read from
    // the file.
    const std::u16string prompt = presenter::AboutPrompt(info, files, desktop);
    // The build's own time back, so that the build sees its program as it made it.
    SetFileTime(file, nullptr, nullptr, &built);
    CloseHandle(file);
    const std::u16string expected = u"VB Alertsmith Version 2.3 Revision 1\r"
                                    u"Released on Tuesday, March 3, 2026\r\r"
                                    u"" ALERTSMITH_TEST_LEGAL_COPYRIGHT u"\r";
    EXPECT_EQ(prompt.substr(0, expected.size()), expected) << Visible(prompt);
}

}  // namespace
