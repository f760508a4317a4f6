#pragma once

#include <QByteArray>
#include <QMainWindow>
#include <QString>
#include <QUrl>

#include "platform/qt/HelpIndex.h"

class QListWidget;
class QListWidgetItem;
class QToolButton;

namespace platform {

class Announcer;
class HelpBrowser;

// The title of the help viewer's boxes, and the end of its window's title.
inline QString helpTitle() { return QStringLiteral("Help"); }

// The help viewer's window: a topic list beside the page, back and forward
// above it. A main window, so that a screen reader takes it for a window of
// its own (a frame) named by its title, not for a part of the box it was
// opened from.
class HelpWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent);

    // Shows `file` at `anchor` (empty: its top). False when the file has no
    // such anchor; the window then shows the file's top.
    bool open(const QString& file, const QString& anchor);

private:
    bool read(const QUrl& page);
    void fillTopics();
    [[nodiscard]] QString anchorOf(int row) const;
    void openItem(QListWidgetItem* item);
    void followLink(const QUrl& link);
    void markTopic(const QUrl& source);
    void linkFocused(const QString& text, const QUrl& link);

    HelpIndex m_index;
    QByteArray m_data;  // the help file as last read
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
    QListWidget* m_topics = nullptr;
    HelpBrowser* m_browser = nullptr;
    Announcer* m_announcer = nullptr;
    QUrl m_page;
};

}  // namespace platform
