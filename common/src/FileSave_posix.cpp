// The one save routine: links followed, special and read-only files
// refused, owner, group and mode kept, temporaries renamed over the target
// (or the file written in place where a rename would lose something).
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "FileSystem_posix.h"
#include "qj/HashTable.h"
#include "qj/InPlaceWrite.h"

namespace qj {
namespace {

using files::io_failure;
using files::kind_Of;
using files::resolve_Target;

constexpr std::string_view kTemporaryMark = ".qjsave-";

// A recognisable name for the temporaries of one target, so that those left
// by a killed save can be found again: ".NAME.qjsave-PID-RANDOM".
std::string temporary_Prefix(const std::filesystem::path& target) {
    return "." + target.filename().string() + std::string(kTemporaryMark);
}

// Removes, in one pass over a folder, the temporaries (".NAME.qjsave-PID-N")
// whose writing process is gone. Most entries are rejected by their first
// bytes, without building any string.
void remove_StaleTemporaries(const std::string& folder) {
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!d) return;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view entry(e->d_name);
        if (entry.size() < kTemporaryMark.size() + 4 || entry[0] != '.') continue;
        const std::size_t mark = entry.rfind(kTemporaryMark);
        if (mark == std::string_view::npos || mark < 2) continue;
        const std::string_view rest = entry.substr(mark + kTemporaryMark.size());
        const auto dash = rest.find('-');
        if (dash == std::string_view::npos || dash == 0 || dash > 9) continue;
        pid_t pid = 0;
        for (std::size_t i = 0; i < dash && pid >= 0; ++i)
            pid = (rest[i] >= '0' && rest[i] <= '9') ? pid * 10 + (rest[i] - '0') : -1;
        if (pid <= 0) continue;
        // A living writer (ours or another process's) keeps its temporary.
        if (::kill(pid, 0) == 0 || errno == EPERM) continue;
        ::unlinkat(::dirfd(d), e->d_name, 0);
    }
    ::closedir(d);
}

