// Whole-file reads: regular files (and handed pipes, where the caller takes
// them), within the caller's limit, read whole or not at all.
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "FileSystem_posix.h"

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

Failure too_Large(const std::string& path, std::uint64_t max_bytes) {
    Failure r = fail(ErrorCategory::TooLarge, "refused: larger than " + std::to_string(max_bytes) +
                                                  " bytes, the most this file may hold");
    r.file = path;
    r.system_error = EFBIG;
    return r;
}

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
        return too_Large(path, max_bytes);
    }
    return fd;
}

}  // namespace

FileReader::FileReader(FileReader&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      max_bytes_(other.max_bytes_),
      read_(other.read_),
      opened_(other.opened_),
      pipe_(other.pipe_) {}

FileReader& FileReader::operator=(FileReader&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        max_bytes_ = other.max_bytes_;
        read_ = other.read_;
        opened_ = other.opened_;
        pipe_ = other.pipe_;
    }
    return *this;
}

FileReader::~FileReader() {
    if (fd_ >= 0) ::close(fd_);
}

Result<FileReader> FileReader::open(const std::string& path, std::uint64_t max_bytes, FileStamp* stamp,
                                    HandedPipes pipes) {
    struct stat st {};
    auto opened = open_Readable(path, max_bytes, pipes, st, stamp);
    if (!opened) return opened.error();
    FileReader r;
    r.fd_ = opened.value();
    r.path_ = path;
    r.max_bytes_ = max_bytes;
    r.opened_ = stamp_Of(st);
    r.pipe_ = S_ISFIFO(st.st_mode);
    return r;
}

Result<std::size_t> FileReader::read(char* into, std::size_t n) {
    for (;;) {
        const ssize_t got = ::read(fd_, into, n);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return io_failure(path_, "cannot read", errno);
        // The limit holds for what is actually read, whatever the size said.
        read_ += static_cast<std::uint64_t>(got);
        if (read_ > max_bytes_) return too_Large(path_, max_bytes_);
        return static_cast<std::size_t>(got);
    }
}

Status FileReader::finish() const {
    // A pipe has no size or time of its own to compare.
    if (pipe_) return Ok{};
    // Cut, grown or rewritten by another program meanwhile: what was read may
    // be part of either version, or of both.
    struct stat now {};
    if (::fstat(fd_, &now) != 0) return io_failure(path_, "cannot read", errno);
    const FileStamp after = stamp_Of(now);
    if (after.size == opened_.size && after.modified_ns == opened_.modified_ns) return Ok{};
    Failure changed = fail(ErrorCategory::Io, "changed while it was read (another program is writing it)");
    changed.file = path_;
    changed.system_error = EAGAIN;
    return changed;
}

Status check_Readable(const std::string& path, std::uint64_t max_bytes) {
    struct stat st {};
    auto opened = open_Readable(path, max_bytes, HandedPipes::Refused, st, nullptr);
    if (!opened) return opened.error();
    const files::Fd f{opened.value()};
    return Ok{};
}

}  // namespace qj
