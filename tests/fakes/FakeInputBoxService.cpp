/*
 * Logs the setting and parent before calling `onShow`, so the hook finds this call recorded and
 * can still queue the answer it will get.
 */
#include "FakeInputBoxService.h"

namespace fakes {

std::optional<std::u16string> FakeInputBoxService::show(const codegen::InputboxSetting& setting,
                                                        platform::WindowHandle parent) {
    shown.push_back(setting);
    parents.push_back(parent);
    if (onShow) onShow(shown.back());
    if (answers.empty()) return setting.InputDefault;
    std::optional<std::u16string> answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

}  // namespace fakes
