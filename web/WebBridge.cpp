#include "WebBridge.h"

#include <cstdlib>

namespace web {

std::u16string TakeText(char16_t* text) {
    if (text == nullptr) return {};
    const std::size_t length = static_cast<std::size_t>(text[0]) |
                               (static_cast<std::size_t>(text[1]) << 16);
    std::u16string copy(text + 2, length);
    std::free(text);
    return copy;
}

}  // namespace web
