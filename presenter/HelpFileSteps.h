#pragma once

// The steps about a box's help file that both builder windows take: the
// browse button's file dialog, and the question when the named file is not
// there.

#include <optional>
#include <string>

#include "platform/Services.h"

namespace presenter {

// The browse button's dialog, starting at `current`: the file chosen, as
// chosen (names differ by letter case), or nothing when cancelled.
[[nodiscard]] std::optional<std::u16string> ChooseHelpFile(const platform::Services& services,
                                                           const std::u16string& current,
                                                           platform::WindowHandle parent);

// The named help file cannot be found: asks whether the user wants to find
// it or name another; true for Yes (the command stops, and the help file
// field takes the focus).
[[nodiscard]] bool AskToFindHelpFile(platform::MessageBoxService& messageBox);

}  // namespace presenter
