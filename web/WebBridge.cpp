/*
 * Moves texts over the script boundary: one function takes ownership of a buffer the script
 * filled, the other quotes a text as JSON.
 */
#include "WebBridge.h"

#include <cstdlib>

namespace web {

std::u16string TakeText(char16_t* text) {
    if (text == nullptr) return {};
    // Units 5 and 1 give 5 + 65536 = 65541.
    const std::size_t length = static_cast<std::size_t>(text[0]) |
                               (static_cast<std::size_t>(text[1]) << 16);
    std::u16string copy(text + 2, length);
    std::free(text);
    return copy;
}

std::u16string JsonText(std::u16string_view text) {
    static constexpr char16_t kHex[] = u"0123456789abcdef";
    std::u16string out = u"\"";
    for (const char16_t c : text) {
        if (c == u'"' || c == u'\\') {
            out += u'\\';
            out += c;
        } else if (c < 0x20) {
            out += u"\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else {
            out += c;
        }
    }
    return out + u'"';
}

}  // namespace web
