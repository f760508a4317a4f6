#pragma once

// One message box as Windows shows it, decided once for every view that draws
// one: its buttons in their order with their captions and access letters, the
// default, what Esc and the close button answer, the icon and what it means,
// what Ctrl+C copies, where the text wraps, and what each key does. A view
// draws what this says and reports the keys it sees; it decides nothing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codegen/MsgboxStyle.h"
#include "presenter/Keys.h"

namespace presenter {

// A button of the box.
struct BoxButton {
    int code = 0;            // the answer, 1..7; 0 for Help, which answers nothing
    std::u16string caption;  // as a toolkit wants it: "&" before the access letter
    std::u16string text;     // as the user reads it, without the mark
    int mark = -1;           // the index in `text` of the underlined letter, -1 for none
    char16_t letter = 0;     // the access letter as a capital, 0 for none
};

// Widths in the font the view draws the box's text in, in its pixels.
class TextMeasure {
public:
    TextMeasure() = default;
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;
    virtual ~TextMeasure() = default;

    // The width of `text` drawn on one line.
    [[nodiscard]] virtual int width(std::u16string_view text) const = 0;
};

// What the view knows of the room a box has and of its own drawing.
struct BoxRoom {
    int workWidth = 0;     // the area the box must fit in (the screen's work area)
    int workHeight = 0;
    int lineHeight = 0;    // one line of the text
    int besideText = 0;    // the box's width beside its text: margins, the icon
    int aroundText = 0;    // the box's height beside its text: title bar, margins, buttons
};

// The text broken into the lines the box shows.
struct WrappedText {
    std::vector<std::u16string> lines;
    int width = 0;  // the widest line
};

// A key as the view saw it on the box.
struct BoxKey {
    int key = 0;              // the key's code as Keys.h names them; letters their capital
    char16_t character = 0;   // what the key typed, 0 for none
    Modifiers modifiers = NoModifier;
    bool repeat = false;      // held down, repeating
};

// What a key, a click or the close button does to the box.
struct BoxAction {
    enum Kind {
        Nothing,  // the box takes the key and does nothing with it
        Answer,   // the box closes with `code`
        Help,     // help on the box's context opens; the box stays
        Copy,     // copyText() goes to the clipboard; the box stays
        Focus,    // the focus goes to button `button` (kField: the box's field)
        PassOn,   // the box's field takes the key as a field does
    };
    Kind kind = Nothing;
    int code = 0;
    int button = 0;
    constexpr bool operator==(const BoxAction&) const = default;
};

class MessageBoxModel {
public:
    // Key codes the box answers besides letters and those Keys.h names.
    static constexpr int kKeyLeft = 37;
    static constexpr int kKeyUp = 38;
    static constexpr int kKeyRight = 39;
    static constexpr int kKeyDown = 40;
    static constexpr int kKeyInsert = 45;
    // The focus position of a box's field (the web page's paste box has one).
    static constexpr int kField = -1;

    // The box `style` shows with `prompt` (CR, LF or CR LF breaks a line) and
    // `title` (none, or an empty one, shows the application's title).
    MessageBoxModel(std::u16string prompt, codegen::StyleValue style,
                    const std::optional<std::u16string>& title);

    [[nodiscard]] const std::u16string& title() const { return m_title; }
    [[nodiscard]] const std::u16string& prompt() const { return m_prompt; }
    // The prompt's lines as its line breaks make them.
    [[nodiscard]] const std::vector<std::u16string>& paragraphs() const { return m_paragraphs; }
    // The prompt as a screen reader should read it: the blanks that pad a
    // line (the Default Button box centres its words so) are layout.
    [[nodiscard]] std::u16string readableText() const;
    [[nodiscard]] const codegen::DecodedStyle& style() const { return m_style; }

    // The set's buttons in their order, then Help when the style asks for it.
    [[nodiscard]] const std::vector<BoxButton>& buttons() const { return m_buttons; }
    // The button focused at opening: the style's default, or the first when
    // the box has no button at that place.
    [[nodiscard]] int defaultButton() const { return m_default; }
    // What Esc and the close button answer: Cancel, or OK when it is the only
    // button; none for a box without a way out (Yes, No or Abort, Retry,
    // Ignore), whose close button is disabled.
    [[nodiscard]] std::optional<int> escapeAnswer() const { return m_escape; }

    [[nodiscard]] codegen::Icon icon() const { return m_style.icon; }
    // What the icon means, said with the box; empty for none.
    [[nodiscard]] std::u16string iconMeaning() const;

    // What Ctrl+C copies, as Windows writes it: lines of hyphens around the
    // title, the prompt and the buttons' captions, CR LF line breaks.
    [[nodiscard]] std::u16string copyText() const;

    // A box with a field before its buttons (the paste box) passes the
    // field's keys on to it.
    void setHasField(bool hasField) { m_hasField = hasField; }
    [[nodiscard]] bool hasField() const { return m_hasField; }

    // What `key` does with `focused` (a button's index, kField, or kField on
    // a box without a field for no button at all) having the focus.
    [[nodiscard]] BoxAction answerKey(const BoxKey& key, int focused) const;
    // What a click on button `index` does.
    [[nodiscard]] BoxAction answerClick(int index) const;
    // What the close button (and the window's close) does.
    [[nodiscard]] BoxAction answerClose() const;

    // The text broken where Windows breaks it: at the narrowest of the longest
    // line, 278 dialog units, and 5/8, 3/4 and 7/8 of the work area that
    // still gives a box that fits in the work area; a word wider than the
    // width breaks where it meets the edge.
    [[nodiscard]] WrappedText wrap(const TextMeasure& measure, const BoxRoom& room) const;

private:
    [[nodiscard]] BoxAction press(int index) const;

    std::u16string m_prompt;
    std::u16string m_title;
    std::vector<std::u16string> m_paragraphs;
    codegen::DecodedStyle m_style;
    std::vector<BoxButton> m_buttons;
    int m_default = 0;
    std::optional<int> m_escape;
    bool m_hasField = false;
};

// The lines of `paragraph` no wider than `width`, broken at blanks, and
// within a word too long for a line; it stops once it has more than
// `maxLines` (the box would not fit).
[[nodiscard]] std::vector<std::u16string> WrapParagraph(
    const std::u16string& paragraph, int width, const TextMeasure& measure,
    std::size_t maxLines = static_cast<std::size_t>(-1));

}  // namespace presenter
