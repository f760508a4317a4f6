#pragma once

#include <QDialog>
#include <QList>
#include <QMargins>
#include <functional>
#include <optional>
#include <string>

#include "presenter/InputBoxModel.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {

// VB's input box, drawn where the model lays it out: the prompt at the top
// left, OK and Cancel (and Help) at the top right, the field along the
// bottom holding the default text, selected. Every key on it, a click on a
// button and the close button go to the model, and the box does what the
// model says.
class InputBoxWindow : public QDialog {
    Q_OBJECT
public:
    InputBoxWindow(const presenter::InputBoxModel& model, QWidget* parent);
    ~InputBoxWindow() override;

    [[nodiscard]] const presenter::InputBoxModel& model() const { return m_model; }
    // OK, Cancel and, with a help file, Help, in the model's order.
    [[nodiscard]] QList<QPushButton*> buttons() const { return m_buttons; }
    [[nodiscard]] QLineEdit* field() const { return m_field; }
    // The prompt as shown, lines broken by LF.
    [[nodiscard]] QString promptText() const;
    // The field's text at OK or Enter; nothing at Cancel, Esc, the close
    // button, or closed from outside.
    [[nodiscard]] const std::optional<std::u16string>& answer() const { return m_answer; }
    // Where the model put the box: the window, frame included, on the screen.
    [[nodiscard]] const presenter::InputBoxLayout& layout() const { return m_layout; }

    // What the box's Help does (the button, F1).
    std::function<void()> onHelp;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    // Lays the box out for the screen it opens on and `ownFrame`, its frame
    // where the platform knows it.
    void place(const QMargins& ownFrame);
    void act(const presenter::InputBoxAction& action);
    [[nodiscard]] int focusedControl() const;

    presenter::InputBoxModel m_model;
    presenter::InputBoxLayout m_layout;
    QMargins m_frame;  // the frame the layout is for
    QLabel* m_prompt = nullptr;
    QLineEdit* m_field = nullptr;
    QList<QPushButton*> m_buttons;
    std::optional<std::u16string> m_answer;
};

}  // namespace platform
