#pragma once

// One input box as VB's runtime draws it, decided once for every view that
// draws one: the title, the prompt wrapped at the top left, OK and Cancel at
// the top right with Help below them when a help file is named, the field
// along the bottom holding the default text, selected; where the box stands
// on the screen; and what each key and click does. VB's input box is no
// system box: the Win32 program builds it as a dialog of its own, the Qt
// window and the web page draw the same layout. A view draws what this says
// and reports the keys it sees; it decides nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "codegen/InputboxSetting.h"
#include "presenter/MessageBoxModel.h"

namespace presenter {

// A rectangle in the view's pixels.
struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// What the view knows of the screen and of its own drawing, in its pixels.
struct InputBoxRoom {
    // The whole screen: X and Y count from its top-left corner.
    int screenWidth = 0;
    int screenHeight = 0;
    // The part of it a window may take (without the task bar).
    PixelRect workArea;
    // Pixels per twip across and down (1/15 at 96 dots per inch).
    double pixelsPerTwipX = 1.0 / 15.0;
    double pixelsPerTwipY = 1.0 / 15.0;
    // The dialog font's base units: its average character width and its
    // height, the pixels of 4 horizontal and 8 vertical dialog units.
    int baseUnitX = 6;
    int baseUnitY = 13;
    int lineHeight = 13;  // one line of the prompt
    // The window's frame around its client area: the borders' width and the
    // title bar's height. The border runs round all four sides; the title bar
    // lies between the top border and the client area.
    int frameWidth = 0;
    int titleHeight = 0;
};

// Where the box and its parts go: the window on the screen, the parts in the
// client area's coordinates.
struct InputBoxLayout {
    PixelRect window;  // the whole window, frame and title bar included, on the screen
    PixelRect client;  // its client area, on the screen
    PixelRect prompt;  // the prompt's lines, from the top left
    std::vector<std::u16string> promptLines;
    PixelRect ok;
    PixelRect cancel;
    std::optional<PixelRect> help;  // only when a help file is named
    PixelRect field;
};

// What a key, a click or the close button does to the box.
struct InputBoxAction {
    enum Kind {
        Nothing,  // the box takes the key and does nothing with it
        Accept,   // the box closes and gives the field's text (OK, Enter)
        Cancel,   // the box closes and gives nothing (Cancel, Esc, the close button)
        Help,     // help on the box's context opens; the box stays
        Focus,    // the focus goes to `focus` (a button, or kField)
        PassOn,   // the focused control takes the key as its toolkit does
    };
    Kind kind = Nothing;
    int focus = 0;
    constexpr bool operator==(const InputBoxAction&) const = default;
};

class InputBoxModel {
public:
    // The controls of the box, in their tab order.
    static constexpr int kField = -1;
    static constexpr int kOk = 0;
    static constexpr int kCancel = 1;
    static constexpr int kHelp = 2;

    explicit InputBoxModel(const codegen::InputboxSetting& setting);

    // The title bar's text: the setting's title, or the application's title
    // when it has none.
    [[nodiscard]] const std::u16string& title() const;
    [[nodiscard]] const std::u16string& prompt() const;
    // The field's text at opening, all of it selected.
    [[nodiscard]] const std::u16string& defaultText() const;
    // OK, Cancel, and Help when a help file is named (code 0: it answers nothing).
    [[nodiscard]] const std::vector<BoxButton>& buttons() const;
    [[nodiscard]] bool hasHelp() const;
    [[nodiscard]] const std::u16string& helpFile() const;
    [[nodiscard]] std::int32_t helpContext() const;
    // The control that has the focus at opening: the field.
    [[nodiscard]] int initialFocus() const { return kField; }
    // The prompt as a screen reader should read it.
    [[nodiscard]] std::u16string readableText() const;

    // Where everything goes for `room`, the prompt broken to fit its place;
    // the position is the setting's X and Y, or VB's own place (centred
    // across, a third of the way down), kept on the work area.
    [[nodiscard]] InputBoxLayout layout(const TextMeasure& measure, const InputBoxRoom& room) const;

    // What `key` does with `focused` (kField or a button) having the focus.
    [[nodiscard]] InputBoxAction answerKey(const BoxKey& key, int focused) const;
    // What a click on button `index` does.
    [[nodiscard]] InputBoxAction answerClick(int index) const;
    // What the close button (and the window's close) does.
    [[nodiscard]] InputBoxAction answerClose() const;

private:
    std::u16string m_title;
    std::u16string m_prompt;
    std::u16string m_default;
    std::u16string m_helpFile;
    std::int32_t m_helpContext = 0;
    std::optional<std::int32_t> m_x;
    std::optional<std::int32_t> m_y;
    std::vector<BoxButton> m_buttons;
    std::vector<std::u16string> m_paragraphs;  // the prompt's lines as its line breaks make them
    std::u16string m_readable;
};

}  // namespace presenter
