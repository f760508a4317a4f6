#pragma once

class QMessageBox;

namespace platform {

class Clipboard;

// Ctrl+C and Ctrl+Insert on `box` put the box's text on `clipboard`, as the
// message boxes of Windows do, for pasting into a bug report or a chat: with
// CR LF line breaks, a line of 27 hyphens, the title, a line of hyphens, the
// prompt, a line of hyphens, the captions of the buttons in their order
// without access-key marks, each followed by three blanks, a line of
// hyphens. The box stays open and no button is pressed; the key goes to no
// other handler, in the box or in the program.
void CopyTextOnCopyKeys(QMessageBox& box, Clipboard& clipboard);

}  // namespace platform
