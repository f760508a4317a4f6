// Help in the user's browser: which file the shell is asked to open, and
// what the pages handed to the browser hold; help in HTML Help and WinHelp:
// what they are asked for (Wine's HTML Help window shows no page here, so the
// call is what the test can judge).

#include <gtest/gtest.h>

#include <windows.h>

#include <htmlhelp.h>

#include <regex>
#include <utility>

#include "FakeServices.h"
#include "Win32TempFolder.h"
#include "codegen/TestText.h"
#include "platform/win32/Win32HelpViewer.h"
#include "platform/win32/Win32Text.h"

namespace {

using codegen_test::Visible;
using platform::HelpCommand;
using platform::win32::fromWide;

// Drives Win32HelpViewer::showHelp with files written to a temporary folder and checks where each
// request ends up: with the shell's opener, HTML Help, WinHelp or a message box. The fixture plugs
// recording lambdas into the viewer, so a test sets the flags that script their answers, calls
// showHelp, and then reads `opened`, `helpCalls` and `messageBox.calls`. Those three lists keep
// growing through a test, so a test that asks several times either clears them or expects the
// whole sequence. The last tests use real processes and run a message loop, because a launcher's
// failure is reported after showHelp has returned.
const char kHelpPage[] =
    "<!DOCTYPE html>\n<html><head><title>Help</title></head><body>\n"
    "<h1><a name=\"contents\">Contents</a></h1>\n"
    "<h2><a name=\"context-4\">Commands</a></h2>\n"
    "<h2 id='context-11'>Author</h2>\n"
    "</body></html>\n";

class Win32HelpViewerTest : public testing::Test {
protected:
    // A fatal assertion that fails here keeps the test body from running, so the tests can rely on
    // the folder and the help file.
    void SetUp() override {
        ASSERT_TRUE(temp.valid());
        ASSERT_TRUE(CreateDirectoryW(temp.path(L"pages").c_str(), nullptr));
        // The name ends in .hlp but the content is HTML, so the tests that use this file also show
        // that such a name alone does not send it to WinHelp.
        ASSERT_TRUE(temp.write(L"alertsmith.hlp", kHelpPage));
        viewer.setPageFolder(temp.path(L"pages"));
        // The viewer gets a pointer to a fixture member. `messageBox` is declared before `viewer`,
        // so it is destroyed after it and the pointer stays good for the viewer's whole life.
        viewer.setMessageBox(&messageBox);
    }

    std::u16string helpFile() const { return fromWide(temp.path(L"alertsmith.hlp")); }

    // The page a redirect page sends the browser to.
    static std::string redirectTarget(const std::string& page) {
        std::smatch match;
        // The group takes everything up to the closing quote: content="0; url=a.html#context-4"
        // gives a.html#context-4. A page without such a tag gives an empty string, which the
        // caller has to check for.
        const std::regex refresh("http-equiv=\"refresh\" content=\"0; url=([^\"]*)\"");
        return std::regex_search(page, match, refresh) ? match[1].str() : std::string();
    }

    // One request to HTML Help or WinHelp.
    struct HelpCall {
        std::wstring viewer;  // L"HtmlHelpW" or L"WinHelpW"
        HWND caller;
        std::wstring file;
        UINT command;
        // The context number for a request by context, and 0 for the contents.
        ULONG_PTR data;
        // Compares all five members, so comparing two vectors of calls checks their number and
        // order as well as what each one asked.
        bool operator==(const HelpCall&) const = default;
    };
    // GoogleTest finds this by argument-dependent lookup: HelpCall is nested in the fixture, so
    // the fixture's friends are considered too. Without it a failed comparison could not show the
    // calls in readable form.
    friend void PrintTo(const HelpCall& c, std::ostream* os) {
        *os << Visible(fromWide(c.viewer)) << '(' << c.caller << ", " << Visible(fromWide(c.file))
            << ", " << c.command << ", " << c.data << ')';
    }

