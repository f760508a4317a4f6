#include "HelpContext.h"

namespace codegen {

std::optional<std::int32_t> ReadHelpContext(std::u16string_view) { return 0; }

}  // namespace codegen
