// The writers' lock: LockFileEx on the file a path names, taken again when a
// save replaced that file while waiting (or on a meeting file beside it
// while it is missing).
#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <filesystem>

#include "FileSystem_win.h"
#include "LockCalls.h"
#include "LockWait.h"

namespace qj::lock {

using files::Handle;
using Missing = FileLock::Missing;

void release(int fd) {
    _close(fd);
}

namespace {

Failure refused(const std::string& path) {
    Failure f = fail(ErrorCategory::Io, "refused: not a regular file");
    f.file = path;
    f.system_error = EINVAL;
    return f;
}

// One byte far past any content: a Windows lock binds reads and writes of
// its range, and the writers (this process too, through other handles) must
// still read the file. ERROR_SUCCESS or why not.
DWORD lock_Exclusive(HANDLE h) {
    OVERLAPPED past_end{};
    past_end.Offset = MAXDWORD - 1;
    past_end.OffsetHigh = 0x7FFFFFFF;
    return LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &past_end)
               ? ERROR_SUCCESS
               : GetLastError();
}

bool is_Missing(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES &&
           GetLastError() == ERROR_FILE_NOT_FOUND;
}

// Whether a missing name is there again within a short wait.
bool appears_Soon(const std::wstring& path) {
    files::LockWait wait(20);
    while (wait.pause())
        if (!is_Missing(path)) return true;
    return false;
}

// While the file is missing its writers meet at a hidden ".NAME.qjlock"
// beside it (a folder takes no lock on Windows, and holding it open alone
// would be refused while any program has it as its current folder). The
// system removes it when its last holder closes it, also one that is killed.
std::wstring meeting_File(const std::wstring& target) {
    const std::filesystem::path p(target);
    return (p.parent_path() / (L"." + p.filename().wstring() + L".qjlock")).wstring();
}

}  // namespace

Result<int> acquire(const std::string& path, int timeout_ms, Missing missing) {
    auto target = files::resolve_Target(path);
    if (!target) return target.error();
    auto wide = files::wide_Path(target.value());
    if (!wide) return wide.error();
    const std::wstring meeting = meeting_File(*wide);
    files::LockWait wait(timeout_ms);
    for (;;) {
        Handle h(files::open_Shared(*wide, GENERIC_READ, OPEN_EXISTING));
        DWORD err = h.valid() ? ERROR_SUCCESS : GetLastError();
        bool locked = false;
        if (err == ERROR_FILE_NOT_FOUND && missing == Missing::LockFolder) {
            h.h = CreateFileW(meeting.c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
            err = h.valid() ? lock_Exclusive(h.h) : GetLastError();
            // One that its last holder is removing refuses new opens for a moment.
            if (err == ERROR_ACCESS_DENIED && GetFileAttributesW(meeting.c_str()) != INVALID_FILE_ATTRIBUTES)
                err = ERROR_SHARING_VIOLATION;
            // Still no file, now that no other writer can be between the look and the hold?
            if (err == ERROR_SUCCESS && !is_Missing(*wide)) continue;
            // A replacement may leave the name empty for a moment while the
            // writer that holds the lock puts the new file in place (Wine's
            // does): a name that fills again within a few milliseconds was
            // being replaced, not missing, and its file is the one to lock.
            if (err == ERROR_SUCCESS && appears_Soon(*wide)) continue;
            locked = err == ERROR_SUCCESS;
        } else {
            if (err == ERROR_FILE_NOT_FOUND) {
                h.h = files::open_Shared(*wide, GENERIC_READ, OPEN_ALWAYS);
                err = h.valid() ? ERROR_SUCCESS : GetLastError();
            }
            if (h.valid()) {
                BY_HANDLE_FILE_INFORMATION info{};
                if (GetFileType(h.h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h.h, &info) ||
                    (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    return refused(path);
                err = lock_Exclusive(h.h);
                if (err == ERROR_SUCCESS) {
                    // Still the file at the path (a save may have renamed another over it)?
                    const FileStamp held = files::stamp_Of(h.h);
                    Handle now(files::open_Shared(*wide, FILE_READ_ATTRIBUTES, OPEN_EXISTING));
                    const FileStamp there = now.valid() ? files::stamp_Of(now.h) : FileStamp{};
                    if (!there.exists || there.device != held.device || there.inode != held.inode) continue;
                    locked = true;
                }
            }
        }
        if (locked) {
            const int fd = files::to_Fd(h.release(), _O_RDONLY);
            if (fd < 0) return files::io_failure(path, "cannot lock", EMFILE);
            return fd;
        }
        const bool busy =
            err == ERROR_LOCK_VIOLATION || err == ERROR_SHARING_VIOLATION || err == ERROR_IO_PENDING;
        if (!busy) return files::win_failure(path, "cannot lock", err);
        if (!wait.pause()) return files::LockWait::busy(path);
    }
}

}  // namespace qj::lock
