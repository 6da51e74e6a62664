// Whole-file reads: regular files only, within the caller's limit, read
// whole or not at all.
#include <fcntl.h>

#include <algorithm>
#include <cerrno>

#include "FileSystem.h"

namespace qj {

using files::Fd;
using files::io_failure;
using files::kind_Of;
using files::stamp_Of;

FileStamp stamp_File(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return FileStamp{};
    return stamp_Of(st);
}

namespace {

Failure too_Large(const std::string& path, std::uint64_t max_bytes) {
    Failure r = fail(ErrorCategory::TooLarge, "refused: larger than " + std::to_string(max_bytes) +
                                                  " bytes, the most this file may hold");
    r.file = path;
    r.system_error = EFBIG;
    return r;
}

// Opens a regular file of at most max_bytes for reading; anything else is
// refused before a byte is read.
Result<int> open_Regular(const std::string& path, std::uint64_t max_bytes, struct stat& st,
                         FileStamp* stamp) {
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
        return too_Large(path, max_bytes);
    }
    return fd;
}

}  // namespace

Result<std::string> read_File(const std::string& path, std::uint64_t max_bytes, FileStamp* stamp) {
    struct stat st {};
    auto opened = open_Regular(path, max_bytes, st, stamp);
    if (!opened) return opened.error();
    const Fd f{opened.value()};
    std::string data;
    // The size is a hint only (the file may change while read); the limit
    // holds for what is actually read.
    data.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t have = 0;
    for (;;) {
        if (have == data.size()) {
            if (have > max_bytes) return too_Large(path, max_bytes);
            data.resize(std::max<std::size_t>(data.size() * 2, 1 << 16));
        }
        const ssize_t n = ::read(f.fd, data.data() + have, data.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            return io_failure(path, "cannot read", errno);
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    if (have > max_bytes) return too_Large(path, max_bytes);
    // Cut, grown or rewritten by another program meanwhile: what was read may
    // be part of either version, or of both.
    struct stat after {};
    if (::fstat(f.fd, &after) != 0) return io_failure(path, "cannot read", errno);
    const FileStamp before_stamp = stamp_Of(st), after_stamp = stamp_Of(after);
    if (after_stamp.size != before_stamp.size || after_stamp.modified_ns != before_stamp.modified_ns) {
        Failure changed =
            fail(ErrorCategory::Io, "changed while it was read (another program is writing it)");
        changed.file = path;
        changed.system_error = EAGAIN;
        return changed;
    }
    data.resize(have);
    return data;
}

}  // namespace qj
