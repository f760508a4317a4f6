/*
 * Checks the window's exit question, its About and bug report boxes and its help requests, with
 * fakes in place of the desktop's services. The fixture sets the program's folder and executable,
 * gives that executable a file date and loads the commands. A test then changes the fakes where it
 * needs to, calls a command and reads what reached the message box or the help service. The
 * fixture's fakes last for one whole test, so a test that loops over cases either clears the
 * recorded calls or builds fakes of its own.
 */
#include <gtest/gtest.h>

#include "FakeServices.h"
#include "TextLines.h"
#include "presenter/Contact.h"
#include "presenter/ShellCommands.h"

namespace {

using platform::HelpCommand;

class ShellCommandsTest : public ::testing::Test {
protected:
    ShellCommandsTest() {
        // The release date is written in the user's long date form, which the
        // fake desktop gives as a user in the United States has it.
        fakes.appInfo.folder = u"/opt/alertsmith/bin";
        fakes.appInfo.executable = u"/opt/alertsmith/bin/alertsmith";
        // Half a minute before midnight: About must still say March 3, so a date rounded up to the
        // next day would be noticed.
        fakes.files.addFile(fakes.appInfo.executable, u"alertsmith",
                            platform::DateTime{2026, 3, 3, 23, 59, 30});
        shell.Load();
    }

