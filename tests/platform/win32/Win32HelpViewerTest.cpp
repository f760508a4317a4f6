// Help in the user's browser: which file the shell is asked to open, and
// what the pages handed to the browser hold.

#include <gtest/gtest.h>

#include <regex>

#include "FakeServices.h"
#include "Win32TempFolder.h"
#include "codegen/TestText.h"
#include "platform/win32/Win32HelpViewer.h"
#include "platform/win32/Win32Text.h"

namespace {

using codegen_test::Visible;
using platform::HelpCommand;
using platform::win32::fromWide;

const char kHelpPage[] =
    "<!DOCTYPE html>\n<html><head><title>Help</title></head><body>\n"
    "<h1><a name=\"contents\">Contents</a></h1>\n"
    "<h2><a name=\"context-4\">Commands</a></h2>\n"
    "<h2 id='context-11'>Author</h2>\n"
    "</body></html>\n";

class Win32HelpViewerTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp.valid());
        ASSERT_TRUE(CreateDirectoryW(temp.path(L"pages").c_str(), nullptr));
        ASSERT_TRUE(temp.write(L"alertsmith.hlp", kHelpPage));
        viewer.setPageFolder(temp.path(L"pages"));
        viewer.setMessageBox(&messageBox);
    }

    std::u16string helpFile() const { return fromWide(temp.path(L"alertsmith.hlp")); }

    // The page a redirect page sends the browser to.
    static std::string redirectTarget(const std::string& page) {
        std::smatch match;
        const std::regex refresh("http-equiv=\"refresh\" content=\"0; url=([^\"]*)\"");
        return std::regex_search(page, match, refresh) ? match[1].str() : std::string();
    }

    win32_test::TempFolder temp;
    fakes::FakeMessageBoxService messageBox;
    std::vector<std::wstring> opened;
    bool opens = true;
    platform::Win32HelpViewer viewer{[this](const std::wstring& file, HWND) {
        opened.push_back(file);
        return opens;
    }};
};

TEST_F(Win32HelpViewerTest, ContentsOpenACopyOfTheHelpFileAsAWebPage) {
    viewer.showHelp(helpFile(), HelpCommand::Contents, 0, {});
    ASSERT_EQ(opened.size(), 1U);
    const std::wstring& page = opened[0];
    EXPECT_EQ(page.substr(0, temp.path(L"pages\\").size()), temp.path(L"pages\\"));
    EXPECT_EQ(page.substr(page.size() - 5), L".html") << Visible(fromWide(page));
    EXPECT_EQ(win32_test::TempFolder::read(page), kHelpPage);
    EXPECT_TRUE(messageBox.calls.empty());
}

TEST_F(Win32HelpViewerTest, ATopicOpensAPageThatSendsTheBrowserToItsAnchor) {
    for (const std::int32_t context : {4, 11}) {
        opened.clear();
        viewer.showHelp(helpFile(), HelpCommand::Context, context, {});
        ASSERT_EQ(opened.size(), 1U);
        const std::string page = win32_test::TempFolder::read(opened[0]);
        const std::string target = redirectTarget(page);
        ASSERT_FALSE(target.empty()) << page;
        // The target is the copy beside the page, at the topic's anchor; the
        // same link is on the page for a browser that does not follow.
        const std::string anchor = "#context-" + std::to_string(context);
        ASSERT_GT(target.size(), anchor.size());
        EXPECT_EQ(target.substr(target.size() - anchor.size()), anchor);
        EXPECT_NE(page.find("<a href=\"" + target + "\">"), std::string::npos);
        const std::string copyName = target.substr(0, target.size() - anchor.size());
        EXPECT_EQ(copyName.find('/'), std::string::npos);
        const std::wstring copy =
            temp.path(L"pages\\") + std::wstring(copyName.begin(), copyName.end());
        EXPECT_EQ(win32_test::TempFolder::read(copy), kHelpPage);
    }
    EXPECT_TRUE(messageBox.calls.empty());
}

TEST_F(Win32HelpViewerTest, AContextWithoutATopicShowsTheContentsAndSaysSo) {
    viewer.showHelp(helpFile(), HelpCommand::Context, 5, {});
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(win32_test::TempFolder::read(opened[0]), kHelpPage);
    ASSERT_EQ(messageBox.calls.size(), 1U);
    EXPECT_EQ(messageBox.calls[0].prompt, u"The help file \"" + helpFile() +
                                              u"\" has no topic for the help context 5.\r"
                                              u"Its contents are shown instead.");
    EXPECT_EQ(messageBox.calls[0].style, 48);
    EXPECT_EQ(messageBox.calls[0].title, u"Help");
}

TEST_F(Win32HelpViewerTest, AFileThatCannotBeShownGetsAMessageNamingIt) {
    ASSERT_TRUE(temp.write(L"setup.exe", "MZ\x90"));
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
        viewer.showHelp(c.file, HelpCommand::Context, 7, {});
        ASSERT_EQ(messageBox.calls.size(), 1U) << Visible(c.file);
        EXPECT_EQ(messageBox.calls[0].prompt,
                  u"Cannot show the help file \"" + c.file + u"\".\r" + c.reason);
        EXPECT_EQ(messageBox.calls[0].style, 48);
        EXPECT_EQ(messageBox.calls[0].title, u"Help");
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(Win32HelpViewerTest, OtherKindsOfFileOpenInTheProgramWindowsOpensThemWith) {
    // A Windows Help file, an HTML Help file and a document, as the user may
    // name for a box.
    ASSERT_TRUE(temp.write(L"old.hlp", std::string("\x3f\x5f\x03\x00rest", 8)));
    ASSERT_TRUE(temp.write(L"new.chm", "ITSF\x03"));
    ASSERT_TRUE(temp.write(L"manual.pdf", "%PDF-1.4"));
    for (const wchar_t* name : {L"old.hlp", L"new.chm", L"manual.pdf"}) {
        opened.clear();
        viewer.showHelp(fromWide(temp.path(name)), HelpCommand::Context, 7, {});
        ASSERT_EQ(opened.size(), 1U);
        EXPECT_EQ(opened[0], temp.path(name));
    }
    EXPECT_TRUE(messageBox.calls.empty());

    opens = false;
    viewer.showHelp(fromWide(temp.path(L"old.hlp")), HelpCommand::Context, 7, {});
    ASSERT_EQ(messageBox.calls.size(), 1U);
    EXPECT_EQ(messageBox.calls[0].prompt, u"Cannot show the help file \"" +
                                              fromWide(temp.path(L"old.hlp")) +
                                              u"\".\rWindows has no program set up to open this "
                                              u"kind of file.");
}

TEST_F(Win32HelpViewerTest, NoBrowserIsReported) {
    opens = false;
    viewer.showHelp(helpFile(), HelpCommand::Contents, 0, {});
    ASSERT_EQ(messageBox.calls.size(), 1U);
    EXPECT_EQ(messageBox.calls[0].prompt, u"Cannot show the help file \"" + helpFile() +
                                              u"\".\rNo web browser is set up to show it.");
}

}  // namespace
