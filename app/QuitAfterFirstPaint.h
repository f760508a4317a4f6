#pragma once

#include <QObject>

namespace app {

// For benchmarking start-up only: once the builder window has been shown and
// its first paint event handled, the window is closed, so the program ends
// normally with status 0. Watches every object of the application while it lives.
class QuitAfterFirstPaint : public QObject {
    Q_OBJECT
public:
    QuitAfterFirstPaint();
    ~QuitAfterFirstPaint() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_done = false;
};

}  // namespace app
