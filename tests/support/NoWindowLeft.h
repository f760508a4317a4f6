#pragma once

// The check every GUI test ends with: no top-level window is left behind
// (a box not closed, a dialog or help window not deleted), since it would
// take keys, focus or the clipboard from the tests after it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <string>

inline void ExpectNoWindowLeft() {
    // Widgets already on their way out go first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::string left;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Hidden windows (Qt keeps some of its own for reuse) take nothing
        // from the tests after this one.
        if (!w->isVisible()) continue;
        left += std::string(w->metaObject()->className()) + " \"" + w->objectName().toStdString() +
                "\" \"" + w->windowTitle().toStdString() + "\"; ";
        // Out of the way, so that one leak does not fail every test after it.
        w->hide();
    }
    EXPECT_TRUE(left.empty()) << "left behind: " << left;
}

// Runs the check after each test of the program.
class NoWindowLeftListener : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { ExpectNoWindowLeft(); }
};
