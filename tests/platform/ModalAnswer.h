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
            m_answer(*window);
            QPointer<T> left(window);
            QTimer::singleShot(kDeadlineMs, window, [left] {
                if (left && left->isVisible()) {
                    ADD_FAILURE() << "the answer left the modal window open";
                    left->close();
                    left->hide();
                }
            });
            return;
        }
        if (m_clock.elapsed() > kDeadlineMs) {
            m_timer.stop();
            ADD_FAILURE() << "no modal window opened or became active";
            if (auto* open = QApplication::activeModalWidget()) open->hide();
        }
    }

    std::function<void(T&)> m_answer;
    QTimer m_timer;
    QElapsedTimer m_clock;
    bool m_answered = false;
};

}  // namespace testing_support
