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

// Writers of a file meet at a hidden ".NAME.qjlock" beside it while its name
// is empty: while it is missing (a folder takes no lock on Windows, and
// holding it open would be refused while any program has it as its current
// folder), and while a save moves the old file away and the new one in
// (Wine's replacement leaves the name empty for that moment). The system
// removes the file when its last holder closes it, also one that is killed.
std::wstring meeting_File(const std::wstring& target);
// The meeting file opened and locked; ERROR_SUCCESS or why not
// (ERROR_LOCK_VIOLATION or ERROR_SHARING_VIOLATION: another writer holds it).
DWORD hold_Meeting(const std::wstring& meeting, Handle& held);
// An exclusive lock of one byte far past any content: a Windows lock binds
// reads and writes of its range, and the writers must still read the file.
DWORD lock_Exclusive(HANDLE h);

// The file a save must change: a symbolic link is followed, so the link
// stays and the file it names gets the new content.
Result<std::string> resolve_Target(const std::string& path);

}  // namespace qj::files
