#include "MsgboxSetting.h"

namespace codegen {

void InitMsgboxSetting(MsgboxSetting&) {}
std::optional<std::int16_t> GetMsgboxParameter(const MsgboxSetting&) { return 0; }
std::int16_t IconStyleValue(std::u16string_view) { return 0; }

}  // namespace codegen
