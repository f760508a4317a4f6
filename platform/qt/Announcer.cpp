/*
 * Gives a text to screen readers through a widget whose accessible name holds the words and whose
 * hiding and showing presents them as a new notification.
 */
#include "Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace platform {

namespace {

QAccessibleInterface* notificationOf(const QString& className, QObject* object) {
    // Null leaves other classes to Qt's remaining factories.
    if (className != QLatin1String(Announcer::staticMetaObject.className())) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
}

}  // namespace

Announcer::Announcer(QWidget* window) : QWidget(window) {
    // Factories are process-wide, so only the first Announcer installs this one.
    static const bool installed = [] {
        QAccessible::installFactory(notificationOf);
        return true;
    }();
    (void)installed;
    setObjectName(QStringLiteral("announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Announcer::announce(const QString& text) {
    // Hidden first, so that the same words said twice are shown, and said, twice.
    hide();
    // Set before show(), so a reader reacting to the showing finds the new text.
    setAccessibleName(text);
    show();
    lower();
}

}  // namespace platform
