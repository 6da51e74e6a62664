// The writers' lock: LockFileEx on the file a path names, taken again when a
// save replaced that file while waiting (or on a meeting file beside it
// while it is missing).
#include <fcntl.h>
#include <io.h>

#include <cerrno>

#include "FileSystem_win.h"
#include "LockCalls.h"
#include "LockWait.h"

namespace qj::lock {

using files::Handle;
using files::lock_Exclusive;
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

bool is_Missing(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES &&
           GetLastError() == ERROR_FILE_NOT_FOUND;
}

}  // namespace

Result<int> acquire(const std::string& path, int timeout_ms, Missing missing) {
    auto target = files::resolve_Target(path);
    if (!target) return target.error();
    auto wide = files::wide_Path(target.value());
    if (!wide) return wide.error();
    const std::wstring meeting = files::meeting_File(*wide);
    files::LockWait wait(timeout_ms);
    for (;;) {
        Handle h(files::open_Shared(*wide, GENERIC_READ, OPEN_EXISTING));
        DWORD err = h.valid() ? ERROR_SUCCESS : GetLastError();
        bool locked = false;
        if (err == ERROR_FILE_NOT_FOUND && missing == Missing::LockFolder) {
            err = files::hold_Meeting(meeting, h);
            // A save holds the meeting file while the name is empty between
            // its old file and its new one: held here, the name is either
            // filled again (its file is the one to lock) or truly missing.
            if (err == ERROR_SUCCESS && !is_Missing(*wide)) continue;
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
