#pragma once

#include <QApplication>
#include <exception>
#include <functional>

namespace app {

// The program's QApplication. While a failure handler is set, an exception
// that escapes an event handler goes to it and the event loop carries on, so
// the window and the user's typed work survive; without one the exception
// goes on as it came.
class ShellApplication : public QApplication {
    Q_OBJECT
public:
    using FailureHandler = std::function<void(const std::exception_ptr&)>;

    ShellApplication(int& argc, char** argv);

    // Sets (or, given an empty one, clears) the handler; returns the previous one.
    FailureHandler setFailureHandler(FailureHandler handler);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    FailureHandler m_failureHandler;
};

}  // namespace app
