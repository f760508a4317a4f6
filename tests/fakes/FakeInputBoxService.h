#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/InputBoxService.h"

namespace fakes {

// Records every input box shown and the window it was shown over; answers
// from `answers` in order (an empty answer: the user cancelled), then as a
// user who presses Enter at once: with the default text. `onShow`, when
// set, runs while the "box is open" (before the answer is taken).
class FakeInputBoxService : public platform::InputBoxService {
public:
    std::optional<std::u16string> show(const codegen::InputboxSetting& setting,
                                       platform::WindowHandle parent) override;

    std::vector<codegen::InputboxSetting> shown;
    std::vector<platform::WindowHandle> parents;
    std::deque<std::optional<std::u16string>> answers;
    std::function<void(const codegen::InputboxSetting&)> onShow;
};

}  // namespace fakes
