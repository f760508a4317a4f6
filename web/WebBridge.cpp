/*
 * Copies the script's buffer into a string, then releases it.
 */
#include "WebBridge.h"

#include <cstdlib>

namespace web {

std::u16string TakeText(char16_t* text) {
    if (text == nullptr) return {};
    std::u16string copy(text);
    std::free(text);
    return copy;
}

}  // namespace web