// A folder's change time as this process last left it after a save: while
// it stays so, no other writer can have left a temporary there since the
// last pass, so a program saving many files into one folder pays for one
// pass, not one per file.
std::int64_t folder_Stamp(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return -1;
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

std::mutex g_folders_mutex;
std::unordered_map<std::string, std::int64_t> g_folders_left;

void remove_StaleTemporariesIfChanged(const std::string& folder) {
    {
        std::lock_guard lock(g_folders_mutex);
        const auto it = g_folders_left.find(folder);
        if (it != g_folders_left.end() && it->second == folder_Stamp(folder)) return;
    }
    remove_StaleTemporaries(folder);
}

void note_FolderLeft(const std::string& folder) {
    const std::int64_t stamp = folder_Stamp(folder);
    std::lock_guard lock(g_folders_mutex);
    g_folders_left[folder] = stamp;
}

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

// How a save reaches its file.
struct SavePlan {
    std::string target;  // the file itself, links followed
    bool exists = false;
    struct stat st {};      // of the existing target
    bool in_place = false;  // rewrite the file itself (hard links, owner kept)
};

// The checks every save passes before anything is written.
Result<SavePlan> plan_Save(const std::string& path) {
    if (path.empty()) return fail(ErrorCategory::Io, "empty file name");
    auto target = resolve_Target(path);
    if (!target) return target.error();
    SavePlan plan;
    plan.target = std::move(target).value();
    if (::stat(plan.target.c_str(), &plan.st) != 0) {
        if (errno != ENOENT) return io_failure(path, "cannot save", errno);
        return plan;
    }
    plan.exists = true;
    if (!S_ISREG(plan.st.st_mode)) {
        Failure f = fail(ErrorCategory::Io, std::string("refused: ") + kind_Of(plan.st.st_mode) +
                                                ", only regular files are saved over");
        f.file = path;
        f.system_error = S_ISDIR(plan.st.st_mode) ? EISDIR : EINVAL;
        return f;
    }
    // A read-only file stays as it is, even for a user whom the system would
    // let replace it.
    if ((plan.st.st_mode & 0222) == 0 || ::access(plan.target.c_str(), W_OK) != 0) {
        const int err = (plan.st.st_mode & 0222) == 0 ? EACCES : errno;
        Failure f = fail(ErrorCategory::Io,
                         std::string("refused: the file is read-only (") + std::strerror(err) + ")");
        f.file = path;
        f.system_error = err;
        return f;
    }
    // Several names for one file: replacing would split them, so write in place.
    plan.in_place = plan.st.st_nlink > 1;
    return plan;
}

// Rewrites the existing file itself; used where a rename would lose a hard
// link, the owner, or where the folder takes no new files.
Status write_InPlace(const std::string& target, std::string_view bytes, const std::string& path) {
    // Readable too where it may be, so that a copy can be kept to put back.
    const int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    files::Fd f{::open(target.c_str(), O_RDWR | flags)};
    if (f.fd < 0 && errno == EACCES) f.fd = ::open(target.c_str(), O_WRONLY | flags);
    if (f.fd < 0) return io_failure(path, "cannot write in place", errno);
    Status s = rewrite_InPlace(f.fd, bytes, path);
    if (::close(std::exchange(f.fd, -1)) != 0 && s) s = io_failure(path, "cannot close", errno);
    return s;
}

struct Temporary {
    std::string path;
    int fd = -1;
};

// Closes and removes a temporary that will not be renamed.
Failure discard(Temporary& tmp, Failure why) {
    if (tmp.fd >= 0) ::close(tmp.fd);
    if (!tmp.path.empty()) ::unlink(tmp.path.c_str());
    tmp = Temporary{};
    return why;
}

// Creates the temporary beside the target, empty, with the target's owner,
// group and mode. A failure with `folder_refused` set means the folder takes
// no new file.
Result<Temporary> create_Temporary(const SavePlan& plan, const std::string& path, bool& folder_refused,
                                   bool clean = true) {
    namespace fs = std::filesystem;
    folder_refused = false;
    const fs::path target(plan.target);
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (clean) remove_StaleTemporariesIfChanged(dir.string());

    const mode_t mode = plan.exists ? (plan.st.st_mode & 07777) : 0666;
    // Unpredictable per process, distinct per file; O_EXCL settles the rest.
    // (An entropy read per file would cost more than a small file's write.)
    static std::atomic<std::uint64_t> serial{qj::process_Seed()};
    Temporary tmp;
    for (int attempt = 0; attempt < 16 && tmp.fd < 0; ++attempt) {
        const std::uint64_t n = serial.fetch_add(0x9E3779B97F4A7C15ull) & 0xffffffffull;
        tmp.path = (dir / (temporary_Prefix(target) + std::to_string(::getpid()) + "-" + std::to_string(n)))
                       .string();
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
        if ((mine.st_uid != plan.st.st_uid || mine.st_gid != plan.st.st_gid) &&
            ::fchown(tmp.fd, plan.st.st_uid, plan.st.st_gid) != 0) {
            Failure f = io_failure(path, "cannot keep the owner of the file", errno);
            f.system_error = EPERM;
            return discard(tmp, std::move(f));
        }
        if (::fchmod(tmp.fd, mode) != 0)
            return discard(tmp, io_failure(path, "cannot keep the mode of the file", errno));
    }
    return tmp;
}

// A temporary holding `bytes`; the descriptor stays open for the caller.
Result<Temporary> write_Temporary(const SavePlan& plan, std::string_view bytes, const std::string& path,
                                  bool& folder_refused, bool clean = true) {
    auto tmp = create_Temporary(plan, path, folder_refused, clean);
    if (!tmp) return tmp;
    if (Status w = write_All(tmp->fd, bytes, path); !w) return discard(*tmp, w.error());
    return tmp;
}

Status rename_Over(const std::string& temporary, const std::string& target, const std::string& path) {
    // The temporary stays on a failure: its owner removes it (a batch keeps
    // it for the retry).
    if (::rename(temporary.c_str(), target.c_str()) != 0) return io_failure(path, "cannot replace", errno);
    return Ok{};
}

// One file's save once its checks passed: a temporary to fill, or (no
// temporary) the file itself to rewrite once the whole content is known.
struct SingleSave {
    SavePlan plan;
    Temporary tmp;
    std::optional<Failure> why;  // the temporary's failure that led to writing in place
};

Result<SingleSave> begin_Save(const std::string& path) {
    auto plan = plan_Save(path);
    if (!plan) return plan.error();
    SingleSave save{std::move(plan).value(), {}, {}};
    if (save.plan.in_place) return save;
    bool folder_refused = false;
    auto tmp = create_Temporary(save.plan, path, folder_refused);
    if (!tmp) {
        // A temporary that cannot be made (or cannot carry the owner): an
        // existing file is then written in place.
        const bool owner = tmp.error().system_error == EPERM;
        if (!save.plan.exists || !(folder_refused || owner)) return tmp.error();
        save.why = tmp.error();
        return save;
    }
    save.tmp = std::move(tmp).value();
    return save;
}

// The end of an in-place save; the error says so when the temporary failed first.
Status finish_InPlace(const SingleSave& save, std::string_view bytes, const std::string& path) {
    Status s = write_InPlace(save.plan.target, bytes, path);
    if (s || !save.why) return s;
    Failure f = *save.why;
    f.message += "; writing in place failed too: " + s.error().message;
    return f;
}

// Flushes the filled temporary and renames it over the target; the
// temporary is gone afterwards, whatever happened.
Status finish_Temporary(SingleSave& save, const std::string& path) {
    Temporary& tmp = save.tmp;
    if (::fsync(tmp.fd) != 0) return discard(tmp, io_failure(path, "cannot flush", errno));
    const int fd = std::exchange(tmp.fd, -1);
    if (::close(fd) != 0) return discard(tmp, io_failure(path, "cannot close", errno));
    Status renamed = rename_Over(tmp.path, save.plan.target, path);
    if (!renamed) return discard(tmp, renamed.error());
    tmp = Temporary{};
    const std::filesystem::path target(save.plan.target);
    note_FolderLeft(target.has_parent_path() ? target.parent_path().string() : std::string("."));
    return renamed;
}

// Pieces smaller than this are gathered before they reach the temporary.
constexpr std::size_t kWriteBuffer = std::size_t{1} << 20;

}  // namespace

