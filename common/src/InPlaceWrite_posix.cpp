/*
 * Supplies the POSIX calls behind the in-place rewrite, each answering 0 or an errno value. On
 * Linux, room is reserved with fallocate; elsewhere reserve answers EOPNOTSUPP, so the rewrite
 * keeps a copy. Reads and writes at an offset use pread and pwrite, size changes use ftruncate,
 * and flushing uses fsync.
 */
#include <fcntl.h>

#include <cerrno>

#include "FileSystem_posix.h"
#include "InPlaceCalls.h"
#include "qj/InPlaceWrite.h"

namespace qj {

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

namespace inplace {

int regular_Size(int fd, std::uint64_t& size) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return errno;
    // A folder, pipe or device gives EINVAL, which refuses the rewrite before any byte is written.
    if (!S_ISREG(st.st_mode)) return EINVAL;
    size = static_cast<std::uint64_t>(st.st_size);
    return 0;
}

int set_Size(int fd, std::uint64_t size) {
    return ::ftruncate(fd, static_cast<off_t>(size)) == 0 ? 0 : errno;
}

long long read_At(int fd, char* into, std::size_t size, std::uint64_t offset) {
    return ::pread(fd, into, size, static_cast<off_t>(offset));
}

int flush(int fd) {
    return ::fsync(fd) == 0 ? 0 : errno;
}

Failure rewrite_Failure(const std::string& path, const std::string& what, int err) {
    return files::io_failure(path, what, err);
}

}  // namespace inplace
}  // namespace qj
