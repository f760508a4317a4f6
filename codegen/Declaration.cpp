#include "Declaration.h"

namespace codegen {

std::optional<std::u16string> MsgboxDeclaration(const MsgboxSetting&) { return std::u16string(); }
std::u16string ConstantExpression(const MsgboxSetting&) { return {}; }

}  // namespace codegen