Status write_FileAtomic(const std::string& path, std::string_view bytes) {
    auto save = begin_Save(path);
    if (!save) return save.error();
    if (save->tmp.fd < 0) return finish_InPlace(*save, bytes, path);
    if (Status w = write_All(save->tmp.fd, bytes, path); !w) return discard(save->tmp, w.error());
    return finish_Temporary(*save, path);
}

struct AtomicFileWriter::Save {
    std::string path;
    SingleSave save;
    std::string buffer;              // pending pieces; the whole content when in place
    std::optional<Failure> failure;  // kept once a step failed: the save is over
    bool committed = false;

    Status stop(Failure f) {
        discard(save.tmp, Failure{});
        std::string().swap(buffer);
        failure = f;
        return f;
    }
    Status flush() {
        if (buffer.empty()) return Ok{};
        Status w = write_All(save.tmp.fd, buffer, path);
        buffer.clear();
        return w ? w : stop(w.error());
    }
};

AtomicFileWriter::AtomicFileWriter() = default;
AtomicFileWriter::AtomicFileWriter(AtomicFileWriter&&) noexcept = default;

AtomicFileWriter& AtomicFileWriter::operator=(AtomicFileWriter&& other) noexcept {
    if (this != &other) {
        if (save_) discard(save_->save.tmp, Failure{});
        save_ = std::move(other.save_);
    }
    return *this;
}

AtomicFileWriter::~AtomicFileWriter() {
    if (save_) discard(save_->save.tmp, Failure{});
}

Status AtomicFileWriter::open(const std::string& path) {
    if (save_ && !save_->committed && !save_->failure) {
        Failure f = fail(ErrorCategory::Usage, "another save is still open");
        f.file = path;
        return f;
    }
    auto save = begin_Save(path);
    if (!save) return save.error();
    save_ = std::make_unique<Save>(Save{path, std::move(save).value(), {}, {}, false});
    return Ok{};
}

Status AtomicFileWriter::write(std::string_view bytes) {
    if (!save_ || save_->committed) return fail(ErrorCategory::Usage, "no save is open");
    Save& s = *save_;
    if (s.failure) return *s.failure;
    if (s.save.tmp.fd < 0 || s.buffer.size() + bytes.size() <= kWriteBuffer) {
        s.buffer.append(bytes);
        return Ok{};
    }
    if (Status f = s.flush(); !f) return f;
    if (bytes.size() < kWriteBuffer) {
        s.buffer.append(bytes);
        return Ok{};
    }
    Status w = write_All(s.save.tmp.fd, bytes, s.path);
    return w ? w : s.stop(w.error());
}

