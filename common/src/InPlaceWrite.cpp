// In-place rewrites that keep the old bytes when they fail: reserve first,
// or keep a copy to put back.
#include "qj/InPlaceWrite.h"

#include <fcntl.h>

#include <cerrno>
#include <optional>

#include "FileSystem.h"

namespace qj {

using files::io_failure;

int RewriteCalls::reserve(int fd, std::uint64_t size) {
#ifdef __linux__
    // The size-changing form: a file-size limit is met here too, not halfway
    // through the writes.
    while (::fallocate(fd, 0, 0, static_cast<off_t>(size)) != 0)
        if (errno != EINTR) return errno;
    return 0;
#else
    (void)fd;
    (void)size;
    return EOPNOTSUPP;
#endif
}

ssize_t RewriteCalls::write_At(int fd, const char* data, std::size_t size, std::uint64_t offset) {
    return ::pwrite(fd, data, size, static_cast<off_t>(offset));
}

namespace {

bool cannot_Reserve(int err) {
    return err == EOPNOTSUPP || err == ENOSYS || err == EINVAL;
}

// 0, or the errno of the write that failed.
int write_From(int fd, std::string_view bytes, RewriteCalls& calls) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = calls.write_At(fd, bytes.data() + done, bytes.size() - done, done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return ENOSPC;  // no progress: treat as a full device
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

int set_Size(int fd, std::uint64_t size) {
    return ::ftruncate(fd, static_cast<off_t>(size)) == 0 ? 0 : errno;
}

Result<std::string> copy_Of(int fd, std::uint64_t size, const std::string& path) {
    std::string copy(static_cast<std::size_t>(size), '\0');
    std::size_t have = 0;
    while (have < copy.size()) {
        const ssize_t n = ::pread(fd, copy.data() + have, copy.size() - have, static_cast<off_t>(have));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            return io_failure(path,
                              "cannot write in place safely (the file system cannot reserve room, and the "
                              "file cannot be read to keep a copy)",
                              n < 0 ? errno : EIO);
        have += static_cast<std::size_t>(n);
    }
    return copy;
}

}  // namespace

Status rewrite_InPlace(int fd, std::string_view bytes, const std::string& path) {
    RewriteCalls calls;
    return rewrite_InPlace(fd, bytes, path, calls);
}

Status rewrite_InPlace(int fd, std::string_view bytes, const std::string& path, RewriteCalls& calls) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return io_failure(path, "cannot write in place", errno);
    if (!S_ISREG(st.st_mode)) return io_failure(path, "cannot write in place", EINVAL);
    const auto old_size = static_cast<std::uint64_t>(st.st_size);

    std::optional<std::string> copy;
    if (!bytes.empty()) {
        if (const int err = calls.reserve(fd, bytes.size()); err != 0) {
            if (!cannot_Reserve(err)) {
                // A reservation that failed part-way may have grown the file.
                set_Size(fd, old_size);
                Failure f = io_failure(path, "cannot make room for the new content", err);
                f.message += "; the file was left as it was";
                return f;
            }
            auto kept = copy_Of(fd, old_size, path);
            if (!kept) return kept.error();
            copy = std::move(kept).value();
        }
    }

    int err = write_From(fd, bytes, calls);
    if (err == 0) err = set_Size(fd, bytes.size());
    if (err != 0) {
        if (!copy) return io_failure(path, "cannot write in place (the file may be damaged)", err);
        int undo = write_From(fd, *copy, calls);
        if (undo == 0) undo = set_Size(fd, old_size);
        if (undo == 0 && ::fsync(fd) != 0) undo = errno;
        Failure f = io_failure(path, "cannot write in place", err);
        f.message += undo == 0 ? "; the file was put back as it was"
                               : "; putting the file back failed too (the file may be damaged)";
        return f;
    }
    if (::fsync(fd) != 0) return io_failure(path, "cannot flush", errno);
    return Ok{};
}

}  // namespace qj
