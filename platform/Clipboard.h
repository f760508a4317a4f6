#pragma once

#include <optional>
#include <string>

namespace platform {

// The system clipboard, plain text only.
class Clipboard {
public:
    Clipboard() = default;
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;
    virtual ~Clipboard() = default;

    // Replaces the clipboard's text with `text`; false when the clipboard
    // would not take it (another program holds it, or the desktop refused),
    // and then it keeps what it had.
    [[nodiscard]] virtual bool setText(const std::u16string& text) = 0;
    // The clipboard's plain text, as another program put it there; empty when
    // it holds none.
    [[nodiscard]] virtual std::u16string text() = 0;
    // The text to read a call from: the clipboard's text, or nothing when the
    // user declined to hand it over (where it is asked of the user, as a web
    // page asks for a paste when the browser will not let it read).
    [[nodiscard]] virtual std::optional<std::u16string> textToRead() { return text(); }
};

}  // namespace platform
