#include "QtMessageBoxService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVariant>
#include <span>
#include <vector>

#include "MessageBoxCopy.h"
#include "QtConvert.h"

namespace platform {

namespace {

// A button's caption as the box shows it.
const char* captionOf(ButtonCode code) {
    switch (code) {
        case vbOK:
            return "OK";
        case vbCancel:
            return "Cancel";
        case vbAbort:
            return "&Abort";
        case vbRetry:
            return "&Retry";
        case vbIgnore:
            return "&Ignore";
        case vbYes:
            return "&Yes";
        case vbNo:
            return "&No";
    }
    return "OK";
}

QMessageBox::Icon iconOf(codegen::Icon icon) {
    switch (icon) {
        case codegen::Icon::Critical:
            return QMessageBox::Critical;
        case codegen::Icon::Question:
            return QMessageBox::Question;
        case codegen::Icon::Exclamation:
            return QMessageBox::Warning;
        case codegen::Icon::Information:
            return QMessageBox::Information;
        case codegen::Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// What the icon means, for a screen reader: the picture alone says nothing.
QString iconName(codegen::Icon icon) {
    switch (icon) {
        case codegen::Icon::Critical:
            return QStringLiteral("Critical Error");
        case codegen::Icon::Question:
            return QStringLiteral("Question");
        case codegen::Icon::Exclamation:
            return QStringLiteral("Exclamation");
        case codegen::Icon::Information:
            return QStringLiteral("Information");
        case codegen::Icon::None:
            break;
    }
    return {};
}

// The text as a screen reader should read it: the blanks that pad a line
// (the Default Button box centres its words so) are layout, not text.
QString readableText(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) line = line.trimmed();
    return lines.join(QLatin1Char('\n'));
}

// A CR LF pair, or a CR alone, breaks the line; the label wants LF.
QString withLineFeeds(const std::u16string& prompt) {
    QString text = toQString(prompt);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The set's buttons on the box, and the one Esc and the close button choose
// (none when the set has no way out).
struct SetButtons {
    std::vector<QPushButton*> buttons;
    QPushButton* escape = nullptr;
};

SetButtons addButtons(QMessageBox& box, std::span<const ButtonCode> codes) {
    // ActionRole for every button: the button box then keeps the order in
    // which they are added, whatever layout the desktop's style asks for.
    SetButtons set;
    for (const ButtonCode code : codes) {
        QPushButton* button =
            box.addButton(QMessageBox::tr(captionOf(code)), QMessageBox::ActionRole);
        button->setProperty(QtMessageBoxService::kButtonCodeProperty, static_cast<int>(code));
        set.buttons.push_back(button);
        if (code == vbCancel) set.escape = button;
    }
    if (set.escape == nullptr && codes.size() == 1) set.escape = set.buttons.front();
    // With no escape button, QMessageBox ignores Esc and refuses to close.
    box.setEscapeButton(set.escape);
    if (set.escape == nullptr) {
        // Without the customize hint the window manager draws its default
        // decoration, close button included.
        box.setWindowFlags((box.windowFlags() & ~Qt::WindowCloseButtonHint) |
                           Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint);
    }
    return set;
}

// Help on the context, as VB's box offers it: F1 whenever a help file is
// named, a Help button (after the set's buttons) only when the style asks for
// one. Neither answers the box; without a help file the button does nothing.
// Returns the Help button, if any.
QPushButton* addHelp(QMessageBox& box, HelpViewer& help, bool button,
                     const std::u16string& helpFile, std::int32_t helpContext) {
    const auto openHelp = [&help, &box, helpFile, helpContext] {
        if (!helpFile.empty())
            help.showHelp(helpFile, HelpCommand::Context, helpContext, handleOf(&box));
    };
    QPushButton* helpButton = nullptr;
    if (button) {
        helpButton = box.addButton(QMessageBox::tr("Help"), QMessageBox::ActionRole);
        // Any button of the box answers it; Help must not, so it is cut off
        // from the button box and opens the viewer instead.
        if (auto* buttonBox = box.findChild<QDialogButtonBox*>())
            QObject::disconnect(helpButton, &QAbstractButton::clicked, buttonBox, nullptr);
        QObject::connect(helpButton, &QAbstractButton::clicked, &box, openHelp);
    }
    if (!helpFile.empty()) {
        auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), &box);
        QObject::connect(f1, &QShortcut::activated, &box, openHelp);
    }
    return helpButton;
}

// Right-aligned text, right-to-left reading (which mirrors the whole box: icon
// on the right, buttons from right to left), and a box brought to the front.
void applyLayoutFlags(QMessageBox& box, const codegen::DecodedStyle& decoded) {
    if (decoded.rtlReading) box.setLayoutDirection(Qt::RightToLeft);
    if (decoded.right) {
        if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            label->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
    }
    if (decoded.setForeground) {
        // Once the box is shown, inside its own event loop.
        QTimer::singleShot(0, &box, [&box] {
            box.raise();
            box.activateWindow();
        });
    }
}

}  // namespace

QtMessageBoxService::QtMessageBoxService(HelpViewer& help, Clipboard& clipboard)
    : m_help(help), m_clipboard(clipboard) {}

int QtMessageBoxService::show(const std::u16string& prompt, codegen::StyleValue style,
                              const std::optional<std::u16string>& title,
                              const std::u16string& helpFile, std::int32_t helpContext) {
    const codegen::DecodedStyle decoded = codegen::DecodeStyle(style);
    QMessageBox box(QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setText(withLineFeeds(prompt));
    box.setWindowTitle(toQString(title && !title->empty() ? *title : kApplicationTitle));
    box.setIcon(iconOf(decoded.icon));
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        label->setAccessibleName(readableText(box.text()));
    if (auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
        icon->setAccessibleName(iconName(decoded.icon));
    // A box over our window blocks that window only, so that a help viewer the
    // user has open stays usable, as a separate help program would. A system
    // modal box, or one with no window under it, blocks the whole program.
    box.setWindowModality(box.parentWidget() != nullptr && !decoded.systemModal
                              ? Qt::WindowModal
                              : Qt::ApplicationModal);

    const SetButtons set = addButtons(box, codegen::ButtonsOf(decoded.buttons));
    const std::vector<QPushButton*>& buttons = set.buttons;
    QPushButton* const escape = set.escape;
    QPushButton* const helpButton =
        addHelp(box, m_help, decoded.helpButton, helpFile, helpContext);
    applyLayoutFlags(box, decoded);

    // The first to fourth button, the Help button counted after the set's as
    // the platform's box counts it; one the box does not have falls back to the
    // first. setDefaultButton also gives it the focus.
    std::vector<QPushButton*> placed = buttons;
    if (helpButton != nullptr) placed.push_back(helpButton);
    const auto defaultIndex = static_cast<std::size_t>(decoded.defaultButton);
    box.setDefaultButton(placed.at(defaultIndex < placed.size() ? defaultIndex : 0));

    // There is no system-wide modality here; staying on top of every other
    // window is the nearest a user can see.
    if (decoded.systemModal) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);

    CopyTextOnCopyKeys(box, m_clipboard);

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
