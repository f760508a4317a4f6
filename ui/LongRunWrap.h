#pragma once

class QPlainTextEdit;

namespace ui {

// Qt wraps a word longer than the line by trying every place in it, line by
// line: a run of n characters with no blank takes time with n squared (100,000
// characters 2.7 s to show, a megabyte over half a minute, measured on the
// development machine). Read Call or a paste of such a text froze the window.
// From a run of kLongRun characters on, the field wraps anywhere instead
// (a megabyte then shows in under a second); while the field holds no such
// run it wraps at word boundaries, as before.
inline constexpr int kLongRun = 1000;

// Keeps `edit`'s wrapping so, for every text put into it.
void WrapLongRunsAnywhere(QPlainTextEdit* edit);

}  // namespace ui
