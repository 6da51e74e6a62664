// The POSIX part of reading a file (ReadCalls.h): regular files, and handed
// pipes where the caller takes them.
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>

#include <cerrno>

#include "FileSystem_posix.h"
#include "ReadCalls.h"

namespace qj {

using files::io_failure;
using files::kind_Of;
using files::stamp_Of;

FileStamp stamp_File(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return FileStamp{};
    return stamp_Of(st);
}

namespace {

// A pipe made by pipe(2), as a shell hands one over; a named pipe lives in
// the file system it was made in.
bool is_HandedPipe(int fd) {
    struct statfs fs {};
    return ::fstatfs(fd, &fs) == 0 && fs.f_type == PIPEFS_MAGIC;
}

// Opens a regular file of at most max_bytes (or a handed pipe, when the
// caller takes one) for reading; anything else is refused before a byte is
// read.
Result<int> open_Readable(const std::string& path, std::uint64_t max_bytes, HandedPipes pipes,
                          struct stat& st, FileStamp* stamp) {
    if (stamp) *stamp = FileStamp{};
    if (path.empty()) return fail(ErrorCategory::Io, "empty file name");
    // Non-blocking, so that opening a pipe with no writer cannot hang; the
    // type check below refuses it before any read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return io_failure(path, "cannot open", errno);
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        return io_failure(path, "cannot read", err);
    }
    if (stamp) *stamp = stamp_Of(st);
    if (S_ISFIFO(st.st_mode) && pipes == HandedPipes::Read && is_HandedPipe(fd)) {
        // Its writer is there or has gone: a read waits for the one, ends at
        // the other.
        if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
            const int err = errno;
            ::close(fd);
            return io_failure(path, "cannot read", err);
        }
        return fd;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        Failure r = fail(ErrorCategory::Io,
                         std::string("refused: ") + kind_Of(st.st_mode) + ", only regular files are read");
        r.file = path;
        r.system_error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return r;
    }
    if (static_cast<std::uint64_t>(st.st_size) > max_bytes) {
        ::close(fd);
        return read::too_Large(path, max_bytes);
    }
    return fd;
}

}  // namespace

Result<read::Opened> read::open_Checked(const std::string& path, std::uint64_t max_bytes, HandedPipes pipes,
                                        FileStamp* stamp) {
    struct stat st {};
    auto fd = open_Readable(path, max_bytes, pipes, st, stamp);
    if (!fd) return fd.error();
    return Opened{fd.value(), stamp_Of(st), S_ISFIFO(st.st_mode)};
}

Result<std::size_t> read::read_Some(int fd, char* into, std::size_t n, const std::string& path) {
    for (;;) {
        const ssize_t got = ::read(fd, into, n);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) return io_failure(path, "cannot read", errno);
    }
}

Result<FileStamp> read::stamp_Now(int fd, const std::string& path) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return io_failure(path, "cannot read", errno);
    return stamp_Of(now);
}

void read::close_File(int fd) {
    ::close(fd);
}

}  // namespace qj
