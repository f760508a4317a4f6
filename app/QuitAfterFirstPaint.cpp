/*
 * Closes the builder window once it has painted, by filtering the application's events; m_done
 * keeps later paints from asking again.
 */
#include "QuitAfterFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include "ui/frmMsgMain.h"

namespace app {

QuitAfterFirstPaint::QuitAfterFirstPaint() {
    QCoreApplication::instance()->installEventFilter(this);
}

QuitAfterFirstPaint::~QuitAfterFirstPaint() {
    if (auto* application = QCoreApplication::instance()) application->removeEventFilter(this);
}

bool QuitAfterFirstPaint::eventFilter(QObject* watched, QEvent* event) {
    if (m_done || event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
    // The paint may be a child widget's, so its top-level window is what gets tested; other
    // windows' paints are ignored.
    auto* window = qobject_cast<ui::frmMsgMain*>(static_cast<QWidget*>(watched)->window());
    if (!window) return false;
    m_done = true;
    // Queued, so the paint event is handled to the end first.
    QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
    return false;
}

}  // namespace app
