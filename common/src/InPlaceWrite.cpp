// In-place rewrites that keep the old bytes when they fail: reserve first,
// or keep a copy to put back. The calls on the open file are the platform's
// (InPlaceWrite_posix.cpp, InPlaceWrite_win.cpp).
#include "qj/InPlaceWrite.h"

#include <cerrno>
#include <optional>

#include "InPlaceCalls.h"

namespace qj {

using inplace::rewrite_Failure;

namespace {

// These errors mean the file system cannot reserve at all, as opposed to having no room; they send
// the rewrite to keeping a copy instead.
bool cannot_Reserve(int err) {
    return err == EOPNOTSUPP || err == ENOSYS || err == EINVAL;
}

// 0, or the errno of the write that failed.
int write_From(int fd, std::string_view bytes, RewriteCalls& calls) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // Each write lands at offset done, so a short write resumes where it stopped, whatever the
        // descriptor's position.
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

Result<std::string> copy_Of(int fd, std::uint64_t size, const std::string& path) {
    // The whole old content is held in memory, size bytes of it.
    std::string copy(static_cast<std::size_t>(size), '\0');
    std::size_t have = 0;
    while (have < copy.size()) {
        const long long n = inplace::read_At(fd, copy.data() + have, copy.size() - have, have);
        if (n < 0 && errno == EINTR) continue;
        // A 0 before size bytes means the file ended sooner than its size said; that is reported
        // as EIO.
        if (n <= 0)
            return rewrite_Failure(
                path,
                "cannot write in place safely (the file system cannot reserve room, and the "
                "file cannot be read to keep a copy)",
                n < 0 ? errno : EIO);
        have += static_cast<std::size_t>(n);
    }
    return copy;
}

}  // namespace

// The same rewrite, made with the platform's own calls.
Status rewrite_InPlace(int fd, std::string_view bytes, const std::string& path) {
    RewriteCalls calls;
    return rewrite_InPlace(fd, bytes, path, calls);
}

Status rewrite_InPlace(int fd, std::string_view bytes, const std::string& path, RewriteCalls& calls) {
    std::uint64_t old_size = 0;
    // Only a regular file is rewritten, and a failed rewrite restores its size to old_size.
    if (const int e = inplace::regular_Size(fd, old_size); e != 0)
        return rewrite_Failure(path, "cannot write in place", e);

    std::optional<std::string> copy;
    // Empty content skips the reservation; the rewrite then only truncates the file to 0.
    if (!bytes.empty()) {
        if (const int err = calls.reserve(fd, bytes.size()); err != 0) {
            if (!cannot_Reserve(err)) {
                // A reservation that failed part-way may have grown the file.
                inplace::set_Size(fd, old_size);
                Failure f = rewrite_Failure(path, "cannot make room for the new content", err);
                f.message += "; the file was left as it was";
                return f;
            }
            // No reservation is possible, so the old bytes are read first, to be written back if
            // the rewrite fails.
            auto kept = copy_Of(fd, old_size, path);
            if (!kept) return kept.error();
            copy = std::move(kept).value();
        }
    }

    int err = write_From(fd, bytes, calls);
    // The size is set only after the writes: 3 new bytes over 10 old ones leave a file of 3.
    if (err == 0) err = inplace::set_Size(fd, bytes.size());
    if (err != 0) {
        // Without a copy, the reservation succeeded or the content was empty, and old bytes may
        // already be overwritten.
        if (!copy) return rewrite_Failure(path, "cannot write in place (the file may be damaged)", err);
        // The undo runs in order: write the copy back, restore the old size, flush. The first step
        // that fails ends it.
        int undo = write_From(fd, *copy, calls);
        if (undo == 0) undo = inplace::set_Size(fd, old_size);
        if (undo == 0) undo = inplace::flush(fd);
        Failure f = rewrite_Failure(path, "cannot write in place", err);
        f.message += undo == 0 ? "; the file was put back as it was"
                               : "; putting the file back failed too (the file may be damaged)";
        return f;
    }
    // Only a flush that succeeds reports the rewrite as done.
    if (const int e = inplace::flush(fd); e != 0) return rewrite_Failure(path, "cannot flush", e);
    return Ok{};
}

}  // namespace qj
