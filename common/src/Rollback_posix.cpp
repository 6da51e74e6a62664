// The POSIX part of the rollback copies (RollbackCalls.h).
#include <fcntl.h>
#include <signal.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "FileSystem_posix.h"
#include "RollbackCalls.h"

namespace qj::rollback::calls {

std::string spare_Folder(bool make) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) return {};
    // One folder for every user, as the temporary folder itself is, so that
    // any reader of a file finds its copy: sticky, so nobody removes
    // another's copy; a copy is trusted only for what its owner could write.
    const std::string folder = (base / "qj-rollback").string();
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) {
        if (!make || errno != ENOENT) return {};
        if (::mkdir(folder.c_str(), 01777) != 0 && errno != EEXIST) return {};
        if (::lstat(folder.c_str(), &st) != 0) return {};
        if (st.st_uid == ::geteuid()) ::chmod(folder.c_str(), 01777);  // past the umask
        if (::lstat(folder.c_str(), &st) != 0) return {};
    }
    // A link or a folder that anybody could empty is no place for a copy.
    if (!S_ISDIR(st.st_mode)) return {};
    if ((st.st_mode & 0002) != 0 && (st.st_mode & S_ISVTX) == 0) return {};
    return folder;
}

Result<std::string> resolved(const std::string& path) {
    return files::resolve_Target(path);
}

void flush_Folder(const std::string& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::uint64_t this_Process() {
    return static_cast<std::uint64_t>(::getpid());
}

bool is_Running(std::uint64_t process) {
    if (process == 0 || process > static_cast<std::uint64_t>(INT32_MAX)) return false;
    return ::kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM;
}

void keep_Private(int fd) {
    ::fchmod(fd, 0600);
}

std::string distrust_Of(const std::string& record, const std::string& target) {
    struct stat r {
    }, t{};
    if (::stat(record.c_str(), &r) != 0 || ::stat(target.c_str(), &t) != 0) return {};
    // The file's owner, the administrator, or anyone the file's mode lets write it.
    if (r.st_uid == t.st_uid || r.st_uid == 0 || (t.st_mode & 0002) != 0) return {};
    if ((t.st_mode & 0020) != 0 && r.st_gid == t.st_gid) return {};
    return "it belongs to user " + std::to_string(r.st_uid) + ", who may not write the file";
}

void end_Abruptly() {
    ::raise(SIGKILL);
    std::abort();
}

}  // namespace qj::rollback::calls
