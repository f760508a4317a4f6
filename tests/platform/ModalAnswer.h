#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace testing_support {

// Answers the next modal window of type T once it is visible and active, from
// a timer: the code under test blocks in the window's own event loop. If no
// such window opens, or the answer leaves it open, the test fails and the
// window is closed so that the run goes on.
template <typename T>
class ModalAnswer {
public:
    static constexpr int kDeadlineMs = 10000;

    explicit ModalAnswer(std::function<void(T&)> answer) : m_answer(std::move(answer)) {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_watchdog.setInterval(20);
        QObject::connect(&m_watchdog, &QTimer::timeout, [this] { watch(); });
        m_clock.start();
        m_timer.start();
    }
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;
    ~ModalAnswer() {
        if (!m_answered) ADD_FAILURE() << "no modal window was answered";
    }

    [[nodiscard]] bool answered() const { return m_answered; }

private:
    void poll() {
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        if (window != nullptr && window->isVisible() && window->isActiveWindow()) {
            m_timer.stop();
            m_answered = true;
            m_left = window;
            m_clock.restart();
            // A timer does not fire again while its own slot runs, and the
            // answer may itself block in a box it opened: watch from another.
            m_watchdog.start();
            m_answer(*window);
            return;
        }
        if (m_clock.elapsed() > kDeadlineMs) {
            m_timer.stop();
            ADD_FAILURE() << "no modal window opened or became active";
            if (auto* open = QApplication::activeModalWidget()) open->hide();
        }
    }

    // After the answer: the window (and any box the answer opened on top of
    // it) must be gone by the deadline, or it is hidden, innermost first.
    void watch() {
        if (!m_left || !m_left->isVisible()) {
            m_watchdog.stop();
            return;
        }
        if (m_clock.elapsed() <= kDeadlineMs) return;
        if (!m_reported) ADD_FAILURE() << "the answer left the modal window open";
        m_reported = true;
        if (QWidget* open = QApplication::activeModalWidget())
            open->hide();
        else
            m_left->hide();
    }

    std::function<void(T&)> m_answer;
    QPointer<T> m_left;
    bool m_reported = false;
    QTimer m_timer;
    QTimer m_watchdog;
    QElapsedTimer m_clock;
    bool m_answered = false;
};

}  // namespace testing_support
