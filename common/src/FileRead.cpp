// Whole-file reads: regular files (and handed pipes, where the caller takes
// them), within the caller's limit.
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/mman.h>
#include <sys/vfs.h>

#include <algorithm>
#include <cerrno>
#include <utility>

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

// Reads to the end. The size is a hint only (a file may change while read,
// a pipe has none); the limit holds for what is actually read.
Result<std::string> read_All(int fd, const std::string& path, std::uint64_t size_hint,
                             std::uint64_t max_bytes) {
    std::string data;
    data.resize(static_cast<std::size_t>(size_hint) + 1);
    std::size_t have = 0;
    for (;;) {
        if (have == data.size()) {
            if (have > max_bytes) return too_Large(path, max_bytes);
            data.resize(std::max<std::size_t>(data.size() * 2, 1 << 16));
        }
        const ssize_t n = ::read(fd, data.data() + have, data.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            return io_failure(path, "cannot read", errno);
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    if (have > max_bytes) return too_Large(path, max_bytes);
    data.resize(have);
    return data;
}

}  // namespace

Result<std::string> read_File(const std::string& path, std::uint64_t max_bytes, FileStamp* stamp,
                              HandedPipes pipes) {
    struct stat st {};
    auto opened = open_Readable(path, max_bytes, pipes, st, stamp);
    if (!opened) return opened.error();
    const Fd f{opened.value()};
    return read_All(f.fd, path, S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0, max_bytes);
}

Status check_Readable(const std::string& path, std::uint64_t max_bytes) {
    struct stat st {};
    auto opened = open_Readable(path, max_bytes, HandedPipes::Refused, st, nullptr);
    if (!opened) return opened.error();
    const Fd f{opened.value()};
    return Ok{};
}

MappedFile::~MappedFile() {
    if (data_ && size_ > 0) ::munmap(const_cast<char*>(data_), size_);
}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        if (data_ && size_ > 0) ::munmap(const_cast<char*>(data_), size_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        read_ = std::move(other.read_);
        other.read_.clear();
    }
    return *this;
}

Result<MappedFile> map_File(const std::string& path, std::uint64_t max_bytes, HandedPipes pipes) {
    struct stat st {};
    auto opened = open_Readable(path, max_bytes, pipes, st, nullptr);
    if (!opened) return opened.error();
    const Fd f{opened.value()};
    MappedFile m;
    if (S_ISFIFO(st.st_mode)) {
        auto content = read_All(f.fd, path, 0, max_bytes);
        if (!content) return content.error();
        m.read_ = std::move(content).value();
        return m;
    }
    if (st.st_size == 0) return m;
    void* p =
        ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, f.fd, 0);
    if (p == MAP_FAILED) return io_failure(path, "cannot map", errno);
    m.data_ = static_cast<const char*>(p);
    m.size_ = static_cast<std::size_t>(st.st_size);
    return m;
}

}  // namespace qj
