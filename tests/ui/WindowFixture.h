#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <ostream>
#include <vector>

#include "FakeServices.h"
#include "QtText.h"
#include "codegen/MsgboxSetting.h"
#include "presenter/ShellActions.h"
#include "ui/frmMsgMain.h"

namespace uitest {

// Records what the window asks of the application around it.
class FakeShell : public presenter::ShellActions {
public:
    bool confirmExit() override {
        calls.push_back(QStringLiteral("confirmExit"));
        return exitAnswer;
    }
    void bugReport() override { calls.push_back(QStringLiteral("bugReport")); }
    void helpContents() override { calls.push_back(QStringLiteral("helpContents")); }
    void helpTopic(std::int32_t context) override {
        calls.push_back(QStringLiteral("helpTopic %1").arg(context));
    }
    void about() override { calls.push_back(QStringLiteral("about")); }

    std::vector<QString> calls;
    bool exitAnswer = false;
};

// The control that has the keyboard focus, by its design name.
inline QString focusName() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("(none)");
}
// A key pressed where the focus is, as the user presses it.
inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key, modifiers);
}
// Text typed where the focus is.
inline void type(const QString& text) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClicks(target, text);
}
// The control of `window` named `name` (its design name).
template <class T = QWidget>
T* findControl(const QWidget& window, const QString& name) {
    auto* w = window.findChild<T*>(name);
    EXPECT_NE(w, nullptr) << "no control " << name.toStdString();
    return w;
}

// A mouse click on the caption of a control (options and check boxes
// answer only on their indicator and caption).
inline void clickControl(const QWidget& window, const QString& name) {
    QWidget* w = findControl(window, name);
    ASSERT_NE(w, nullptr);
    const int x = std::min(w->width(), std::max(w->sizeHint().width(), 1)) / 2;
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(x, w->height() / 2));
}

// The real window over fake services, set up as start-up sets it up and
// shown, active, with the focus in the message field.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        codegen::InitMsgboxSetting(setting);
        window = std::make_unique<ui::frmMsgMain>(setting, fakes.services());
        window->setShellActions(&shell);
        window->ChangePasteSetting();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override { window.reset(); }

    template <class T = QWidget>
    T* find(const QString& name) const {
        return findControl<T>(*window, name);
    }
    void click(const QString& name) const { clickControl(*window, name); }
    // Into a field by mouse, its text selected with the keys and typed over.
    void fill(const QString& name, const QString& text) const {
        click(name);
        const bool multiLine = find(name)->inherits("QPlainTextEdit");
        const Qt::KeyboardModifiers whole = multiLine ? Qt::ControlModifier : Qt::NoModifier;
        press(Qt::Key_End, whole);
        press(Qt::Key_Home, whole | Qt::ShiftModifier);
        if (text.isEmpty())
            press(Qt::Key_Delete);
        else
            type(text);
    }

    fakes::FakeServices fakes;
    codegen::MsgboxSetting setting;
    FakeShell shell;
    std::unique_ptr<ui::frmMsgMain> window;
};

}  // namespace uitest
