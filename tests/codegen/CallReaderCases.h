#pragma once

// What the call reader's tests share: a table row of a call and the setting it
// reads as, and the check that a text reads as a given setting, with output
// that shows what was read instead.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <variant>

#include "TestText.h"
#include "codegen/CallReader.h"

namespace codegen_test {

using codegen::CallReading;
using codegen::MsgboxSetting;
using codegen::NotUnderstood;
using codegen::ReadMsgboxCall;

// A call and the setting and fields it reads as; unnamed values are the defaults.
struct ReadRow {
    std::u16string_view text = u"";
    std::u16string_view prompt = u"";
    std::u16string_view buttons = u"vbOKOnly";
    std::u16string_view icon = u"";
    std::u16string_view defaultButton = u"vbDefaultButton1";
    std::u16string_view modal = u"vbApplicationModal";
    std::u16string_view title = u"";
    std::u16string_view helpFile = u"";
    std::int32_t context = 0;
    std::u16string_view contextText = u"0";
    // The style flags: help button, set foreground, right-aligned, right-to-left.
    std::array<bool, 4> flags{};
};

inline void PrintTo(const ReadRow& r, std::ostream* os) { *os << Visible(r.text); }

inline CallReading Expected(const ReadRow& r) {
    CallReading e;
    codegen::InitMsgboxSetting(e.setting);
    e.setting.MsgButtons = r.buttons;
    e.setting.MsgIcon = r.icon;
    e.setting.MsgDefaultButton = r.defaultButton;
    e.setting.MsgModal = r.modal;
    e.setting.MsgPrompt = r.prompt;
    e.setting.MsgTitle = r.title;
    e.setting.MsgHelpFile = r.helpFile;
    e.setting.MsgHelpContext = r.context;
    e.helpContextText = r.contextText;
    for (std::size_t i = 0; i < codegen::kStyleItems.size(); ++i)
        e.setting.*codegen::kStyleItems[i].member = r.flags[i] ? codegen::kTrue : codegen::kFalse;
    return e;
}

inline std::string Describe(const codegen::CallReadResult& result) {
    if (const auto* error = std::get_if<NotUnderstood>(&result))
        return "not understood: " + Visible(codegen::NotUnderstoodText(*error));
    const CallReading& r = std::get<CallReading>(result);
    const MsgboxSetting& s = r.setting;
    return "[" + Visible(s.MsgButtons) + "|" + Visible(s.MsgIcon) + "|" +
           Visible(s.MsgDefaultButton) + "|" + Visible(s.MsgModal) + "|" + Visible(s.MsgPrompt) +
           "|" + Visible(s.MsgTitle) + "|" + Visible(s.MsgHelpFile) + "|" +
           std::to_string(s.MsgHelpContext) + "|" + Visible(r.helpContextText) + "]";
}

inline void ExpectReads(std::u16string_view text, const CallReading& expected) {
    const codegen::CallReadResult result = ReadMsgboxCall(text);
    const auto* reading = std::get_if<CallReading>(&result);
    ASSERT_NE(reading, nullptr) << Describe(result) << "\nfrom: " << Visible(text);
    EXPECT_EQ(*reading, expected) << Describe(result) << "\nfrom: " << Visible(text);
}

}  // namespace codegen_test
