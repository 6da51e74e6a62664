/*
 * Supplies the POSIX helpers shared by reading, saving and locking: failures that carry the errno
 * text, a name for each kind of file that is not regular, a FileStamp built from a stat record,
 * and the path a save should change when the given name is a symbolic link. The functions share no
 * state. resolve_Target walks a chain of links one lstat and readlink step at a time, and stops at
 * the first name that is not a link or after 40 hops.
 */
#include "FileSystem_posix.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace qj::files {

Failure io_failure(const std::string& path, const std::string& what, int err) {
    return fail_System(path, what + ": " + std::strerror(err), err);
}

const char* kind_Of(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

FileStamp stamp_Of(const struct stat& st) {
    FileStamp s;
    s.exists = true;
    s.device = static_cast<std::uint64_t>(st.st_dev);
    s.inode = static_cast<std::uint64_t>(st.st_ino);
    s.size = static_cast<std::uint64_t>(st.st_size);
    // Seconds and nanoseconds fold into one count of nanoseconds, so tv_sec 2 and tv_nsec 500 give
    // 2000000500.
    s.modified_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    s.changed_ns = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
    return s;
}

// Past this many links, resolve_Target gives up with ELOOP, so a loop of links cannot keep it
// going forever.
constexpr int kMaxLinkHops = 40;

Result<std::string> resolve_Target(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path p(path);
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st {};
        const bool missing = ::lstat(p.c_str(), &st) != 0;
        if (missing || !S_ISLNK(st.st_mode)) {
            // A link of /proc (/dev/stdout, /dev/fd/N) may name what has no
            // path, such as a pipe: the save then judges what the path opens.
            struct stat opened {};
            if (missing && hop > 0 && ::stat(path.c_str(), &opened) == 0) return path;
            // The walk stopped at a name that is not a link, or at a missing name on the first
            // hop; that path is the one to change.
            return p.string();
        }
        // A link's st_size is the length of its target text; when it is 0 a 4096-byte buffer is
        // used instead, with one spare byte.
        std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(p.c_str(), link.data(), link.size());
        if (n < 0) return io_failure(path, "cannot follow the link", errno);
        link.resize(static_cast<std::size_t>(n));
        const fs::path next(link);
        // A relative target counts from the link's own folder, not the current one: link /a/b
        // naming c/d continues at /a/c/d.
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    return io_failure(path, "cannot follow the link", ELOOP);
}

}  // namespace qj::files
