#pragma once

#include <string_view>

namespace presenter {

// The author's contact address, shown in the About and the Bug Report boxes.
inline constexpr std::u16string_view kContactEmail = u"alertsmith@example.org";

}  // namespace presenter
