/*
 * Drives the Qt file dialog that the file-open service shows and checks both its setup and the
 * path it gives back. The service call blocks while the dialog is open, so a ModalAnswer is
 * created before it; its callback notes the dialog's state, then accepts or rejects it. The noted
 * values are compared once the call has returned. The conversion of filter strings is tested
 * alone, without a dialog.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "ModalAnswer.h"
#include "QtText.h"
#include "platform/qt/QtFileDialog.h"

namespace {

using testing_support::ModalAnswer;

// Descriptions and patterns alternate between the bars, and the closing bar adds no further
// filter.
const QString kHelpFilter = QStringLiteral("All Files (*.*)|*.*|Windows Help File (*.hlp)|*.hlp|");

TEST(QtFileDialogFilters, TurnsTheDescriptionPatternListIntoNameFilters) {
    struct Case {
        QString filter;
        QStringList expected;
    };
    // The text is read in pairs: "No pattern||Help|*.hlp|" gives "No pattern" with an empty
    // pattern, which is dropped, then "Help" with *.hlp. "Dangling" has no pattern to pair with
    // and gives nothing. Qt wants the patterns in brackets with blanks between them, so
    // *.txt;*.log becomes (*.txt *.log), and a pattern list already in the description is not
    // repeated.
    const std::vector<Case> cases = {
        {kHelpFilter, {"All Files (*)", "Windows Help File (*.hlp)"}},
        {"Windows Help File (*.hlp)|*.hlp", {"Windows Help File (*.hlp)"}},
        {"Text|*.txt;*.log|", {"Text (*.txt *.log)"}},
        {"Pictures (*.bmp;*.ico)|*.bmp;*.ico|", {"Pictures (*.bmp *.ico)"}},
        {"|*.hlp|", {"(*.hlp)"}},
        {"No pattern||Help|*.hlp|", {"Help (*.hlp)"}},
        {"Dangling", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::QtFileDialog::nameFiltersOf(c.filter), c.expected)
            << c.filter.toStdString();
}

class QtFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // The files stay empty, as the tests look only at names. The differing case of the two
        // help files lets a test see whether a name's case is kept.
        for (const char* name : {"Alpha.HLP", "beta.hlp", "notes.txt", "README"}) {
            QFile file(folder.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    // Filter 2 is the help file entry, counted from 1. The flags 6148 are 4096 + 2048 + 4, parts
    // that FilterIndexAndFlagsChooseTheFilterAndTheMode also tries one by one.
    platform::FileOpenRequest helpRequest(const QString& initial) const {
        return {u"Select Help File", kHelpFilter.toStdU16String(), 2, 6148,
                initial.toStdU16String(), u"hlp"};
    }

    // Finds the field by the object name it has inside Qt's own dialog. The result is null if
    // there is no such child, so callers check it before typing.
    static QLineEdit* nameField(QFileDialog& dialog) {
        return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    }

    // Removed with its files when the fixture is destroyed, so each test starts from a fresh
    // folder.
    QTemporaryDir folder;
    platform::QtFileDialog service;
};

TEST_F(QtFileDialogTest, OpensOnTheInitialFileAndReturnsItsPathWithItsCase) {
    QString title;
    QStringList filters;
    QString selectedFilter;
    QString directory;
    QString typedName;
    // Starts as a mode other than the expected one, so a callback that never ran cannot pass the
    // check.
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    ModalAnswer<QFileDialog> answer([&](QFileDialog& dialog) {
        title = dialog.windowTitle();
        filters = dialog.nameFilters();
        selectedFilter = dialog.selectedNameFilter();
        directory = dialog.directory().absolutePath();
        mode = dialog.fileMode();
        QLineEdit* field = nameField(dialog);
        // The dialog is closed before leaving, or the service call would stay blocked until
        // ModalAnswer's deadline.
        if (field == nullptr) return dialog.reject();
        typedName = field->text();
        // Return in the name field accepts the name already there, so the result comes from the
        // initial file alone.
        QTest::keyClick(field, Qt::Key_Return);
    });
    const auto chosen = service.getOpenFileName(helpRequest(folder.filePath("Alpha.HLP")), {});

    EXPECT_EQ(title, QStringLiteral("Select Help File"));
    EXPECT_EQ(filters, (QStringList{"All Files (*)", "Windows Help File (*.hlp)"}));
    EXPECT_EQ(selectedFilter, QStringLiteral("Windows Help File (*.hlp)"));
    EXPECT_EQ(directory, QDir(folder.path()).absolutePath());
    EXPECT_EQ(typedName, QStringLiteral("Alpha.HLP"));
    EXPECT_EQ(mode, QFileDialog::ExistingFile);
    EXPECT_EQ(chosen, std::optional<std::u16string>(folder.filePath("Alpha.HLP").toStdU16String()));
}

TEST_F(QtFileDialogTest, AFileTypedByTheUserIsReturned) {
    struct Case {
        QString typed;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"beta.hlp", "beta.hlp"},
        {"beta", "beta.hlp"},  // the default extension completes a bare name
    };
    for (const Case& c : cases) {
        // Made anew for each case, since a ModalAnswer serves one window and stops looking once it
        // has found it.
        ModalAnswer<QFileDialog> answer([&](QFileDialog& dialog) {
            QLineEdit* field = nameField(dialog);
            if (field == nullptr) return dialog.reject();
            // With the old text selected, the first key typed replaces it.
            field->selectAll();
            QTest::keyClicks(field, c.typed);
            QTest::keyClick(field, Qt::Key_Return);
            if (dialog.isVisible()) dialog.reject();  // refused: end the case
        });
        // The slash at the end makes the initial name a folder with no file in it, so the result
        // depends on what is typed.
        const auto chosen = service.getOpenFileName(helpRequest(folder.path() + "/"), {});
        EXPECT_EQ(chosen, std::optional<std::u16string>(folder.filePath(c.expected).toStdU16String()))
            << c.typed.toStdString();
    }
}

TEST_F(QtFileDialogTest, CancelGivesNothing) {
    for (const bool byKey : {true, false}) {
        ModalAnswer<QFileDialog> answer([&](QFileDialog& dialog) {
            if (byKey) {
                QTest::keyClick(&dialog, Qt::Key_Escape);
                return;
            }
            // The button is looked up by its caption, without the & that marks the access key.
            for (QPushButton* button : dialog.findChildren<QPushButton*>())
                if (button->text().remove('&') == QStringLiteral("Cancel")) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    return;
                }
            // Rejecting first lets the blocked call return; the failure is then reported for the
            // missing button.
            dialog.reject();
            ADD_FAILURE() << "no Cancel button";
        });
        EXPECT_EQ(service.getOpenFileName(helpRequest(folder.filePath("Alpha.HLP")), {}),
                  std::nullopt)
            << (byKey ? "Esc" : "Cancel");
    }
}

TEST_F(QtFileDialogTest, FilterIndexAndFlagsChooseTheFilterAndTheMode) {
    struct Case {
        int filterIndex;
        int flags;
        QString selected;
        QFileDialog::FileMode mode;
    };
    // The index counts from 1, and both 0 and 3, outside the two filters, fall back to the first.
    // Either 4096 or 2048 alone is enough for ExistingFile; with 4 or no flags a name that does
    // not exist is allowed.
    const std::vector<Case> cases = {
        {1, 6148, "All Files (*)", QFileDialog::ExistingFile},
        {2, 4096, "Windows Help File (*.hlp)", QFileDialog::ExistingFile},
        {2, 2048, "Windows Help File (*.hlp)", QFileDialog::ExistingFile},
        {2, 4, "Windows Help File (*.hlp)", QFileDialog::AnyFile},
        {0, 0, "All Files (*)", QFileDialog::AnyFile},
        {3, 6148, "All Files (*)", QFileDialog::ExistingFile},
    };
    for (const Case& c : cases) {
        QString selected;
        QString comboText;
        // No case expects Directory, so it shows up if the callback did not run.
        QFileDialog::FileMode mode = QFileDialog::Directory;
        ModalAnswer<QFileDialog> answer([&](QFileDialog& dialog) {
            selected = dialog.selectedNameFilter();
            // The list the user sees is checked beside the dialog's own property, as both must
            // name the same filter. If the list is not found, comboText stays empty and the
            // comparison fails.
            if (auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
                comboText = combo->currentText();
            mode = dialog.fileMode();
            dialog.reject();
        });
        platform::FileOpenRequest request = helpRequest(QString());
        request.filterIndex = c.filterIndex;
        request.flags = c.flags;
        (void)service.getOpenFileName(request, {});
        EXPECT_EQ(selected, c.selected) << c.filterIndex;
        EXPECT_EQ(comboText, c.selected) << c.filterIndex;
        EXPECT_EQ(mode, c.mode) << c.flags;
    }
}

// The path is turned from /folder/beta.hlp into \folder\beta.hlp before the call. On a system
// where a backslash is an ordinary character, it would count as one long file name unless the
// service converts it, and neither the directory nor the typed name would match.
TEST_F(QtFileDialogTest, BackslashesInTheInitialFileNameAreSeparators) {
    QString directory;
    QString typedName;
    ModalAnswer<QFileDialog> answer([&](QFileDialog& dialog) {
        directory = dialog.directory().absolutePath();
        if (QLineEdit* field = nameField(dialog)) typedName = field->text();
        dialog.reject();
    });
    (void)service.getOpenFileName(
        helpRequest(QString(folder.filePath("beta.hlp")).replace('/', '\\')), {});
    EXPECT_EQ(directory, QDir(folder.path()).absolutePath());
    EXPECT_EQ(typedName, QStringLiteral("beta.hlp"));
}

}  // namespace
