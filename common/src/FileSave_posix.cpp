// The POSIX part of a save: links followed, special and read-only files
// refused, owner, group and mode kept, temporaries renamed over the target
// (or the file written in place where a rename would lose something).
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>

#include "FileSystem_posix.h"
#include "SaveCalls.h"

namespace qj::save {
namespace {

using files::io_failure;
using files::kind_Of;
using files::resolve_Target;

// Removes the temporaries in a folder whose writing process is gone.
void remove_Stale(const std::string& folder) {
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!d) return;
    while (const dirent* e = ::readdir(d)) {
        const auto pid = static_cast<pid_t>(temporary_Maker(e->d_name));
        if (pid <= 0) continue;
        // A living writer (ours or another process's) keeps its temporary.
        if (::kill(pid, 0) == 0 || errno == EPERM) continue;
        ::unlinkat(::dirfd(d), e->d_name, 0);
    }
    ::closedir(d);
}

}  // namespace

Status write_All(int fd, std::string_view bytes, const std::string& path) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return io_failure(path, "cannot write", errno);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return Ok{};
}

Result<SavePlan> plan_Save(const std::string& path) {
    if (path.empty()) return fail(ErrorCategory::Io, "empty file name");
    auto target = resolve_Target(path);
    if (!target) return target.error();
    SavePlan plan;
    plan.target = std::move(target).value();
    struct stat st {};
    if (::stat(plan.target.c_str(), &st) != 0) {
        if (errno != ENOENT) return io_failure(path, "cannot save", errno);
        return plan;
    }
    plan.exists = true;
    if (!S_ISREG(st.st_mode)) {
        Failure f = fail(ErrorCategory::Io, std::string("refused: ") + kind_Of(st.st_mode) +
                                                ", only regular files are saved over");
        f.file = path;
        f.system_error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return f;
    }
    // A read-only file stays as it is, even for a user whom the system would
    // let replace it.
    if ((st.st_mode & 0222) == 0 || ::access(plan.target.c_str(), W_OK) != 0) {
        const int err = (st.st_mode & 0222) == 0 ? EACCES : errno;
        return fail_System(path, std::string("refused: the file is read-only (") + std::strerror(err) + ")",
                           err);
    }
    plan.mode = st.st_mode & 07777;
    plan.owner = st.st_uid;
    plan.group = st.st_gid;
    // Several names for one file: replacing would split them, so write in place.
    plan.in_place = st.st_nlink > 1;
    return plan;
}

// Used where a rename would lose a hard link, the owner, or where the
// folder takes no new files.
Result<int> open_ForRewrite(const std::string& target, const std::string& path) {
    const int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return io_failure(path, "cannot write in place", errno);
    return fd;
}

Status close_Rewritten(int fd, const std::string& path) {
    if (::close(fd) != 0) return io_failure(path, "cannot close", errno);
    return Ok{};
}

Failure discard(Temporary& tmp, Failure why) {
    if (tmp.fd >= 0) ::close(tmp.fd);
    if (!tmp.path.empty()) ::unlink(tmp.path.c_str());
    tmp = Temporary{};
    return why;
}

// Created empty, with the target's owner, group and mode.
Result<Temporary> create_Temporary(const SavePlan& plan, const std::string& path, bool& folder_refused) {
    namespace fs = std::filesystem;
    folder_refused = false;
    const fs::path target(plan.target);
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");

    const mode_t mode = plan.exists ? static_cast<mode_t>(plan.mode) : 0666;
    const std::string leaf = target.filename().string();
    Temporary tmp;
    for (int attempt = 0; attempt < 16 && tmp.fd < 0; ++attempt) {
        tmp.path = (dir / temporary_Name(leaf, static_cast<unsigned long>(::getpid()))).string();
        tmp.fd = ::open(tmp.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, plan.exists ? 0600 : mode);
        if (tmp.fd < 0 && errno != EEXIST) {
            const int err = errno;
            folder_refused = err == EACCES || err == EPERM || err == EROFS || err == EDQUOT || err == ENOSPC;
            return io_failure(path, "cannot create a temporary file", err);
        }
    }
    if (tmp.fd < 0) return io_failure(path, "cannot create a temporary file", EEXIST);
    if (plan.exists) {
        // Owner and group first: changing them may clear set-id bits of the mode.
        struct stat mine {};
        if (::fstat(tmp.fd, &mine) != 0) return discard(tmp, io_failure(path, "cannot save", errno));
        if ((mine.st_uid != plan.owner || mine.st_gid != plan.group) &&
            ::fchown(tmp.fd, plan.owner, plan.group) != 0) {
            Failure f = io_failure(path, "cannot keep the owner of the file", errno);
            f.system_error = EPERM;
            f.category = ErrorCategory::Access;
            return discard(tmp, std::move(f));
        }
        if (::fchmod(tmp.fd, mode) != 0)
            return discard(tmp, io_failure(path, "cannot keep the mode of the file", errno));
    }
    return tmp;
}

Status put_Pending(const std::string& temporary, const std::string& target, const std::string& path) {
    if (::rename(temporary.c_str(), target.c_str()) != 0) return io_failure(path, "cannot replace", errno);
    return Ok{};
}

Status finish_Temporary(Temporary& tmp, const SavePlan& plan, const std::string& path) {
    if (::fsync(tmp.fd) != 0) return discard(tmp, io_failure(path, "cannot flush", errno));
    const int fd = std::exchange(tmp.fd, -1);
    if (::close(fd) != 0) return discard(tmp, io_failure(path, "cannot close", errno));
    Status renamed = put_Pending(tmp.path, plan.target, path);
    if (!renamed) return discard(tmp, renamed.error());
    tmp = Temporary{};
    return renamed;
}

// Flushed at commit, with one file-system sync for all.
Status close_Pending(Temporary& tmp, const std::string& path) {
    if (::close(std::exchange(tmp.fd, -1)) != 0) {
        const int err = errno;
        ::unlink(tmp.path.c_str());
        return io_failure(path, "cannot close", err);
    }
    return Ok{};
}

Status flush_Pending(const std::vector<std::pair<std::string, std::string>>& temporaries) {
    // One sync per file system that holds a temporary file; where syncfs is
    // refused, flush the files one by one.
    std::vector<dev_t> synced;
    for (const auto& [path, temporary] : temporaries) {
        struct stat st {};
        if (::stat(temporary.c_str(), &st) != 0) return io_failure(path, "temporary file vanished", errno);
        bool done = false;
        for (dev_t d : synced) done = done || d == st.st_dev;
        if (done) continue;
        const int fd = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return io_failure(path, "cannot flush", errno);
#ifdef __linux__
        const bool whole = ::syncfs(fd) == 0;
#else
        const bool whole = false;
#endif
        ::close(fd);
        if (whole) {
            synced.push_back(st.st_dev);
            continue;
        }
        for (const auto& [other_path, other] : temporaries) {
            const int qfd = ::open(other.c_str(), O_RDONLY | O_CLOEXEC);
            if (qfd < 0 || ::fsync(qfd) != 0) {
                const int err = errno;
                if (qfd >= 0) ::close(qfd);
                return io_failure(other_path, "cannot flush", err);
            }
            ::close(qfd);
        }
        break;
    }
    return Ok{};
}

void remove_Pending(const std::string& temporary) {
    ::unlink(temporary.c_str());
}

void remove_StaleTemporaries(const std::string& folder) {
    remove_Stale(folder);
}

}  // namespace qj::save