    win32_test::TempFolder temp;
    fakes::FakeMessageBoxService messageBox;
    // The paths the opener was given, oldest first, recorded even when `opens` makes it report
    // failure.
    std::vector<std::wstring> opened;
    bool opens = true;
    // The process the next open hands over, as the shell does.
    HANDLE launcher = nullptr;
    // Both help programs write to this one list, so a test sees the order of the calls and also
    // that the other program was not asked.
    std::vector<HelpCall> helpCalls;
    // What HTML Help answers, by command: whether it opened its window.
    bool htmlHelpOpensTopic = true;
    // Answers any HTML Help command other than HH_HELP_CONTEXT. Being separate from the flag
    // above, it lets a test fail the topic and still have the contents open.
    bool htmlHelpOpensContents = true;
    bool winHelpOpens = true;
    // Declared last because its callbacks use the members above: members are destroyed in reverse
    // order, so the viewer goes first while the lists and flags still exist.
    platform::Win32HelpViewer viewer{
        [this](const std::wstring& file, HWND) {
            opened.push_back(file);
            // The exchange gives the handle away once and leaves null behind, so a second open in
            // the same test cannot hand over the same process again.
            return platform::Win32HelpViewer::Opened{opens, std::exchange(launcher, nullptr)};
        },
        {[this](HWND caller, const std::wstring& file, UINT command, DWORD_PTR data) {
             helpCalls.push_back({L"HtmlHelpW", caller, file, command, data});
             return command == HH_HELP_CONTEXT ? htmlHelpOpensTopic : htmlHelpOpensContents;
         },
         [this](HWND caller, const std::wstring& file, UINT command, ULONG_PTR data) {
             helpCalls.push_back({L"WinHelpW", caller, file, command, data});
             return winHelpOpens;
         }}};
};

TEST_F(Win32HelpViewerTest, ContentsOpenACopyOfTheHelpFileAsAWebPage) {
    viewer.showHelp(helpFile(), HelpCommand::Contents, 0, {});
    ASSERT_EQ(opened.size(), 1U);
    const std::wstring& page = opened[0];
    // The separator is part of the prefix, so a file beside the folder whose name merely begins
    // with "pages" would not pass.
    EXPECT_EQ(page.substr(0, temp.path(L"pages\\").size()), temp.path(L"pages\\"));
    EXPECT_EQ(page.substr(page.size() - 5), L".html") << Visible(fromWide(page));
    EXPECT_EQ(win32_test::TempFolder::read(page), kHelpPage);
    EXPECT_TRUE(messageBox.calls.empty());
}

TEST_F(Win32HelpViewerTest, ATopicOpensAPageThatSendsTheBrowserToItsAnchor) {
    // The page marks the two topics differently: 4 by the name of an <a> element, 11 by the id of
    // a heading, in single quotes. Both forms must be found.
    for (const std::int32_t context : {4, 11}) {
        // Makes opened[0] the page of this round and not that of the round before.
        opened.clear();
        viewer.showHelp(helpFile(), HelpCommand::Context, context, {});
        ASSERT_EQ(opened.size(), 1U);
        const std::string page = win32_test::TempFolder::read(opened[0]);
        const std::string target = redirectTarget(page);
        ASSERT_FALSE(target.empty()) << page;
        // The target is the copy beside the page, at the topic's anchor; the
        // same link is on the page for a browser that does not follow.
        const std::string anchor = "#context-" + std::to_string(context);
        // Guards the subtractions below: sizes are unsigned, so a target shorter than the anchor
        // would wrap to a huge position and substr would throw. Strictly greater also means that a
        // file name stands before the anchor.
        ASSERT_GT(target.size(), anchor.size());
        EXPECT_EQ(target.substr(target.size() - anchor.size()), anchor);
        EXPECT_NE(page.find("<a href=\"" + target + "\">"), std::string::npos);
        // For context 4 the anchor has 10 characters, so a.html#context-4 leaves a.html.
        const std::string copyName = target.substr(0, target.size() - anchor.size());
        // Without a slash the link is relative, so the browser looks for the copy in the redirect
        // page's own folder.
        EXPECT_EQ(copyName.find('/'), std::string::npos);
        const std::wstring copy =
            temp.path(L"pages\\") + std::wstring(copyName.begin(), copyName.end());
        EXPECT_EQ(win32_test::TempFolder::read(copy), kHelpPage);
    }
    EXPECT_TRUE(messageBox.calls.empty());
}

TEST_F(Win32HelpViewerTest, AContextWithoutATopicShowsTheContentsAndSaysSo) {
    // The help page has topics for 4 and 11 only. The copy itself is opened this time, not a
    // redirect page, since there is no anchor to send the browser to.
    viewer.showHelp(helpFile(), HelpCommand::Context, 5, {});
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(win32_test::TempFolder::read(opened[0]), kHelpPage);
    ASSERT_EQ(messageBox.calls.size(), 1U);
    EXPECT_EQ(messageBox.calls[0].prompt, u"The help file \"" + helpFile() +
                                              u"\" has no topic for the help context 5.\r"
                                              u"Its contents are shown instead.");
    // 48 is MB_ICONEXCLAMATION with a lone OK button.
    EXPECT_EQ(messageBox.calls[0].style, 48);
    EXPECT_EQ(messageBox.calls[0].title, u"Help");
}

TEST_F(Win32HelpViewerTest, AFileThatCannotBeShownGetsAMessageNamingIt) {
    ASSERT_TRUE(temp.write(L"setup.exe", "MZ\x90"));
    // The content is plain text, so only the name can mark this file as a script, and its
    // upper-case extension must count as well.
    ASSERT_TRUE(temp.write(L"Tool.VBS", "MsgBox 1"));
    struct Case {
        std::u16string file;
        std::u16string reason;
    };
    const Case cases[] = {
        {fromWide(temp.path(L"missing.hlp")), u"The file does not exist."},
        {u"", u"The file does not exist."},
        {fromWide(temp.path(L"pages")), u"It is a folder, not a file."},
        // A program or a script named as the help file is never started.
        {fromWide(temp.path(L"setup.exe")), u"It is a program or a script, not a help file."},
        {fromWide(temp.path(L"Tool.VBS")), u"It is a program or a script, not a help file."},
    };
    for (const Case& c : cases) {
        messageBox.calls.clear();
        // The context is asked for but appears in none of the expected messages: a file that
        // cannot be shown is reported before its topics matter.
        viewer.showHelp(c.file, HelpCommand::Context, 7, {});
        ASSERT_EQ(messageBox.calls.size(), 1U) << Visible(c.file);
        EXPECT_EQ(messageBox.calls[0].prompt,
                  u"Cannot show the help file \"" + c.file + u"\".\r" + c.reason);
        EXPECT_EQ(messageBox.calls[0].style, 48);
        EXPECT_EQ(messageBox.calls[0].title, u"Help");
    }
    // `opened` is not cleared in the loop, so this covers every case above at once.
    EXPECT_TRUE(opened.empty());
}

TEST_F(Win32HelpViewerTest, AnHtmlHelpFileOpensInHtmlHelpAtTheContext) {
    // Told by its first bytes, whatever its name, and of any size.
    ASSERT_TRUE(temp.write(L"demo.chm", "ITSF\x03\x00\x00\x00"));
    // HTML Help content under a WinHelp name, and just four bytes long.
    ASSERT_TRUE(temp.write(L"Manual.HLP", "ITSF"));
    // Not a real window. The recording callbacks only store the value, and the test checks that
    // the same one arrives.
    const auto owner = reinterpret_cast<HWND>(0x1234);
    for (const wchar_t* name : {L"demo.chm", L"Manual.HLP"}) {
        helpCalls.clear();
        const std::wstring path = temp.path(name);
        viewer.showHelp(fromWide(path), HelpCommand::Context, 12, platform::WindowHandle(owner));
        // Exactly one call: once the topic has opened, the contents are not asked for as well.
        EXPECT_EQ(helpCalls, (std::vector<HelpCall>{{L"HtmlHelpW", owner, path, HH_HELP_CONTEXT, 12}}));
    }
    // The highest context a box takes, and the contents: context 0 and the
    // contents command both open the file at its default topic.
    helpCalls.clear();
    const std::wstring path = temp.path(L"demo.chm");
    viewer.showHelp(fromWide(path), HelpCommand::Context, 32767, {});
    viewer.showHelp(fromWide(path), HelpCommand::Context, 0, {});
    // The 5 must be dropped: the contents command is expected with data 0 below, whatever context
    // comes with it.
    viewer.showHelp(fromWide(path), HelpCommand::Contents, 5, {});
    EXPECT_EQ(helpCalls, (std::vector<HelpCall>{{L"HtmlHelpW", nullptr, path, HH_HELP_CONTEXT, 32767},
                                                {L"HtmlHelpW", nullptr, path, HH_DISPLAY_TOPIC, 0},
                                                {L"HtmlHelpW", nullptr, path, HH_DISPLAY_TOPIC, 0}}));
    EXPECT_TRUE(messageBox.calls.empty());
    EXPECT_TRUE(opened.empty());
}

TEST_F(Win32HelpViewerTest, AContextHtmlHelpHasNoTopicForShowsTheContentsAndSaysSo) {
    ASSERT_TRUE(temp.write(L"demo.chm", "ITSF"));
    const std::wstring path = temp.path(L"demo.chm");
    // Only the topic fails. `htmlHelpOpensContents` is still true, so the second request, for the
    // contents, succeeds.
    htmlHelpOpensTopic = false;
    viewer.showHelp(fromWide(path), HelpCommand::Context, 99, {});
    EXPECT_EQ(helpCalls, (std::vector<HelpCall>{{L"HtmlHelpW", nullptr, path, HH_HELP_CONTEXT, 99},
                                                {L"HtmlHelpW", nullptr, path, HH_DISPLAY_TOPIC, 0}}));
    ASSERT_EQ(messageBox.calls.size(), 1U);
    EXPECT_EQ(messageBox.calls[0].prompt, u"The help file \"" + fromWide(path) +
                                              u"\" has no topic for the help context 99.\r"
                                              u"Its contents are shown instead.");
    EXPECT_EQ(messageBox.calls[0].style, 48);
    EXPECT_EQ(messageBox.calls[0].title, u"Help");

    // A file HTML Help cannot open at all.
    messageBox.calls.clear();
    // The topic flag is still false from above, so now both requests fail. One message is
    // expected, saying that the file cannot be opened; the one about the missing topic must not
    // come as well.
    htmlHelpOpensContents = false;
    viewer.showHelp(fromWide(path), HelpCommand::Context, 99, {});
    ASSERT_EQ(messageBox.calls.size(), 1U);
    EXPECT_EQ(messageBox.calls[0].prompt,
              u"Cannot show the help file \"" + fromWide(path) + u"\".\rHTML Help cannot open it.");
    EXPECT_EQ(messageBox.calls[0].style, 48);
    EXPECT_EQ(messageBox.calls[0].title, u"Help");
    EXPECT_TRUE(opened.empty());
}

TEST_F(Win32HelpViewerTest, AWindowsHelpFileOpensInWinHelpAtTheContext) {
    // The length is given because the bytes hold a NUL, where a string made from the literal alone
    // would end. Four bytes and "rest" make 8.
    ASSERT_TRUE(temp.write(L"old.hlp", std::string("\x3f\x5f\x03\x00rest", 8)));
    const std::wstring path = temp.path(L"old.hlp");
    const auto owner = reinterpret_cast<HWND>(0x5678);
    viewer.showHelp(fromWide(path), HelpCommand::Context, 12, platform::WindowHandle(owner));
    // Context 0 is no topic of its own: as with HTML Help, it must turn into a request for the
    // contents.
    viewer.showHelp(fromWide(path), HelpCommand::Context, 0, platform::WindowHandle(owner));
    viewer.showHelp(fromWide(path), HelpCommand::Contents, 0, {});
    EXPECT_EQ(helpCalls, (std::vector<HelpCall>{{L"WinHelpW", owner, path, HELP_CONTEXT, 12},
                                                {L"WinHelpW", owner, path, HELP_CONTENTS, 0},
                                                {L"WinHelpW", nullptr, path, HELP_CONTENTS, 0}}));
    EXPECT_TRUE(messageBox.calls.empty());

    // Unlike HTML Help, a refused context here leads to the message that the file cannot be
    // opened, not to the one about a missing topic.
    winHelpOpens = false;
    viewer.showHelp(fromWide(path), HelpCommand::Context, 12, {});
    ASSERT_EQ(messageBox.calls.size(), 1U);
    EXPECT_EQ(messageBox.calls[0].prompt,
              u"Cannot show the help file \"" + fromWide(path) + u"\".\rWindows Help cannot open it.");
    EXPECT_TRUE(opened.empty());
}

TEST_F(Win32HelpViewerTest, OtherKindsOfFileOpenInTheProgramWindowsOpensThemWith) {
    // A document, as the user may name for a box; a name of a help viewer's
    // kind with other content is such a file too.
    ASSERT_TRUE(temp.write(L"manual.pdf", "%PDF-1.4"));
    // The extension is HTML Help's but the content is not, so the file must go to the shell, and
    // `helpCalls` stays empty.
    ASSERT_TRUE(temp.write(L"notes.chm", "plain text"));
    for (const wchar_t* name : {L"manual.pdf", L"notes.chm"}) {
        opened.clear();
        viewer.showHelp(fromWide(temp.path(name)), HelpCommand::Context, 7, {});
        ASSERT_EQ(opened.size(), 1U);
        // The file itself is opened, not a copy in the pages folder. The context has nowhere to go
        // with such a file and is dropped without a message.
        EXPECT_EQ(opened[0], temp.path(name));
    }
    EXPECT_TRUE(messageBox.calls.empty());
    EXPECT_TRUE(helpCalls.empty());

    opens = false;
    viewer.showHelp(fromWide(temp.path(L"manual.pdf")), HelpCommand::Context, 7, {});
    ASSERT_EQ(messageBox.calls.size(), 1U);
    EXPECT_EQ(messageBox.calls[0].prompt, u"Cannot show the help file \"" +
                                              fromWide(temp.path(L"manual.pdf")) +
                                              u"\".\rWindows has no program set up to open this "
                                              u"kind of file.");
}

TEST_F(Win32HelpViewerTest, NoBrowserIsReportedWithThePagesFile) {
    opens = false;
    viewer.showHelp(helpFile(), HelpCommand::Contents, 0, {});
    // The opener records the path before it reports failure, so the page's name is known here and
    // can be looked for in the message.
    ASSERT_EQ(opened.size(), 1U);
    ASSERT_EQ(messageBox.calls.size(), 1U);
    EXPECT_EQ(messageBox.calls[0].prompt, u"Cannot show the help file \"" + helpFile() +
                                              u"\".\rNo web browser is set up to show it. "
                                              u"Its page is \"" + fromWide(opened[0]) + u"\".");
    EXPECT_EQ(messageBox.calls[0].style, 48);
    EXPECT_EQ(messageBox.calls[0].title, u"Help");
}

// A process of Wine's own that ends at once with `status`, as a launcher
// that finds no browser does (status 1) or one that hands the page on (0).
HANDLE EndingProcess(int status) {
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    // A full path, so that no search through folders decides which cmd.exe runs.
    const std::wstring program = std::wstring(system) + L"\\cmd.exe";
    // CreateProcessW may write into its command line, so it needs a buffer of its own and not a
    // literal. Status 2 gives "cmd.exe /c exit 2", and the process ends with exit code 2.
    std::wstring commandLine = L"cmd.exe /c exit " + std::to_wstring(status);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process))
        return nullptr;
    // Closing the thread's handle does not stop the thread. The process handle stays open for the
    // caller: through it the exit code can be read even if the process ended long before.
    CloseHandle(process.hThread);
    return process.hProcess;
}

