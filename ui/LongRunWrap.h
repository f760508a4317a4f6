#pragma once

#include "platform/qt/LongRun.h"

class QPlainTextEdit;

namespace ui {

// The message field wraps anywhere from a run of kLongRun characters with no
// blank on (platform/qt/LongRun.h says why); while it holds no such run it
// wraps at word boundaries, as before.
inline constexpr int kLongRun = platform::kLongRun;

// Keeps `edit`'s wrapping so, for every text put into it.
void WrapLongRunsAnywhere(QPlainTextEdit* edit);

}  // namespace ui
