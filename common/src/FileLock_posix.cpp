// The writers' lock: flock on the file a path names (or on its folder while
// it is missing), taken again when a rename replaced that file while waiting.
#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <filesystem>

#include "FileSystem_posix.h"
#include "LockCalls.h"
#include "LockWait.h"

namespace qj::lock {

using files::io_failure;
using files::resolve_Target;
using Missing = FileLock::Missing;

void release(int fd) {
    ::close(fd);
}

Result<int> acquire(const std::string& path, int timeout_ms, Missing missing) {
    auto target = resolve_Target(path);
    if (!target) return target.error();
    const std::string& file = target.value();
    files::LockWait wait(timeout_ms);
    for (;;) {
        int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        const bool on_folder = fd < 0 && errno == ENOENT && missing == Missing::LockFolder;
        if (on_folder) {
            const std::filesystem::path parent = std::filesystem::path(file).parent_path();
            fd = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        } else if (fd < 0 && errno == ENOENT) {
            fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
        }
        if (fd < 0) return io_failure(path, "cannot lock", errno);
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !(on_folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode))) {
            ::close(fd);
            const std::string kind = files::kind_Of(st.st_mode);
            Failure f = fail(ErrorCategory::Io, "refused: not a regular file" +
                                                    (kind == "not a regular file" ? "" : " (" + kind + ")"));
            f.file = path;
            f.system_error = EINVAL;
            return f;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // Still the file at the path (a save may have renamed another over
            // it), or still no file where the folder was locked for a missing one?
            struct stat now {};
            const bool found = ::stat(file.c_str(), &now) == 0;
            if (on_folder ? !found && errno == ENOENT
                          : found && now.st_dev == st.st_dev && now.st_ino == st.st_ino)
                return fd;
            ::close(fd);
            continue;
        }
        const int err = errno;
        ::close(fd);
        if (err != EWOULDBLOCK && err != EINTR) return io_failure(path, "cannot lock", err);
        if (!wait.pause()) return files::LockWait::busy(path);
    }
}

}  // namespace qj::lock