// Runs this thread's messages, as the window's loop does, until `done` or a deadline.
template <typename Done>
bool RunMessagesUntil(Done done) {
    const ULONGLONG deadline = GetTickCount64() + 30000;
    while (!done() && GetTickCount64() < deadline) {
        // Wakes for a message or after 100 ms, so `done` and the deadline are looked at again even
        // when no message comes.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    // Asked once more, so a condition met by the last messages before the deadline still counts as
    // success.
    return done();
}

TEST_F(Win32HelpViewerTest, ALauncherThatFindsNoBrowserIsReportedWhenItEnds) {
    // The shell started a launcher; the window goes on at once, and the
    // message comes when the launcher has ended in failure.
    launcher = EndingProcess(1);
    ASSERT_NE(launcher, nullptr);
    viewer.showHelp(helpFile(), HelpCommand::Context, 4, {});
    ASSERT_EQ(opened.size(), 1U);
    ASSERT_TRUE(RunMessagesUntil([&] { return !messageBox.calls.empty(); }));
    ASSERT_EQ(messageBox.calls.size(), 1U);
    // The same text as when the shell itself fails to open the page. The file it names is the
    // redirect page, since context 4 has a topic.
    EXPECT_EQ(messageBox.calls[0].prompt, u"Cannot show the help file \"" + helpFile() +
                                              u"\".\rNo web browser is set up to show it. "
                                              u"Its page is \"" + fromWide(opened[0]) + u"\".");
    EXPECT_EQ(messageBox.calls[0].title, u"Help");
}

TEST(Win32LaunchWatch, OnlyALauncherThatEndsInFailureWithinTheLimitCounts) {
    // Each callback below adds a different amount, so the sum tells which of them ran: 10 means
    // only the failed launcher's, 11 would mean both.
    int failures = 0;
    platform::Win32LaunchWatch watch(30000);
    HANDLE ended = EndingProcess(0);
    HANDLE failed = EndingProcess(2);
    ASSERT_NE(ended, nullptr);
    ASSERT_NE(failed, nullptr);
    watch.watch(ended, [&] { ++failures; });
    watch.watch(failed, [&] { failures += 10; });
    // At zero neither process is being watched any more, so no callback can still come and change
    // the sum.
    ASSERT_TRUE(RunMessagesUntil([&] { return watch.watching() == 0; }));
    EXPECT_EQ(failures, 10);

    // A program still running when the limit passes took the file.
    platform::Win32LaunchWatch brief(1);
    HANDLE running = nullptr;
    // GetCurrentProcess gives a pseudo-handle; duplicating it makes a real one that can be handed
    // over. The test's own process is sure to be still running when the limit passes.
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(),
                                &running, 0, FALSE, DUPLICATE_SAME_ACCESS));
    brief.watch(running, [&] { failures += 100; });
    ASSERT_TRUE(RunMessagesUntil([&] { return brief.watching() == 0; }));
    // Still 10: had the running program been counted as a failure, the sum would be 110.
    EXPECT_EQ(failures, 10);
}

}  // namespace
