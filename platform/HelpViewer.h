#pragma once

#include <cstdint>
#include <string>

#include "WindowHandle.h"

namespace platform {

// Help commands, numbered as the help viewer API numbers them.
enum class HelpCommand : int { Context = 1, Contents = 3 };

// The help viewer.
class HelpViewer {
public:
    HelpViewer() = default;
    HelpViewer(const HelpViewer&) = delete;
    HelpViewer& operator=(const HelpViewer&) = delete;
    virtual ~HelpViewer() = default;

    // Opens helpFile at its contents or at the topic of `context`; `over` is the
    // modal window (if any) the viewer must stay usable above. A file that cannot
    // be shown gets a clear message naming it.
    virtual void showHelp(const std::u16string& helpFile, HelpCommand command, std::int32_t context,
                          WindowHandle over) = 0;
};

}  // namespace platform
