// The writers' lock: LockFileEx on the file a path names, taken again when a
// save replaced that file while waiting. While the file is missing, its
// folder is held open for this process alone instead (a folder takes no
// byte-range lock); the writers' own opens of the folder then wait.
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "FileSystem_win.h"

namespace qj {

using files::Handle;

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) _close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

FileLock::~FileLock() {
    if (fd_ >= 0) _close(fd_);  // closing releases the lock
}

namespace {

Failure refused(const std::string& path) {
    Failure f = fail(ErrorCategory::Io, "refused: not a regular file");
    f.file = path;
    f.system_error = EINVAL;
    return f;
}

}  // namespace

Result<FileLock> FileLock::acquire(const std::string& path, int timeout_ms, Missing missing) {
    auto target = files::resolve_Target(path);
    if (!target) return target.error();
    auto wide = files::wide_Path(target.value());
    if (!wide) return wide.error();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    auto pause = std::chrono::microseconds(100);
    for (;;) {
        Handle h(files::open_Shared(*wide, GENERIC_READ, OPEN_EXISTING));
        DWORD err = h.valid() ? ERROR_SUCCESS : GetLastError();
        const bool missing_file = err == ERROR_FILE_NOT_FOUND;
        bool locked = false;
        if (missing_file && missing == Missing::LockFolder) {
            std::filesystem::path parent = std::filesystem::path(*wide).parent_path();
            if (parent.empty()) parent = L".";
            h.h = CreateFileW(parent.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr);
            err = h.valid() ? ERROR_SUCCESS : GetLastError();
            // Still no file, now that no other writer can be between the look and the hold?
            locked = h.valid() && GetFileAttributesW(wide->c_str()) == INVALID_FILE_ATTRIBUTES &&
                     GetLastError() == ERROR_FILE_NOT_FOUND;
            if (h.valid() && !locked) continue;
        } else {
            if (missing_file) {
                h.h = files::open_Shared(*wide, GENERIC_READ, OPEN_ALWAYS);
                err = h.valid() ? ERROR_SUCCESS : GetLastError();
            }
            if (h.valid()) {
                BY_HANDLE_FILE_INFORMATION info{};
                if (GetFileType(h.h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h.h, &info) ||
                    (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    return refused(path);
                // One byte far past any content: a Windows lock is binding on
                // reads and writes of its range, and the writers (this process
                // too, through other handles) must still read the file.
                OVERLAPPED past_end{};
                past_end.Offset = MAXDWORD - 1;
                past_end.OffsetHigh = 0x7FFFFFFF;
                if (LockFileEx(h.h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                               &past_end)) {
                    // Still the file at the path (a save may have renamed another over it)?
                    const FileStamp held = files::stamp_Of(h.h);
                    Handle now(files::open_Shared(*wide, FILE_READ_ATTRIBUTES, OPEN_EXISTING));
                    const FileStamp there = now.valid() ? files::stamp_Of(now.h) : FileStamp{};
                    if (!there.exists || there.device != held.device || there.inode != held.inode) continue;
                    locked = true;
                } else {
                    err = GetLastError();
                }
            }
        }
        if (locked) {
            const int fd = files::to_Fd(h.release(), _O_RDONLY);
            if (fd < 0) return files::io_failure(path, "cannot lock", EMFILE);
            return FileLock(fd);
        }
        const bool busy =
            err == ERROR_LOCK_VIOLATION || err == ERROR_SHARING_VIOLATION || err == ERROR_IO_PENDING;
        if (!busy) return files::win_failure(path, "cannot lock", err);
        if (std::chrono::steady_clock::now() >= deadline) {
            Failure f = fail(ErrorCategory::Io, "locked by another process");
            f.file = path;
            f.system_error = EWOULDBLOCK;
            return f;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(5000));
    }
}

}  // namespace qj
