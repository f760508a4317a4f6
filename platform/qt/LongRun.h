#pragma once

#include <QStringView>

namespace platform {

// Qt wraps a word longer than the line by trying every place in it, line by
// line: a run of n characters with no blank takes time with n squared (100,000
// characters 2.7 s to show, a megabyte over half a minute, measured on the
// development machine). A text view that holds a run of kLongRun characters
// wraps anywhere instead (a megabyte then shows in under a second).
inline constexpr int kLongRun = 1000;

// Whether `text` holds kLongRun characters in a row with no blank among them.
[[nodiscard]] inline bool HasLongRun(QStringView text) {
    int run = 0;
    for (const QChar c : text) {
        // A selection's text holds U+2029 for a paragraph's end.
        run = c.isSpace() ? 0 : run + 1;
        if (run >= kLongRun) return true;
    }
    return false;
}

}  // namespace platform
