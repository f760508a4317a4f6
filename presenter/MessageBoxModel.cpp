/*
 * Turns a prompt, a style value and an optional title into a message box that a view can draw and
 * drive without deciding anything itself. The constructor fixes the buttons, the default and the
 * Escape answer once; the methods shown here after it are const and work from those. Keys, clicks
 * and closing come in as plain values and go back as a BoxAction for the caller to carry out, with
 * an empty one for no effect. Layout is separate: wrap chooses a text width with the caller's font
 * measure and leaves the breaking of each paragraph to WrapParagraph.
 */
#include "MessageBoxModel.h"

#include <algorithm>
#include <span>

#include "platform/MessageBoxService.h"

namespace presenter {

namespace {

using codegen::ButtonCode;

// Splits the caption into plain text, the position of the underlined letter in that text, and the
// letter itself. "&Abort" gives the text "Abort", mark 0 and letter A; "OK" has no marker, so mark
// and letter keep their defaults.
BoxButton buttonOf(int code) {
    // The captions of Windows' own box; "&" marks the access letter.
    std::u16string caption;
    switch (code) {
        case codegen::vbOK: caption = u"OK"; break;
        case codegen::vbCancel: caption = u"Cancel"; break;
        case codegen::vbAbort: caption = u"&Abort"; break;
        case codegen::vbRetry: caption = u"&Retry"; break;
        case codegen::vbIgnore: caption = u"&Ignore"; break;
        case codegen::vbYes: caption = u"&Yes"; break;
        case codegen::vbNo: caption = u"&No"; break;
        // The constructor passes 0 for the Help button, and press reads a code of 0 the same way.
        default: caption = u"Help"; break;
    }
    BoxButton button;
    button.code = code;
    button.caption = caption;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size()) {
            ++i;
            if (caption[i] != u'&' && button.mark < 0) {
                button.mark = static_cast<int>(button.text.size());
                const char16_t c = caption[i];
                // Kept as a capital because answerKey compares it with a capital.
                button.letter = c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
            }
        }
        button.text += caption[i];
    }
    return button;
}