Status AtomicFileWriter::commit() {
    if (!save_ || save_->committed) return fail(ErrorCategory::Usage, "no save is open");
    Save& s = *save_;
    if (s.failure) return *s.failure;
    if (s.save.tmp.fd < 0) {
        Status done = finish_InPlace(s.save, s.buffer, s.path);
        std::string().swap(s.buffer);
        if (!done) return s.stop(done.error());
    } else {
        if (Status f = s.flush(); !f) return f;
        if (Status done = finish_Temporary(s.save, s.path); !done) return s.stop(done.error());
    }
    s.committed = true;
    return Ok{};
}

AtomicWriteBatch::~AtomicWriteBatch() {
    for (const Pending& p : pending_)
        if (!p.temporary.empty()) ::unlink(p.temporary.c_str());
}

Status AtomicWriteBatch::add(const std::string& path, std::string_view bytes) {
    auto plan = plan_Save(path);
    if (!plan) return plan.error();
    bool folder_refused = false;
    Result<Temporary> tmp = Failure{};
    // Stale temporaries are removed at commit, one pass per folder.
    if (!plan->in_place) tmp = write_Temporary(*plan, bytes, path, folder_refused, false);
    if (plan->in_place || (!tmp && plan->exists && (folder_refused || tmp.error().system_error == EPERM))) {
        // Written in place at commit, after every temporary is ready.
        pending_.push_back({path, plan->target, std::string(), std::string(bytes)});
        return Ok{};
    }
    if (!tmp) return tmp.error();
    if (::close(tmp->fd) != 0) {
        const int err = errno;
        ::unlink(tmp->path.c_str());
        return io_failure(path, "cannot close", err);
    }
    pending_.push_back({path, plan->target, tmp->path, std::string()});
    return Ok{};
}

std::optional<Result<std::string>> AtomicWriteBatch::pending_Bytes(const std::string& path) const {
    for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) {
        if (it->path != path) continue;
        if (it->temporary.empty()) return Result<std::string>(it->bytes);
        return read_File(it->temporary);
    }
    return std::nullopt;
}

Status AtomicWriteBatch::commit() {
    // One sync per file system that holds a temporary file; where syncfs is
    // refused, flush the files one by one.
    std::vector<dev_t> synced;
    for (const Pending& p : pending_) {
        if (p.temporary.empty()) continue;
        struct stat st {};
        if (::stat(p.temporary.c_str(), &st) != 0)
            return io_failure(p.path, "temporary file vanished", errno);
        bool done = false;
        for (dev_t d : synced) done = done || d == st.st_dev;
        if (done) continue;
        const int fd = ::open(p.temporary.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return io_failure(p.path, "cannot flush", errno);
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
        for (const Pending& q : pending_) {
            if (q.temporary.empty()) continue;
            const int qfd = ::open(q.temporary.c_str(), O_RDONLY | O_CLOEXEC);
            if (qfd < 0 || ::fsync(qfd) != 0) {
                const int err = errno;
                if (qfd >= 0) ::close(qfd);
                return io_failure(q.path, "cannot flush", err);
            }
            ::close(qfd);
        }
        break;
    }
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const Pending& p = pending_[i];
        Status done = Ok{};
        if (p.temporary.empty()) {
            auto plan = plan_Save(p.path);
            done = plan ? write_InPlace(plan->target, p.bytes, p.path) : Status(plan.error());
        } else {
            done = rename_Over(p.temporary, p.target, p.path);
        }
        if (!done) {
            // What failed stays pending, with its temporary: a later commit
            // tries it again, and its content can still be read back.
            pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(i));
            return done;
        }
    }
    // One pass per folder over the temporaries that killed saves left.
    std::unordered_set<std::string> folders;
    for (const Pending& p : pending_) {
        const std::filesystem::path target(p.target);
        folders.insert(target.has_parent_path() ? target.parent_path().string() : std::string("."));
    }
    for (const std::string& folder : folders) {
        remove_StaleTemporaries(folder);
        note_FolderLeft(folder);
    }
    pending_.clear();
    return Ok{};
}

}  // namespace qj
