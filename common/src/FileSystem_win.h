#pragma once
// What the Windows file reader, save routine and writers' lock share. Files
// are opened as handles and carried as C runtime descriptors, so that the
// classes keep one shape on every platform.
#include <windows.h>

#include <string>

#include "qj/FileIO.h"

namespace qj::files {

// A UTF-8 path as the wide-character functions take it; fails for text that
// is no UTF-8, rather than opening some other file.
Result<std::wstring> wide_Path(const std::string& path);
std::string utf8_Of(const std::wstring& wide);

// The errno value closest to a Windows error, for callers that tell errors
// apart (a missing file, a full disk, a lock held elsewhere).
int errno_Of(DWORD err);
Failure win_failure(const std::string& path, const std::string& what, DWORD err);
Failure io_failure(const std::string& path, const std::string& what, int err);

// Identity, size and times of an open handle; exists is false when they
// cannot be read.
FileStamp stamp_Of(HANDLE h);

// A descriptor owning `h` (closed on failure); -1 when none can be made.
int to_Fd(HANDLE h, int flags);
HANDLE handle_Of(int fd);

// Closes the handle when it goes out of scope.
struct Handle {
    HANDLE h = INVALID_HANDLE_VALUE;
    Handle() = default;
    explicit Handle(HANDLE handle) : h(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (valid()) CloseHandle(h);
    }
    [[nodiscard]] bool valid() const { return h != INVALID_HANDLE_VALUE && h != nullptr; }
    HANDLE release() {
        HANDLE r = h;
        h = INVALID_HANDLE_VALUE;
        return r;
    }
};

// Opens a path with every sharing mode, so that readers and writers of other
// programs are not shut out; folders open too (to be told apart).
HANDLE open_Shared(const std::wstring& path, DWORD access, DWORD disposition);

// The file a save must change: a symbolic link is followed, so the link
// stays and the file it names gets the new content.
Result<std::string> resolve_Target(const std::string& path);

}  // namespace qj::files
