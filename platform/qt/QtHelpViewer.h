#pragma once

#include <QPointer>
#include <QString>

class QWidget;

#include "platform/HelpViewer.h"

namespace platform {

class MessageBoxService;
class HelpWindow;

// Shows an HTML help file in a small window of ours: the file's contents, or
// the topic whose anchor is "context-<number>", with back, forward and a list
// of the file's topics. A file it cannot show (missing, unreadable, a Windows
// .hlp or .chm, anything not HTML) gets a message naming it and no window; a
// context number the file has no topic for shows the contents and says so.
//
// Given `over`, the window is a window of its own parented to `over`, so the
// modal box that asked for help does not block it; it closes with that box.
// Without `over` one window of the viewer's own is reused for every request.
//
// The objects inside the window carry these names: "helpBrowser" (the
// QTextBrowser), "helpTopics" (the QListWidget of topics), "helpBack",
// "helpForward".
class QtHelpViewer : public HelpViewer {
public:
    QtHelpViewer();
    ~QtHelpViewer() override;

    // Where messages about a file that cannot be shown go (an exclamation, title
    // "Help"); without one they go to a message box of the viewer's own.
    void setMessageBox(MessageBoxService* messageBox) { m_messageBox = messageBox; }

    void showHelp(const std::u16string& helpFile, HelpCommand command, std::int32_t context,
                  WindowHandle over) override;

    // The window a request without `over` reuses, if it has been opened.
    [[nodiscard]] QWidget* ownWindow() const;

    // Why `helpFile` cannot be shown, or empty when it can.
    [[nodiscard]] static QString problemWith(const QString& helpFile);

private:
    void report(const QString& prompt, QWidget* parent);

    MessageBoxService* m_messageBox = nullptr;
    QPointer<HelpWindow> m_ownWindow;
};

}  // namespace platform
