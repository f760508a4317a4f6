#include "app/WindowLoader.h"

#include <dlfcn.h>

#include <filesystem>
#include <ostream>
#include <system_error>

#include "app/WindowMain.h"

namespace app {

namespace {

constexpr const char* kCannotStart = "alertsmith: cannot start the window: ";

}  // namespace

int RunWindow(const WindowLibraryPlaces& places, int argc, char* argv[], std::ostream& err) {
    namespace fs = std::filesystem;
    if (places.programFolder.empty()) {
        // Never a folder relative to wherever the program was started from.
        err << kCannotStart << "the program's own folder is unknown\n";
        return 1;
    }
    const fs::path beside = fs::path(places.programFolder) / places.fileName;
    const fs::path installedFolder =
        (fs::path(places.programFolder) / places.installedFolder).lexically_normal();
    const fs::path installed = installedFolder / places.fileName;

    std::error_code error;
    fs::path library;
    if (fs::exists(beside, error))
        library = beside;
    else if (fs::exists(installed, error))
        library = installed;
    else {
        err << kCannotStart << places.fileName << " is neither in "
            << fs::path(places.programFolder).lexically_normal().string() << " nor in "
            << installedFolder.string() << '\n';
        return 1;
    }

    // Lazy binding, as the loader would have bound these libraries had the
    // program been linked with them; local, so nothing of ours is shared.
    void* handle = dlopen(library.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (handle == nullptr) {
        err << kCannotStart << dlerror() << '\n';
        return 1;
    }
    void* entry = dlsym(handle, kWindowMainSymbol);
    if (entry == nullptr) {
        err << kCannotStart << dlerror() << '\n';
        return 1;
    }
    // The library stays loaded until the process ends: its objects' destructors
    // run at exit, after the window has closed.
    return reinterpret_cast<WindowMainFunction>(entry)(argc, argv);
}

std::string ProgramFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return program.parent_path().string();
}

}  // namespace app
