#pragma once

#include <QString>
#include <QWidget>

namespace platform {

// Says a text to a screen reader without moving the focus: an invisible
// notification of the window it is placed in, shown anew with each text.
// Qt 6.4 has no announcement event; a notification that shows is what Orca
// and the other AT-SPI readers speak ("notification Code copied: ..."), and
// what they keep in their list of notifications. It takes no room, no focus
// and no mouse, and hides again as soon as it has been announced.
class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* window);

    void announce(const QString& text);
};

}  // namespace platform
