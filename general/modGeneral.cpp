#include "modGeneral.h"

#include <optional>

#include "platform/Desktop.h"
#include "platform/FileSystem.h"

namespace general {

int NumericKeyOnly(int keyAscii, platform::Desktop& desktop) {
    constexpr int kEnter = 13;
    constexpr int kBackspace = 8;
    if (keyAscii == kEnter || keyAscii == kBackspace || (keyAscii >= '0' && keyAscii <= '9'))
        return keyAscii;
    desktop.beep();
    return 0;
}

std::u16string GetFileTitle(const std::u16string& path) {
    const std::size_t separator = path.find_last_of(u"/\\");
    return separator == std::u16string::npos ? path : path.substr(separator + 1);
}

bool FileExists(const std::u16string& path, platform::FileSystem& files) {
    try {
        const std::u16string title = GetFileTitle(path);
        // A path that ends in a separator names a folder, never a file.
        if (title.empty()) return false;
        // A pattern may match files, but it names none.
        if (title.find_first_of(u"*?") != std::u16string::npos) return false;
        // File names are case-sensitive here: only the exact name is the file.
        const std::optional<std::u16string> listed = files.listFile(path);
        return listed.has_value() && *listed == title;
    } catch (...) {
        // Whatever stops the look-up (a bad path, a folder out of reach), the
        // answer is that the file is not there.
        return false;
    }
}

}  // namespace general
