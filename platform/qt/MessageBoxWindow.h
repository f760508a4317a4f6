#pragma once

#include <QDialog>
#include <QList>
#include <QPixmap>
#include <functional>

#include "presenter/MessageBoxModel.h"

class QAbstractButton;
class QLabel;
class QPushButton;

namespace platform {

// A message box drawn as today's Windows draws it: the icon and the text on a
// white panel, the buttons right-aligned on a grey band below, the text
// broken where Windows breaks it. Every key on it, a click on a button and
// the close button go to the model, and the box does what the model says.
class MessageBoxWindow : public QDialog {
    Q_OBJECT
public:
    MessageBoxWindow(const presenter::MessageBoxModel& model, QWidget* parent);
    ~MessageBoxWindow() override;

    [[nodiscard]] const presenter::MessageBoxModel& model() const { return m_model; }
    // The buttons in the model's order (left to right unless read right to left).
    [[nodiscard]] QList<QAbstractButton*> buttons() const;
    // The button that answered the box, if a button did.
    [[nodiscard]] QAbstractButton* clickedButton() const { return m_clicked; }
    // The text as shown, lines broken by LF.
    [[nodiscard]] QString text() const;
    [[nodiscard]] QPixmap iconPixmap() const { return m_iconPixmap; }
    // The answer: the button's code, or, closed from outside, what Esc would
    // answer (the first button on a box without a way out).
    [[nodiscard]] int answer() const;

    // What the box's Help does (the button, F1) and where Ctrl+C puts its text.
    std::function<void()> onHelp;
    std::function<void()> onCopy;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void act(const presenter::BoxAction& action);
    [[nodiscard]] int focusedButton() const;

    presenter::MessageBoxModel m_model;
    QList<QPushButton*> m_buttons;
    QLabel* m_text = nullptr;
    QPixmap m_iconPixmap;
    QAbstractButton* m_clicked = nullptr;
    int m_answer = 0;
};

}  // namespace platform
