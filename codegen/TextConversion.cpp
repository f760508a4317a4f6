#include "TextConversion.h"

namespace codegen {

std::u16string ConvertTextForMsgbox(std::u16string_view) { return {}; }
std::u16string QuoteLiteral(std::u16string_view) { return {}; }

}  // namespace codegen
