#pragma once

// The message box tests' fixture and their view of a box's buttons, shared by
// the files the message box cases are grouped in.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "FakeServices.h"
#include "platform/qt/MessageBoxWindow.h"
#include "platform/qt/QtMessageBoxService.h"

namespace testing_support {

// The box's buttons as the user sees them, left to right, without access key marks.
inline std::vector<QAbstractButton*> buttonsLeftToRight(QWidget& box) {
    std::vector<QAbstractButton*> buttons;
    for (QAbstractButton* button : box.findChildren<QAbstractButton*>())
        if (button->isVisible()) buttons.push_back(button);
    std::sort(buttons.begin(), buttons.end(), [&box](QAbstractButton* a, QAbstractButton* b) {
        return a->mapTo(&box, QPoint()).x() < b->mapTo(&box, QPoint()).x();
    });
    return buttons;
}

inline QStringList captions(const std::vector<QAbstractButton*>& buttons) {
    QStringList texts;
    for (QAbstractButton* button : buttons)
        texts << QString(button->text()).remove(QLatin1Char('&'));
    return texts;
}

inline QAbstractButton* buttonCaptioned(QWidget& box, const QString& caption) {
    for (QAbstractButton* button : buttonsLeftToRight(box))
        if (QString(button->text()).remove(QLatin1Char('&')) == caption) return button;
    return nullptr;
}

// Every test runs under a button layout that reverses the stock roles (as
// GNOME's does), which offscreen would otherwise never show.
class QtMessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        qApp->setStyleSheet(QStringLiteral("QDialogButtonBox { button-layout: 3 }"));
    }
    void TearDown() override { qApp->setStyleSheet(QString()); }

    fakes::FakeHelpViewer help;
    fakes::FakeClipboard clipboard;
    platform::QtMessageBoxService service{help, clipboard};
};

}  // namespace testing_support
