/*
 * Calls the shell's exit, about, bug report and help commands and compares the recorded message
 * boxes and help requests with the exact texts, styles and paths expected. The fixture describes a
 * program folder and a dated executable through fakes, then loads the shell, so each test only has
 * to call a command and read the records. Some tests change the fakes between calls to show when a
 * value is read.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "FakeServices.h"
#include "app/Contact.h"
#include "app/ShellCommands.h"
#include "app/modMain.h"

namespace {

using platform::HelpCommand;

// The members build on one another in order: the services come from the fakes, and the shell from
// the services.
class ShellCommandsTest : public ::testing::Test {
protected:
    ShellCommandsTest() {
        // The release date is written in the user's long date form; pin the user.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        fakes.appInfo.folder = QStringLiteral("/opt/alertsmith/bin");
        fakes.appInfo.executable = QStringLiteral("/opt/alertsmith/bin/alertsmith");
        // The time is thirty seconds before midnight, so any shift forward would turn the expected
        // March 3 into March 4.
        fakes.files.addFile(fakes.appInfo.executable, QStringLiteral("alertsmith"),
                            QDateTime(QDate(2026, 3, 3), QTime(23, 59, 30)));
        // Loading comes last because the shell was constructed before the folder and the file
        // above were filled in.
        shell.Load();
    }
    // The default locale belongs to the whole process. It goes back to the C locale, not to
    // whatever was set before the fixture.
    ~ShellCommandsTest() override { QLocale::setDefault(QLocale::c()); }

    fakes::FakeServices fakes;
    platform::Services services = fakes.services();
    app::ShellCommands shell{services};
};

TEST_F(ShellCommandsTest, ExitAsksAndOnlyOkEnds) {
    const struct {
        int answer;
        bool ends;
    } cases[] = {{platform::vbOK, true}, {platform::vbCancel, false}};
    // Both answers share one fixture, so the recorded calls are cleared and the answers replaced
    // in each round. The count is then 1 each time and entry 0 belongs to the current answer.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        fakes.messageBox.calls.clear();
        fakes.messageBox.answers = {c.answer};
        EXPECT_EQ(shell.confirmExit(), c.ends);
        // This has to be fatal, since the next lines index the first call.
        ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
        EXPECT_EQ(fakes.messageBox.calls[0].prompt, QStringLiteral("Exit this program?"));
        EXPECT_EQ(fakes.messageBox.calls[0].style, 33);
        EXPECT_EQ(fakes.messageBox.calls[0].title, QStringLiteral("Exit Program"));
    }
}

TEST_F(ShellCommandsTest, AboutShowsItsTenLines) {
    shell.about();

    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    const auto& box = fakes.messageBox.calls[0];
    // Lines are separated by a lone carriage return, nine of them for ten lines. The blank lines
    // and the three spaces after the mail address are part of the compared text.
    const QString expected = QStringLiteral(
                                 "VB Alertsmith Version 2.3 Revision 1\r"
                                 "Released on Tuesday, March 3, 2026\r"
                                 "\r"
                                 "Copyright (C) 2026 The Alertsmith developers\r"
                                 "\r"
                                 "Based on idea from Morwick\r"
                                 "\r"
                                 "\r"
                                 "If you like the program, just e-mail to ") +
                             app::kContactEmail +
                             QStringLiteral(
                                 "   \r"
                                 "All comments and suggestions are welcomed");
    EXPECT_EQ(box.prompt, expected);
    EXPECT_EQ(box.style, 64);
    EXPECT_EQ(box.title, QStringLiteral("About..."));
    EXPECT_FALSE(box.prompt.endsWith(QLatin1Char('\r')));
}

TEST_F(ShellCommandsTest, AboutWritesTheVersionNumbersNotAVersionText) {
    // The numbers are written as they are: a minor of 0 is kept, giving "10.0", and a revision of
    // -1 keeps its sign.
    fakes.appInfo.product = QStringLiteral("Product");
    fakes.appInfo.major = 10;
    fakes.appInfo.minor = 0;
    fakes.appInfo.revision = -1;
    shell.about();
    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    EXPECT_TRUE(fakes.messageBox.calls[0].prompt.startsWith(
        QStringLiteral("Product Version 10.0 Revision -1\r")));
}

TEST_F(ShellCommandsTest, AboutReadsTheRunningExecutablesDateAtEachOpening) {
    // The executable has no ".exe" here; only the running file itself has a date.
    shell.about();
    // Adding the same path again gives the executable a new date. The shell is not loaded again,
    // so the second box can only show 2027 if the date is read on each call.
    fakes.files.addFile(fakes.appInfo.executable, QStringLiteral("alertsmith"),
                        QDateTime(QDate(2027, 1, 15), QTime(8, 0)));
    shell.about();

    ASSERT_EQ(fakes.messageBox.calls.size(), 2u);
    // Index 1 is the second line of the box, the one with the release date.
    EXPECT_EQ(fakes.messageBox.calls[0].prompt.split(QLatin1Char('\r')).at(1),
              QStringLiteral("Released on Tuesday, March 3, 2026"));
    EXPECT_EQ(fakes.messageBox.calls[1].prompt.split(QLatin1Char('\r')).at(1),
              QStringLiteral("Released on Friday, January 15, 2027"));
}

TEST_F(ShellCommandsTest, AboutWithoutTheExecutablesDateReportsTheFailureInstead) {
    // With no file times left the date cannot be read. Exactly one box is then expected, the error
    // report with number 53, and no About box before or after it.
    fakes.files.times.clear();
    shell.about();
    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    EXPECT_EQ(fakes.messageBox.calls[0].title, QStringLiteral("Error Message"));
    EXPECT_TRUE(fakes.messageBox.calls[0].prompt.endsWith(
        QStringLiteral("\rError message: \rFile not found(53)")));
    // The failure is only reported; the program is not ended by it.
    EXPECT_TRUE(fakes.desktop.endCodes.empty());
}

TEST_F(ShellCommandsTest, BugReportShowsItsSevenLines) {
    shell.bugReport();

    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    const auto& box = fakes.messageBox.calls[0];
    // Seven lines joined by six carriage returns, again with none at the end.
    EXPECT_EQ(box.prompt, QStringLiteral("Please report any bug you encountered to me\r"
                                         "by e-mailing to ") +
                              app::kContactEmail +
                              QStringLiteral("\r"
                                             "\r"
                                             "Thank you for your support!\r"
                                             "\r"
                                             "Kestrane\r"
                                             "Program Author"));
    EXPECT_EQ(box.style, 64);
    EXPECT_EQ(box.title, QStringLiteral("Bug Report"));
}

TEST_F(ShellCommandsTest, HelpRequestsOpenTheApplicationHelpFile) {
    fakes.files.addFile(QStringLiteral("/opt/alertsmith/bin/alertsmith.hlp"),
                        QStringLiteral("alertsmith.hlp"));
    // The fixture loaded the shell before the help file existed, so loading is repeated to let a
    // path settled at that time take the file into account.
    shell.Load();

    shell.helpTopic(9);
    shell.helpContents();
    shell.helpTopic(11);
    shell.helpTopic(4);

    // The requests must arrive in the order of the calls above. The 0 beside Contents only fills
    // the pair; the loop compares the number for Context requests alone.
    const std::vector<std::pair<HelpCommand, std::int32_t>> expected = {{HelpCommand::Context, 9},
                                                                        {HelpCommand::Contents, 0},
                                                                        {HelpCommand::Context, 11},
                                                                        {HelpCommand::Context, 4}};
    ASSERT_EQ(fakes.help.calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fakes.help.calls[i].helpFile,
                  QStringLiteral("/opt/alertsmith/bin/alertsmith.hlp"));
        EXPECT_EQ(fakes.help.calls[i].command, expected[i].first);
        if (expected[i].first == HelpCommand::Context) {
            EXPECT_EQ(fakes.help.calls[i].context, expected[i].second);
        }
    }
    // An error report would show up here, so this confirms that no command failed on the way.
    EXPECT_TRUE(fakes.messageBox.calls.empty());
}

TEST_F(ShellCommandsTest, TheHelpFileIsFoundBesideTheProgramOrWhereItIsInstalled) {
    const QString beside = QStringLiteral("/opt/alertsmith/bin/alertsmith.hlp");
    // Seen from the program folder /opt/alertsmith/bin, this is one level up and then down into
    // share/alertsmith.
    const QString installed = QStringLiteral("/opt/alertsmith/share/alertsmith/alertsmith.hlp");
    // The file beside the program wins when both exist. When neither does, the path beside the
    // program is still passed on, so the help viewer is the one to deal with the missing file.
    const struct {
        const char* name;
        std::vector<QString> present;
        QString opened;
    } cases[] = {
        {"beside the program", {beside, installed}, beside},
        {"installed", {installed}, installed},
        {"nowhere: the path beside the program, unchecked", {}, beside},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own fakes, because a file added for one case would otherwise still be
        // present in the next.
        fakes::FakeServices own;
        own.appInfo.folder = QStringLiteral("/opt/alertsmith/bin");
        for (const auto& path : c.present)
            own.files.addFile(path, QStringLiteral("alertsmith.hlp"));
        app::ShellCommands commands(own.services());
        // The files are added before loading, so the search can find them whether it happens here
        // or when help is requested.
        commands.Load();
        commands.helpContents();
        ASSERT_EQ(own.help.calls.size(), 1u);
        EXPECT_EQ(own.help.calls[0].helpFile, c.opened);
    }
}

}  // namespace