    // Members are initialised in this order: services is made from fakes and shell from services,
    // so moving one up would use a member that is not built yet.
    fakes::FakeServices fakes;
    platform::Services services = fakes.services();
    presenter::ShellCommands shell{services};
};

TEST_F(ShellCommandsTest, ExitAsksAndOnlyOkEnds) {
    const struct {
        int answer;
        bool ends;
    } cases[] = {{platform::vbOK, true}, {platform::vbCancel, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // The fakes outlast each pass of the loop; without clearing, the second pass would find
        // two boxes and fail the count below.
        fakes.messageBox.calls.clear();
        fakes.messageBox.answers = {c.answer};
        EXPECT_EQ(shell.confirmExit(), c.ends);
        ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
        EXPECT_EQ(fakes.messageBox.calls[0].prompt, u"Exit this program?");
        EXPECT_EQ(fakes.messageBox.calls[0].style, 33);
        EXPECT_EQ(fakes.messageBox.calls[0].title, u"Exit Program");
    }
}

TEST_F(ShellCommandsTest, AboutShowsItsTenLines) {
    shell.about();

    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    const auto& box = fakes.messageBox.calls[0];
    // Four of the ten lines are empty, hence the separators in a row. The three blanks after the
    // address belong to the text.
    const std::u16string expected =
        u"VB Alertsmith Version 2.3 Revision 1\r"
        u"Released on Tuesday, March 3, 2026\r"
        u"\r"
        u"Copyright (C) 2026 The Alertsmith developers\r"
        u"\r"
        u"Based on idea from Morwick\r"
        u"\r"
        u"\r"
        u"If you like the program, just e-mail to " +
        std::u16string(presenter::kContactEmail) +
        u"   \r"
        u"All comments and suggestions are welcomed";
    EXPECT_EQ(box.prompt, expected);
    EXPECT_EQ(box.style, 64);
    EXPECT_EQ(box.title, u"About...");
    EXPECT_NE(box.prompt.back(), u'\r');
}

// The numbers are written as they stand: 10, 0 and -1 give "Version 10.0 Revision -1", so neither
// a zero nor a negative number is dropped.
TEST_F(ShellCommandsTest, AboutWritesTheVersionNumbersNotAVersionText) {
    fakes.appInfo.product = u"Product";
    fakes.appInfo.major = 10;
    fakes.appInfo.minor = 0;
    fakes.appInfo.revision = -1;
    shell.about();
    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    EXPECT_TRUE(
        fakes.messageBox.calls[0].prompt.starts_with(u"Product Version 10.0 Revision -1\r"));
}

TEST_F(ShellCommandsTest, AboutReadsTheRunningExecutablesDateAtEachOpening) {
    // The executable has no ".exe" here; only the running file itself has a date.
    shell.about();
    // Adding the same path again gives the file a new date while the shell stays loaded. A date
    // kept from Load or from the first box would still read March 3 in the second.
    fakes.files.addFile(fakes.appInfo.executable, u"alertsmith",
                        platform::DateTime{2027, 1, 15, 8, 0, 0});
    shell.about();

    ASSERT_EQ(fakes.messageBox.calls.size(), 2u);
    EXPECT_EQ(LinesOf(fakes.messageBox.calls[0].prompt).at(1),
              u"Released on Tuesday, March 3, 2026");
    EXPECT_EQ(LinesOf(fakes.messageBox.calls[1].prompt).at(1),
              u"Released on Friday, January 15, 2027");
}

TEST_F(ShellCommandsTest, AboutWithoutTheExecutablesDateReportsTheFailureInstead) {
    // With no file times left the date cannot be had. The command reports that in a box of its own
    // and returns, so the About text is not shown half filled.
    fakes.files.times.clear();
    shell.about();
    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    EXPECT_EQ(fakes.messageBox.calls[0].title, u"Error Message");
    EXPECT_TRUE(
        fakes.messageBox.calls[0].prompt.ends_with(u"\rError message: \rFile not found(53)"));
    // Unlike a failure during start-up, this one leaves the program running.
    EXPECT_TRUE(fakes.desktop.endCodes.empty());
}

TEST_F(ShellCommandsTest, BugReportShowsItsSevenLines) {
    shell.bugReport();

    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    const auto& box = fakes.messageBox.calls[0];
    EXPECT_EQ(box.prompt,
              u"Please report any bug you encountered to me\r"
              u"by e-mailing to " +
                  std::u16string(presenter::kContactEmail) +
                  u"\r"
                  u"\r"
                  u"Thank you for your support!\r"
                  u"\r"
                  u"Kestrane\r"
                  u"Program Author");
    EXPECT_EQ(box.style, 64);
    EXPECT_EQ(box.title, u"Bug Report");
}

TEST_F(ShellCommandsTest, HelpRequestsOpenTheApplicationHelpFile) {
    fakes.files.addFile(u"/opt/alertsmith/bin/alertsmith.hlp", u"alertsmith.hlp");
    // The fixture's constructor loaded the shell before the help file was added, so it is loaded
    // again with the file in place.
    shell.Load();

    shell.helpTopic(9);
    shell.helpContents();
    shell.helpTopic(11);
    shell.helpTopic(4);

    // The 0 beside Contents only fills the pair: the loop compares the context for Context
    // requests alone.
    const std::vector<std::pair<HelpCommand, std::int32_t>> expected = {{HelpCommand::Context, 9},
                                                                        {HelpCommand::Contents, 0},
                                                                        {HelpCommand::Context, 11},
                                                                        {HelpCommand::Context, 4}};
    ASSERT_EQ(fakes.help.calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fakes.help.calls[i].helpFile, u"/opt/alertsmith/bin/alertsmith.hlp");
        EXPECT_EQ(fakes.help.calls[i].command, expected[i].first);
        if (expected[i].first == HelpCommand::Context) {
            EXPECT_EQ(fakes.help.calls[i].context, expected[i].second);
        }
    }
    EXPECT_TRUE(fakes.messageBox.calls.empty());
}

// When both places hold the file, the one beside the program wins. When neither does, the help
// service still gets the path beside the program, and the request is not dropped.
TEST_F(ShellCommandsTest, TheHelpFileIsFoundBesideTheProgramOrWhereItIsInstalled) {
    const std::u16string beside = u"/opt/alertsmith/bin/alertsmith.hlp";
    const std::u16string installed = u"/opt/alertsmith/share/alertsmith/alertsmith.hlp";
    const struct {
        const char* name;
        std::vector<std::u16string> present;
        std::u16string opened;
    } cases[] = {
        {"beside the program", {beside, installed}, beside},
        {"installed", {installed}, installed},
        {"nowhere: the path beside the program, unchecked", {}, beside},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh fakes keep the files of one case out of the next, where they would change which
        // path wins.
        fakes::FakeServices own;
        own.appInfo.folder = u"/opt/alertsmith/bin";
        for (const auto& path : c.present) own.files.addFile(path, u"alertsmith.hlp");
        presenter::ShellCommands commands(own.services());
        commands.Load();
        commands.helpContents();
        ASSERT_EQ(own.help.calls.size(), 1u);
        EXPECT_EQ(own.help.calls[0].helpFile, c.opened);
    }
}

TEST_F(ShellCommandsTest, TheHelpFileOfAWindowsFolderIsJoinedWithABackslash) {
    // The bare drive must give "C:\alertsmith.hlp": the backslash is added even though the folder
    // itself contains none.
    for (const std::u16string folder : {u"C:\\Program Files\\VB Alertsmith", u"C:"}) {
        fakes::FakeServices own;
        own.appInfo.folder = folder;
        const std::u16string beside = folder + u"\\alertsmith.hlp";
        own.files.addFile(beside, u"alertsmith.hlp");
        presenter::ShellCommands commands(own.services());
        commands.Load();
        commands.helpTopic(11);
        ASSERT_EQ(own.help.calls.size(), 1u);
        EXPECT_EQ(own.help.calls[0].helpFile, beside);
    }
}

}  // namespace
