/*
 * Reads whole regular files under a byte limit, and replaces files on POSIX, either one at a time
 * or in a batch. read_File opens the file, refuses anything that is not a regular file, and then
 * reads to end of file while checking the limit against the bytes actually read. Both kinds of
 * save start in write_Temporary, which creates a dot-prefixed file beside the target and fills it.
 * write_FileAtomic then fsyncs, closes and renames that file over the target.
 * AtomicWriteBatch::add instead closes each temporary and keeps it pending; commit flushes all of
 * them and then renames them in order, and the destructor unlinks any still pending.
 */
#include "qj/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

namespace qj {
namespace {

Failure io_failure(const std::string& path, const std::string& what, int err) {
    Failure f = fail(ErrorCategory::Io, what + ": " + std::strerror(err));
    f.file = path;
    f.system_error = err;
    return f;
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
    // Seconds are scaled to nanoseconds before the fraction is added, so 2 s plus 5 ns gives
    // 2000000005.
    s.modified_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    s.changed_ns = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
    return s;
}

// Owns a descriptor so that every early return in read_File closes it.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

FileStamp stamp_File(const std::string& path) {
    struct stat st {};
    // Failures give a default FileStamp rather than an error.
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return FileStamp{};
    return stamp_Of(st);
}

Result<std::string> read_File(const std::string& path, std::uint64_t max_bytes, FileStamp* stamp) {
    // Reset first so that a caller never keeps an earlier stamp when the open fails.
    if (stamp) *stamp = FileStamp{};
    if (path.empty()) return fail(ErrorCategory::Io, "empty file name");
    // Non-blocking, so that opening a pipe with no writer cannot hang; the
    // type check below refuses it before any read.
    Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    if (f.fd < 0) return io_failure(path, "cannot open", errno);
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) return io_failure(path, "cannot read", errno);
    if (stamp) *stamp = stamp_Of(st);
    if (!S_ISREG(st.st_mode)) {
        Failure r = fail(ErrorCategory::Io,
                         std::string("refused: ") + kind_Of(st.st_mode) + ", only regular files are read");
        r.file = path;
        // EISDIR for folders, EINVAL for every other non-regular kind.
        r.system_error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return r;
    }
    const auto too_large = [&] {
        Failure r = fail(ErrorCategory::TooLarge, "refused: larger than " + std::to_string(max_bytes) +
                                                      " bytes, the most this file may hold");
        r.file = path;
        r.system_error = EFBIG;
        return r;
    };
    if (static_cast<std::uint64_t>(st.st_size) > max_bytes) return too_large();
    std::string data;
    // The size is a hint only (the file may change while read); the limit
    // holds for what is actually read.
    data.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t have = 0;
    for (;;) {
        if (have == data.size()) {
            // Room fills past max_bytes only once more than the limit was read: with max 100 and
            // size 100, a file grown to 101 bytes fills all 101 and is refused here.
            if (have > max_bytes) return too_large();
            // Doubles, with at least 64 KiB, so a file that reported size 0 but holds data still
            // grows quickly.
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
    // Catches overruns that ended before the room filled, for example 150 bytes read into 64 KiB
    // with max 100.
    if (have > max_bytes) return too_large();
    data.resize(have);
    return data;
}

namespace {

struct Temporary {
    std::string path;
    int fd = -1;
};

// Creates the temporary file beside `path` with the target's permissions and
// writes `bytes` into it; the descriptor stays open for the caller's flush.
Result<Temporary> write_Temporary(const std::string& path, std::string_view bytes) {
    if (path.empty()) return fail(ErrorCategory::Io, "empty file name");
    namespace fs = std::filesystem;
    const fs::path target(path);
    // A bare file name puts the temporary in the current folder, so it sits on the target's file
    // system, where rename can replace it.
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");

    // Keep the permissions of a file we replace; new files get the usual 0666 & ~umask.
    mode_t mode = 0666;
    struct stat st {};
    const bool existed = ::stat(path.c_str(), &st) == 0;
    // Keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
    if (existed) mode = st.st_mode & 07777;

    std::random_device rd;
    Temporary tmp;
    // Only EEXIST, meaning a name collision, gets another name; any other open error ends at once.
    for (int attempt = 0; attempt < 16 && tmp.fd < 0; ++attempt) {
        tmp.path = (dir / ("." + target.filename().string() + ".tmp" + std::to_string(rd()))).string();
        tmp.fd = ::open(tmp.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (tmp.fd < 0 && errno != EEXIST) return io_failure(path, "cannot create temporary file", errno);
    }
    if (tmp.fd < 0) return io_failure(path, "cannot create temporary file", EEXIST);
    // open's mode is reduced by the umask, so the exact bits of the replaced file are set again
    // here; a failure is ignored.
    if (existed) (void)::fchmod(tmp.fd, mode);

    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(tmp.fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            // errno is saved before close and unlink can change it.
            const int err = errno;
            ::close(tmp.fd);
            ::unlink(tmp.path.c_str());
            return io_failure(path, "cannot write", err);
        }
        // write may take fewer bytes than asked, so the loop goes on from where it stopped.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // The descriptor is still open, and the caller must close it.
    return tmp;
}

Status rename_Over(const std::string& temporary, const std::string& path) {
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temporary.c_str());
        return io_failure(path, "cannot replace", err);
    }
    return Ok{};
}

}  // namespace

Status write_FileAtomic(const std::string& path, std::string_view bytes) {
    auto tmp = write_Temporary(path, bytes);
    if (!tmp) return tmp.error();
    const int fd = tmp->fd;
    // The contents reach the disk before the name points at them; a crash after the rename would
    // otherwise risk an empty or partial target.
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(tmp->path.c_str());
        return io_failure(path, "cannot flush", err);
    }
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmp->path.c_str());
        return io_failure(path, "cannot close", err);
    }
    return rename_Over(tmp->path, path);
}