// Gives one more line than there are breaks, so empty text is one empty line and a final break
// adds an empty line at the end.
std::vector<std::u16string> splitLines(const std::u16string& text) {
    std::vector<std::u16string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            // CR LF is one break; without this skip each would add a blank line.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

std::u16string trimmed(const std::u16string& line) {
    const auto first = line.find_first_not_of(u" \t");
    if (first == std::u16string::npos) return {};
    const auto last = line.find_last_not_of(u" \t");
    return line.substr(first, last - first + 1);
}

bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

char16_t upper(char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

bool isLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

}  // namespace

// The paragraphs are split from m_prompt, since prompt has already been moved from; m_prompt must
// therefore be declared before m_paragraphs. An empty title counts as none and gives the
// application's.
MessageBoxModel::MessageBoxModel(std::u16string prompt, codegen::StyleValue style,
                                 const std::optional<std::u16string>& title)
    : m_prompt(std::move(prompt)),
      m_title(title && !title->empty() ? *title : std::u16string(platform::kApplicationTitle)),
      m_paragraphs(splitLines(m_prompt)),
      m_style(codegen::DecodeStyle(style)) {
    for (const ButtonCode code : codegen::ButtonsOf(m_style.buttons)) {
        m_buttons.push_back(buttonOf(code));
        if (code == codegen::vbCancel) m_escape = codegen::vbCancel;
    }
    // A lone button also answers Escape. This must come before Help is added, or OK with Help
    // would count as two. A set such as Yes and No gets no Escape answer, and answerClose then
    // returns an empty action.
    if (!m_escape && m_buttons.size() == 1) m_escape = m_buttons.front().code;
    if (m_style.helpButton) m_buttons.push_back(buttonOf(0));
    // The Help button counts after the set's, as Windows counts the first to
    // fourth button.
    const int wanted = m_style.defaultButton;
    // The index counts from 0. With Yes, No and Help, 2 means Help; with OK alone, 2 is out of
    // range and falls back to 0.
    m_default = wanted >= 0 && wanted < static_cast<int>(m_buttons.size()) ? wanted : 0;
}

std::u16string MessageBoxModel::readableText() const {
    std::u16string text;
    for (std::size_t i = 0; i < m_paragraphs.size(); ++i) {
        if (i > 0) text += u'\n';
        text += trimmed(m_paragraphs[i]);
    }
    return text;
}

std::u16string MessageBoxModel::iconMeaning() const {
    // The words the window's icon options use, so that the box is said with
    // the icon the user chose.
    switch (m_style.icon) {
        case codegen::Icon::Critical: return u"Critical Error";
        case codegen::Icon::Question: return u"Question";
        case codegen::Icon::Exclamation: return u"Exclamation";
        case codegen::Icon::Information: return u"Information";
        case codegen::Icon::None: break;
    }
    return {};
}

// Lays the box out as Windows does for Ctrl+C. The paragraphs keep their blanks here, unlike in
// readableText.
std::u16string MessageBoxModel::copyText() const {
    const std::u16string rule = u"---------------------------\r\n";
    std::u16string text = rule + m_title + u"\r\n" + rule;
    for (std::size_t i = 0; i < m_paragraphs.size(); ++i) {
        if (i > 0) text += u"\r\n";
        text += m_paragraphs[i];
    }
    text += u"\r\n" + rule;
    for (const BoxButton& button : m_buttons) text += button.text + u"   ";
    return text + u"\r\n" + rule;
}

BoxAction MessageBoxModel::press(int index) const {
    if (index < 0 || index >= static_cast<int>(m_buttons.size())) return {};
    const int code = m_buttons[static_cast<std::size_t>(index)].code;
    if (code == 0) return {BoxAction::Help};
    return {BoxAction::Answer, code, index};
}

BoxAction MessageBoxModel::answerClick(int index) const { return press(index); }

BoxAction MessageBoxModel::answerClose() const {
    if (!m_escape) return {};
    return {BoxAction::Answer, *m_escape, 0};
}

// The order of the tests matters: copy, F1, Escape and Tab are settled before the field gets the
// rest, so those last three work from the field too.
BoxAction MessageBoxModel::answerKey(const BoxKey& key, int focused) const {
    const Modifiers held = key.modifiers;
    const bool ctrl = (held & ControlModifier) != 0;
    const bool alt = (held & AltModifier) != 0;
    const bool meta = (held & MetaModifier) != 0;
    const bool inField = m_hasField && focused == kField;
    const int count = static_cast<int>(m_buttons.size());

    // Ctrl+C and Ctrl+Insert copy the box; on a Mac Cmd+C does. In the field
    // they are the field's.
    const bool copyKey = (held == ControlModifier && (key.key == 'C' || key.key == kKeyInsert)) ||
                         (held == MetaModifier && key.key == 'C');
    if (copyKey) return inField ? BoxAction{BoxAction::PassOn} : BoxAction{BoxAction::Copy};
    if (key.key == vbKeyF1 && held == NoModifier) return {BoxAction::Help};
    if (key.key == vbKeyEscape && !ctrl && !alt && !meta) return answerClose();
    if (key.key == vbKeyTab && !ctrl && !alt && !meta) {
        // The field (when there is one) and the buttons, in a ring.
        const int first = m_hasField ? kField : 0;
        // A focus outside the ring is first pulled to its nearer end. Stepping by one from field
        // to buttons needs kField to lie just before 0.
        const int at = std::clamp(focused, first, count - 1);
        const bool back = (held & ShiftModifier) != 0;
        int next = at + (back ? -1 : 1);
        if (next >= count) next = first;
        if (next < first) next = count - 1;
        return {BoxAction::Focus, 0, next};
    }
    if (inField) return {BoxAction::PassOn};

    // When no button has the focus, arrows and Enter start from the default button.
    const int at = focused >= 0 && focused < count ? focused : m_default;
    if (!ctrl && !alt && !meta) {
        // Adding count keeps the remainder from going negative: from button 0 of 3, (0 + 3 - 1) %
        // 3 is 2.
        if (key.key == kKeyLeft || key.key == kKeyUp)
            return {BoxAction::Focus, 0, (at + count - 1) % count};
        if (key.key == kKeyRight || key.key == kKeyDown)
            return {BoxAction::Focus, 0, (at + 1) % count};
        // Repeats of a held key are swallowed, so holding Enter down cannot answer the box by
        // itself.
        if (key.key == vbKeyReturn || key.key == vbKeySpace)
            return key.repeat ? BoxAction{} : press(at);
    }
    // A button's underlined letter presses it, with Alt (Option) or without:
    // the letter typed, or the key's own where Option makes another character.
    if (!ctrl && !meta) {
        char16_t letter = 0;
        if (isLetter(key.character))
            letter = upper(key.character);
        else if (key.key >= 'A' && key.key <= 'Z')
            letter = static_cast<char16_t>(key.key);
        if (letter != 0) {
            for (int i = 0; i < count; ++i)
                if (m_buttons[static_cast<std::size_t>(i)].letter == letter) return press(i);
        }
    }
    return {};
}

// Fills each line with as many words as fit. More than maxLines lines in the result means the text
// is too tall, and it may then be cut short. At one unit a character and width 5, "ab  cdefgh"
// becomes "ab", "cdefg" and "h".
std::vector<std::u16string> WrapParagraph(const std::u16string& paragraph, int width,
                                          const TextMeasure& measure, std::size_t maxLines) {
    std::vector<std::u16string> lines;
    std::u16string line;
    // The longest start of `piece` that fits a line, one character at least:
    // found by doubling, then halving, so that a long word costs a few
    // measures a line rather than one a character.
    const auto fittingStart = [&](std::u16string_view piece) {
        // The search assumes that a longer start is never narrower. With 10 characters of which 5
        // fit, 2 and 4 fit and 8 does not; then 6 fails, 5 fits, and 5 is returned.
        std::size_t fits = 1;
        std::size_t tooLong = piece.size() + 1;
        for (std::size_t probe = 2; probe <= piece.size(); probe *= 2) {
            if (measure.width(piece.substr(0, probe)) > width) {
                tooLong = probe;
                break;
            }
            fits = probe;
        }
        if (tooLong > piece.size() && measure.width(piece) <= width) return piece.size();
        tooLong = std::min(tooLong, piece.size());
        while (tooLong - fits > 1) {
            const std::size_t middle = fits + (tooLong - fits) / 2;
            (measure.width(piece.substr(0, middle)) <= width ? fits : tooLong) = middle;
        }
        return fits;
    };
    // A piece too wide for a line of its own breaks where it meets the edge.
    const auto takeBroken = [&](std::u16string piece) {
        std::size_t at = 0;
        while (lines.size() <= maxLines) {
            const std::u16string_view rest = std::u16string_view(piece).substr(at);
            std::size_t cut = fittingStart(rest);
            if (cut == rest.size()) break;
            // Moves a cut between the halves of a surrogate pair back by one. A cut of 1 stays, as
            // 0 would make no progress.
            if (isLowSurrogate(rest[cut]) && cut > 1) --cut;
            lines.emplace_back(rest.substr(0, cut));
            at += cut;
        }
        // The remainder stays open, so the next word can join it.
        line = piece.substr(at);
    };
    std::size_t i = 0;
    while (i < paragraph.size() && lines.size() <= maxLines) {
        std::size_t j = i;
        while (j < paragraph.size() && paragraph[j] == u' ') ++j;
        std::size_t k = j;
        while (k < paragraph.size() && paragraph[k] != u' ') ++k;
        const std::u16string word = paragraph.substr(j, k - j);
        // Blanks between words are kept as typed while the line fits, and dropped where it breaks.
        std::u16string candidate = line + paragraph.substr(i, j - i) + word;
        if (measure.width(candidate) <= width) {
            line = std::move(candidate);
        } else if (word.empty()) {
            // Blanks at the end of a full line are not shown.
        } else if (!line.empty()) {
            lines.push_back(line);
            takeBroken(word);
        } else {
            takeBroken(std::move(candidate));
        }
        i = k;
    }
    // Runs even when nothing was added, so an empty paragraph still takes up a line.
    lines.push_back(line);
    return lines;
}

// Tries the candidate widths from narrow to wide and keeps the first whose lines fit the height;
// failing that, the widest.
WrappedText MessageBoxModel::wrap(const TextMeasure& measure, const BoxRoom& room) const {
    int longest = 0;
    for (const std::u16string& paragraph : m_paragraphs)
        longest = std::max(longest, measure.width(paragraph));
    // A dialog unit across is a quarter of the font's average character width.
    const int average =
        (measure.width(u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") / 26 + 1) / 2;
    // If the 52 letters measure 364, the average is (14 + 1) / 2 = 7 and this candidate is 1946 /
    // 4 = 486.
    std::vector<int> widths = {longest, 278 * average / 4};
    if (room.workWidth > 0) {
        // With a work width of 1600 and 100 beside the text, these are 900, 1100 and 1300.
        for (const int eighths : {5, 6, 7})
            widths.push_back(room.workWidth * eighths / 8 - room.besideText);
    }
    // A large besideText can make a share zero or negative.
    for (int& width : widths) width = std::max(width, 1);
    std::sort(widths.begin(), widths.end());
    widths.erase(std::unique(widths.begin(), widths.end()), widths.end());
    // A box wider than the work area is no choice, though the text be tall.
    if (room.workWidth > 0) {
        // Starts at the second width so that one always remains for the loop and for back().
        const auto tooWide = std::find_if(widths.begin() + 1, widths.end(), [&](int width) {
            return width + room.besideText > room.workWidth;
        });
        widths.erase(tooWide, widths.end());
    }

    // The lines a box that fits the work area has room for; a width that
    // needs more is given up as soon as it does, but for the widest.
    std::size_t roomLines = static_cast<std::size_t>(-1);
    // Clamped at 0 because a negative count would turn into a huge one as size_t. For example,
    // (900 - 150) / 20 leaves room for 37 lines.
    if (room.workHeight > 0 && room.lineHeight > 0)
        roomLines = static_cast<std::size_t>(std::max(0, (room.workHeight - room.aroundText) / room.lineHeight));
    WrappedText wrapped;
    for (const int width : widths) {
        const bool widest = width == widths.back();
        // The widest has no limit, so the text it leaves is complete even when too tall.
        const std::size_t budget = widest ? static_cast<std::size_t>(-1) : roomLines;
        wrapped.lines.clear();
        for (const std::u16string& paragraph : m_paragraphs) {
            // Also keeps the subtraction below from wrapping round.
            if (wrapped.lines.size() > budget) break;
            std::vector<std::u16string> lines =
                WrapParagraph(paragraph, width, measure, budget - wrapped.lines.size());
            wrapped.lines.insert(wrapped.lines.end(), lines.begin(), lines.end());
        }
        const bool fitsDown =
            room.workHeight <= 0 ||
            static_cast<int>(wrapped.lines.size()) * room.lineHeight + room.aroundText <=
                room.workHeight;
        if (fitsDown) break;
    }
    // The width reported is that of the widest line, which can be less than the candidate.
    for (const std::u16string& line : wrapped.lines)
        wrapped.width = std::max(wrapped.width, measure.width(line));
    return wrapped;
}

}  // namespace presenter
