/*
 * Shows real message boxes over a real help viewer and plays the user with a script that runs on a
 * timer. messageBox.show does not return until its box is answered, so each ModalScript is built
 * first and clicks the buttons from within the box's own event loop. The steps store what they saw
 * in locals, which the test checks once show has returned.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <functional>
#include <vector>

#include "FakeServices.h"
#include "TempFolder.h"
#include "QtText.h"
#include "platform/qt/QtHelpViewer.h"
#include "platform/qt/MessageBoxWindow.h"
#include "platform/qt/QtMessageBoxService.h"

// The real message box and the real help viewer together, as the preview's
// Help button uses them.
namespace {

using platform::HelpCommand;

// Matches the whole label, so an access-key ampersand in it would count as a difference. Gives
// null when no button fits.
QAbstractButton* buttonOf(platform::MessageBoxWindow& box, const QString& text) {
    for (QAbstractButton* button : box.buttons())
        if (button->text() == text) return button;
    return nullptr;
}

// Runs `steps` one after another, each once the modal box it expects (a box
// other than the one before) is active; gives up, hiding every box, after a
// bounded wait.
class ModalScript : public QObject {
public:
    using Step = std::function<void(platform::MessageBoxWindow&)>;
    explicit ModalScript(std::vector<Step> steps) : m_steps(std::move(steps)) {
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start(5);
    }
    // Turns true as the last step starts, since poll() advances m_next before it calls the step.
    [[nodiscard]] bool finished() const { return m_next == m_steps.size(); }

private:
    void poll() {
        if (finished()) {
            m_timer.stop();
            return;
        }
        auto* box = qobject_cast<platform::MessageBoxWindow*>(QApplication::activeModalWidget());
        if (box && box->isVisible() && box != m_last) {
            // Both m_last and m_next move on before the step's body runs, so the same box is not
            // handed to the following step on the next tick.
            m_last = box;
            m_steps[m_next++](*box);
            return;
        }
        // One deadline covers the whole script, counted from its construction. Hiding the open
        // boxes afterwards lets the blocked show() return, so a missed step fails the test instead
        // of hanging it.
        if (m_deadline.hasExpired()) {
            m_timer.stop();
            ADD_FAILURE() << "step " << m_next << " found no new box";
            while (QWidget* open = QApplication::activeModalWidget()) open->hide();
        }
    }

    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    // Only the latest box is remembered, so preview, notice, preview counts as three new boxes.
    // QPointer turns null when its box is destroyed, so a later box at the same address is still
    // seen as new.
    QPointer<platform::MessageBoxWindow> m_last;
    QTimer m_timer;
    QDeadlineTimer m_deadline{10000};
};

class PreviewHelpTest : public ::testing::Test {
protected:
    // The box service is built from the viewer, so the viewer can be given its message box only
    // here, once both exist.
    PreviewHelpTest() { viewer.setMessageBox(&messageBox); }
    QString write(const QString& name, const QByteArray& data) { return dir.write(name, data); }
    TempFolder dir;
    platform::QtHelpViewer viewer;
    fakes::FakeClipboard clipboard;
    platform::QtMessageBoxService messageBox{viewer, clipboard};
};

TEST_F(PreviewHelpTest, HelpOpensTheUsersFileAtItsContextOverTheOpenBox) {
    const QString file = write("app.hlp",
                               "<html><body><h1>App</h1><p>Top</p>"
                               "<h2><a name=\"context-12\">Saving</a></h2></body></html>");
    QString shown;
    bool usable = false;
    ModalScript script({[&](platform::MessageBoxWindow& box) {
        QTest::mouseClick(buttonOf(box, QStringLiteral("Help")), Qt::LeftButton);
        auto* browser = box.findChild<QTextBrowser*>(QStringLiteral("helpBrowser"));
        EXPECT_NE(browser, nullptr);
        if (browser) {
            shown = browser->source().fragment();
            // The browser is found as a descendant of the box yet must sit in a visible window of
            // its own.
            usable = browser->window()->isVisible() && browser->window() != &box;
        }
        EXPECT_TRUE(box.isVisible()) << "Help must not answer the box";
        QTest::mouseClick(buttonOf(box, QStringLiteral("OK")), Qt::LeftButton);
    }});
    EXPECT_EQ(messageBox.show(u"Saved?", codegen::style::vbMsgBoxHelpButton, u"App", file.toStdU16String(), 12),
              platform::vbOK);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(shown, QStringLiteral("context-12"));
    EXPECT_TRUE(usable);
}

TEST_F(PreviewHelpTest, AWindowsHelpFileIsNamedInAMessageAndThePreviewStaysOpen) {
    const QString file =
        write("legacy.hlp", QByteArray("\x3f\x5f\x03\x00", 4) + QByteArray(64, '\x01'));
    QString message;
    bool previewOpen = false;
    ModalScript script({
        [&](platform::MessageBoxWindow& preview) {
            // Posting the click lets this step and poll() return before the notice opens its own
            // modal loop. The script's timer is then out of its handler and can find the notice.
            QTimer::singleShot(0, &preview, [&preview] {
                QTest::mouseClick(buttonOf(preview, QStringLiteral("Help")), Qt::LeftButton);
            });
        },
        [&](platform::MessageBoxWindow& notice) {
            message = notice.text();
            QTest::mouseClick(buttonOf(notice, QStringLiteral("OK")), Qt::LeftButton);
        },
        [&](platform::MessageBoxWindow& preview) {
            previewOpen = preview.isVisible();
            QTest::mouseClick(buttonOf(preview, QStringLiteral("Cancel")), Qt::LeftButton);
        },
    });
    EXPECT_EQ(messageBox.show(u"Go on?", 1 + codegen::style::vbMsgBoxHelpButton, u"App", file.toStdU16String(), 3),
              platform::vbCancel);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(message,
              QStringLiteral("Cannot show the help file \"%1\".\n"
                             "It is a Windows Help file, which this help viewer cannot show.")
                  .arg(file));
    EXPECT_TRUE(previewOpen);
}

}  // namespace
