#include "app/WindowLoader.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include <filesystem>
#include <ostream>
#include <system_error>

#include "app/WindowMain.h"

namespace app {

namespace {

constexpr const char* kCannotStart = "alertsmith: cannot start the window: ";

// The window library's function `symbol`, or null with the reason said on `err`.
void* LoadEntry(const WindowLibraryPlaces& places, const char* symbol, std::ostream& err) {
    namespace fs = std::filesystem;
    if (places.programFolder.empty()) {
        // Never a folder relative to wherever the program was started from.
        err << kCannotStart << "the program's own folder is unknown\n";
        return nullptr;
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
        return nullptr;
    }

    // Lazy binding, as the loader would have bound these libraries had the
    // program been linked with them; local, so nothing of ours is shared.
    void* handle = dlopen(library.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (handle == nullptr) {
        err << kCannotStart << dlerror() << '\n';
        return nullptr;
    }
    void* entry = dlsym(handle, symbol);
    if (entry == nullptr) err << kCannotStart << dlerror() << '\n';
    // The library stays loaded until the process ends: its objects' destructors
    // run at exit, after the window has closed.
    return entry;
}

// Standard output, held back for as long as it lives: what the toolkit and the
// libraries under it write there goes to nowhere. An editor that filters its
// text through the program takes every byte of it for the user's code.
class HeldOutput {
public:
    HeldOutput() {
        std::fflush(stdout);
        m_out = dup(STDOUT_FILENO);
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nowhere >= 0) {
            dup2(nowhere, STDOUT_FILENO);
            close(nowhere);
        }
    }
    ~HeldOutput() {
        std::fflush(stdout);
        if (m_out >= 0) {
            dup2(m_out, STDOUT_FILENO);
            close(m_out);
        }
    }
    HeldOutput(const HeldOutput&) = delete;
    HeldOutput& operator=(const HeldOutput&) = delete;

private:
    int m_out = -1;
};

}  // namespace

int RunWindow(const WindowLibraryPlaces& places, int argc, char* argv[], std::ostream& err) {
    void* entry = LoadEntry(places, kWindowMainSymbol, err);
    if (entry == nullptr) return 1;
    return reinterpret_cast<WindowMainFunction>(entry)(argc, argv);
}

int RunEditWindow(const WindowLibraryPlaces& places, const char* program,
                  const presenter::EditStart& start, presenter::CopyTarget& target,
                  std::ostream& err) {
    void* entry = LoadEntry(places, kWindowEditSymbol, err);
    if (entry == nullptr) return 1;
    // The toolkit sees no option of ours (it takes --style for its own).
    std::string name = program != nullptr ? program : "alertsmith";
    char* argv[] = {name.data(), nullptr};
    int argc = 1;
    const HeldOutput held;
    return reinterpret_cast<WindowEditFunction>(entry)(argc, argv, start, target);
}

std::string ProgramFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return program.parent_path().string();
}

}  // namespace app
