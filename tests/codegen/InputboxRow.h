#pragma once

// An input box of a test table, written short: the arguments in InputBox's order.

#include <cstdint>
#include <optional>
#include <string>

#include "codegen/InputboxSetting.h"

namespace codegen_test {

struct InputboxRow {
    std::u16string prompt = {}, title = {}, defaultText = {};
    std::optional<std::int32_t> x = {}, y = {};
    std::u16string helpFile = {};
    std::optional<std::int32_t> context = {};
    bool chrW = false;  // characters outside Windows-1252 as ChrW()

    [[nodiscard]] codegen::InputboxSetting setting() const {
        codegen::InputboxSetting s;
        s.InputPrompt = prompt;
        s.InputTitle = title;
        s.InputDefault = defaultText;
        s.InputX = x;
        s.InputY = y;
        s.InputHelpFile = helpFile;
        s.InputHelpContext = context;
        s.ChrWOutside = chrW ? codegen::kTrue : codegen::kFalse;
        return s;
    }
};

}  // namespace codegen_test
