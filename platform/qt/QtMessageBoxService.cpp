#include "QtMessageBoxService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QVariant>
#include <vector>

namespace platform {

namespace {

struct ButtonEntry {
    const char* text;
    int code;
};

// The buttons of a set, in the order they stand on the box.
std::vector<ButtonEntry> buttonsOfSet(int set) {
    switch (set) {
        case 1:
            return {{"OK", vbOK}, {"Cancel", vbCancel}};
        case 2:
            return {{"&Abort", vbAbort}, {"&Retry", vbRetry}, {"&Ignore", vbIgnore}};
        case 3:
            return {{"&Yes", vbYes}, {"&No", vbNo}, {"Cancel", vbCancel}};
        case 4:
            return {{"&Yes", vbYes}, {"&No", vbNo}};
        case 5:
            return {{"&Retry", vbRetry}, {"Cancel", vbCancel}};
        default:
            return {{"OK", vbOK}};  // 0, and any set this box does not know
    }
}

QMessageBox::Icon iconOf(int style) {
    switch (style & 0x70) {
        case 16:
            return QMessageBox::Critical;
        case 32:
            return QMessageBox::Question;
        case 48:
            return QMessageBox::Warning;
        case 64:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// A CR LF pair, or a CR alone, breaks the line; the label wants LF.
QString withLineFeeds(const QString& prompt) {
    QString text = prompt;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

constexpr int kSystemModal = 4096;

}  // namespace

QtMessageBoxService::QtMessageBoxService(HelpViewer& help) : m_help(help) {}

int QtMessageBoxService::show(const QString& prompt, int style, const std::optional<QString>& title,
                              const QString& helpFile, std::int32_t helpContext) {
    QMessageBox box(QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setText(withLineFeeds(prompt));
    box.setWindowTitle(title && !title->isEmpty() ? *title : kApplicationTitle);
    box.setIcon(iconOf(style));
    // A box over our window blocks that window only, so that a help viewer the
    // user has open stays usable, as a separate help program would. A system
    // modal box, or one with no window under it, blocks the whole program.
    box.setWindowModality(box.parentWidget() != nullptr && (style & kSystemModal) == 0
                              ? Qt::WindowModal
                              : Qt::ApplicationModal);

    // ActionRole for every button: the button box then keeps the order in
    // which they are added, whatever layout the desktop's style asks for.
    const std::vector<ButtonEntry> entries = buttonsOfSet(style & 0x0F);
    std::vector<QPushButton*> buttons;
    QPushButton* escape = nullptr;
    for (const ButtonEntry& entry : entries) {
        QPushButton* button = box.addButton(QMessageBox::tr(entry.text), QMessageBox::ActionRole);
        button->setProperty(kButtonCodeProperty, entry.code);
        buttons.push_back(button);
        if (entry.code == vbCancel) escape = button;
    }
    if (escape == nullptr && entries.size() == 1) escape = buttons.front();
    // With no escape button, QMessageBox ignores Esc and refuses to close.
    box.setEscapeButton(escape);
    if (escape == nullptr) {
        // Without the customize hint the window manager draws its default
        // decoration, close button included.
        box.setWindowFlags((box.windowFlags() & ~Qt::WindowCloseButtonHint) |
                           Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint);
    }

    if (!helpFile.isEmpty()) {
        QPushButton* helpButton = box.addButton(QMessageBox::tr("Help"), QMessageBox::ActionRole);
        // Any button of the box answers it; Help must not, so it is cut off
        // from the button box and opens the viewer instead.
        if (auto* buttonBox = box.findChild<QDialogButtonBox*>())
            QObject::disconnect(helpButton, &QAbstractButton::clicked, buttonBox, nullptr);
        const auto openHelp = [this, &box, helpFile, helpContext] {
            m_help.showHelp(helpFile, HelpCommand::Context, helpContext, &box);
        };
        QObject::connect(helpButton, &QAbstractButton::clicked, &box, openHelp);
        auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), &box);
        QObject::connect(f1, &QShortcut::activated, &box, openHelp);
    }

    // 0, 256, 512: the first, second or third button; one the set does not
    // have falls back to the first. setDefaultButton also gives it the focus.
    const auto defaultIndex = static_cast<std::size_t>((style >> 8) & 0x0F);
    box.setDefaultButton(buttons.at(defaultIndex < buttons.size() ? defaultIndex : 0));

    // There is no system-wide modality here; staying on top of every other
    // window is the nearest a user can see.
    if ((style & kSystemModal) != 0) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);

    box.exec();

    if (QAbstractButton* clicked = box.clickedButton()) {
        bool ok = false;
        const int code = clicked->property(kButtonCodeProperty).toInt(&ok);
        if (ok) return code;
    }
    // Closed without a click (the box was closed from outside): answer as
    // Esc would, or with the first button when the set has no way out.
    return (escape != nullptr ? escape : buttons.front())->property(kButtonCodeProperty).toInt();
}

}  // namespace platform
