/*
 * Makes a scratch directory and owns it: the constructor creates it and the destructor deletes the
 * whole tree. A failed creation leaves m_path empty, which valid() reports and which keeps the
 * destructor from deleting anything, so a test checks valid() before it uses path() or write().
 * read() is static and takes a full path, such as one that path() returned.
 */
#pragma once

// A folder of the test's own in the temporary folder, removed with
// everything in it at the end of the test.

#include <windows.h>

#include <string>
#include <string_view>

namespace win32_test {

class TempFolder {
public:
    TempFolder() {
        wchar_t temp[MAX_PATH + 1] = {};
        if (GetTempPathW(MAX_PATH + 1, temp) == 0) return;
        // The process and a counter keep parallel tests apart.
        static int made = 0;
        // GetTempPathW ends its result with a backslash, so the name is joined on without one.
        const std::wstring path = std::wstring(temp) + L"alertsmith-test-" +
                                  std::to_wstring(GetCurrentProcessId()) + L"-" +
                                  std::to_wstring(++made);
        // This fails if the folder already exists, so the destructor removes only a folder this
        // object made.
        if (CreateDirectoryW(path.c_str(), nullptr)) m_path = path;
    }
    ~TempFolder() {
        if (!m_path.empty()) removeTree(m_path);
    }
    // A copy would be a second owner and delete the folder while the first still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] bool valid() const { return !m_path.empty(); }
    // `name` inside the folder; the folder itself, with its final "\", for "".
    [[nodiscard]] std::wstring path(std::wstring_view name) const {
        return m_path + L"\\" + std::wstring(name);
    }
    bool write(std::wstring_view name, std::string_view content) const {
        HANDLE file = CreateFileW(path(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        DWORD written = 0;
        // A short write counts as a failure too.
        const bool ok = WriteFile(file, content.data(), static_cast<DWORD>(content.size()),
                                  &written, nullptr) &&
                        written == content.size();
        CloseHandle(file);
        return ok;
    }
    [[nodiscard]] static std::string read(const std::wstring& path) {
        HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        // A file that cannot be opened reads the same as an empty one.
        if (file == INVALID_HANDLE_VALUE) return {};
        std::string content;
        char chunk[4096];
        DWORD got = 0;
        // 10000 bytes arrive as 4096, 4096 and 1808; the next read succeeds with 0 bytes and ends
        // the loop.
        while (ReadFile(file, chunk, sizeof(chunk), &got, nullptr) && got > 0)
            content.append(chunk, got);
        CloseHandle(file);
        return content;
    }

private:
    static void removeTree(const std::wstring& folder) {
        WIN32_FIND_DATAW found{};
        HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = found.cFileName;
                if (name == L"." || name == L"..") continue;
                const std::wstring inside = folder + L"\\" + name;
                // DeleteFileW refuses a read-only file. `found` keeps the attributes from before
                // this call, so the directory test below still holds.
                SetFileAttributesW(inside.c_str(), FILE_ATTRIBUTE_NORMAL);
                if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
                    removeTree(inside);
                else
                    DeleteFileW(inside.c_str());
            } while (FindNextFileW(search, &found));
            // The open search keeps the folder in use, so it is closed before the folder is
            // removed.
            FindClose(search);
        }
        RemoveDirectoryW(folder.c_str());
    }

    std::wstring m_path;
};

}  // namespace win32_test