AtomicWriteBatch::~AtomicWriteBatch() {
    // Temporaries never committed are removed, and their targets keep their old contents.
    for (const Pending& p : pending_) ::unlink(p.temporary.c_str());
}

Status AtomicWriteBatch::add(const std::string& path, std::string_view bytes) {
    auto tmp = write_Temporary(path, bytes);
    if (!tmp) return tmp.error();
    // Closed at once; commit reopens each temporary only to flush it.
    if (::close(tmp->fd) != 0) {
        const int err = errno;
        ::unlink(tmp->path.c_str());
        return io_failure(path, "cannot close", err);
    }
    pending_.push_back({path, tmp->path});
    return Ok{};
}

Status AtomicWriteBatch::commit() {
    // One sync per file system that holds a temporary file; where syncfs is
    // refused, flush the files one by one.
    std::vector<dev_t> synced;
    for (const Pending& p : pending_) {
        struct stat st {};
        if (::stat(p.temporary.c_str(), &st) != 0)
            return io_failure(p.target, "temporary file vanished", errno);
        bool done = false;
        // The devices already synced are searched linearly; a device found there needs no second
        // sync.
        for (dev_t d : synced) done = done || d == st.st_dev;
        if (done) continue;
        const int fd = ::open(p.temporary.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return io_failure(p.target, "cannot flush", errno);
#ifdef __linux__
        // syncfs flushes the whole file system that holds the file.
        const bool whole = ::syncfs(fd) == 0;
#else
        const bool whole = false;
#endif
        ::close(fd);
        if (whole) {
            synced.push_back(st.st_dev);
            continue;
        }
        // The fallback fsyncs every pending temporary, then break ends the outer loop because
        // everything is flushed.
        for (const Pending& q : pending_) {
            const int qfd = ::open(q.temporary.c_str(), O_RDONLY | O_CLOEXEC);
            if (qfd < 0 || ::fsync(qfd) != 0) {
                const int err = errno;
                if (qfd >= 0) ::close(qfd);
                return io_failure(q.target, "cannot flush", err);
            }
            ::close(qfd);
        }
        break;
    }
    std::size_t i = 0;
    for (; i < pending_.size(); ++i) {
        Status renamed = rename_Over(pending_[i].temporary, pending_[i].target);
        if (!renamed) {
            // Drops the renamed entries and the failed one, whose temporary rename_Over unlinked.
            // With 3 pending and i == 1 failing, 2 are erased and 1 stays for a later commit.
            pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return renamed;
        }
    }
    pending_.clear();
    return Ok{};
}

}  // namespace qj
