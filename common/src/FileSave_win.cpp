// The one save routine: links followed, special and read-only files
// refused, temporaries flushed and put over the target (the file's
// attributes and security kept), or the file written in place where a
// replacement would split its hard links.
#include <fcntl.h>
#include <io.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "FileSystem_win.h"
#include "qj/HashTable.h"
#include "qj/InPlaceWrite.h"

namespace qj {
namespace {

using files::Handle;
using files::win_failure;
namespace fs = std::filesystem;

constexpr std::wstring_view kTemporaryMark = L".qjsave-";

std::wstring folder_Of(const std::wstring& target) {
    const fs::path p(target);
    return p.has_parent_path() ? p.parent_path().wstring() : std::wstring(L".");
}

// Removes the temporaries (".NAME.qjsave-PID-N") in a folder whose writing
// process is gone; a living writer's stay.
void remove_StaleTemporaries(const std::wstring& folder) {
    WIN32_FIND_DATAW entry{};
    const std::wstring pattern = folder + L"\\.*" + std::wstring(kTemporaryMark) + L"*";
    HANDLE find =
        FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring_view name(entry.cFileName);
        const std::size_t mark = name.rfind(kTemporaryMark);
        if (mark == std::wstring_view::npos || mark < 2) continue;
        const std::wstring_view rest = name.substr(mark + kTemporaryMark.size());
        const auto dash = rest.find(L'-');
        if (dash == std::wstring_view::npos || dash == 0 || dash > 9) continue;
        DWORD pid = 0;
        bool digits = true;
        for (std::size_t i = 0; i < dash; ++i) {
            digits = digits && rest[i] >= L'0' && rest[i] <= L'9';
            pid = pid * 10 + static_cast<DWORD>(rest[i] - L'0');
        }
        if (!digits || pid == 0) continue;
        Handle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
        if (process.valid()) {
            DWORD code = 0;
            if (!GetExitCodeProcess(process.h, &code) || code == STILL_ACTIVE) continue;
        } else if (GetLastError() != ERROR_INVALID_PARAMETER) {
            continue;  // there, but not ours to ask about
        }
        DeleteFileW((folder + L"\\" + entry.cFileName).c_str());
    } while (FindNextFileW(find, &entry));
    FindClose(find);
}

// How a save reaches its file.
struct SavePlan {
    std::string target;  // the file itself, links followed
    std::wstring wide_target;
    bool exists = false;
    bool in_place = false;  // rewrite the file itself (hard links)
};

Failure refused_ReadOnly(const std::string& path) {
    Failure f = fail(ErrorCategory::Io,
                     std::string("refused: the file is read-only (") + std::strerror(EACCES) + ")");
    f.file = path;
    f.system_error = EACCES;
    return f;
}

// The checks every save passes before anything is written.
Result<SavePlan> plan_Save(const std::string& path) {
    if (path.empty()) return fail(ErrorCategory::Io, "empty file name");
    auto target = files::resolve_Target(path);
    if (!target) return target.error();
    SavePlan plan;
    plan.target = std::move(target).value();
    auto wide = files::wide_Path(plan.target);
    if (!wide) return wide.error();
    plan.wide_target = std::move(wide).value();
    Handle h(files::open_Shared(plan.wide_target, FILE_READ_ATTRIBUTES, OPEN_EXISTING));
    if (!h.valid()) {
        const DWORD err = GetLastError();
        if (err != ERROR_FILE_NOT_FOUND) return win_failure(path, "cannot save", err);
        return plan;
    }
    plan.exists = true;
    BY_HANDLE_FILE_INFORMATION info{};
    const DWORD type = GetFileType(h.h);
    if (type != FILE_TYPE_DISK || !GetFileInformationByHandle(h.h, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        const bool folder = type == FILE_TYPE_DISK && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
        Failure f = fail(ErrorCategory::Io, std::string("refused: ") +
                                                (folder                   ? "a folder"
                                                 : type == FILE_TYPE_PIPE ? "a pipe"
                                                 : type == FILE_TYPE_CHAR ? "a character device"
                                                                          : "not a regular file") +
                                                ", only regular files are saved over");
        f.file = path;
        f.system_error = folder ? EISDIR : EINVAL;
        return f;
    }
    // A read-only file stays as it is, even for a user whom the system would
    // let replace it; so does one the user may not write.
    if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) return refused_ReadOnly(path);
    Handle writable(files::open_Shared(plan.wide_target, GENERIC_WRITE, OPEN_EXISTING));
    if (!writable.valid()) {
        const DWORD err = GetLastError();
        if (err == ERROR_ACCESS_DENIED) return refused_ReadOnly(path);
        return win_failure(path, "cannot save", err);
    }
    // Several names for one file: replacing would split them, so write in place.
    plan.in_place = info.nNumberOfLinks > 1;
    return plan;
}

Status write_All(HANDLE h, std::string_view bytes, const std::string& path) {
    while (!bytes.empty()) {
        const DWORD n = bytes.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!WriteFile(h, bytes.data(), n, &written, nullptr))
            return win_failure(path, "cannot write", GetLastError());
        if (written == 0) return files::io_failure(path, "cannot write", ENOSPC);
        bytes.remove_prefix(written);
    }
    return Ok{};
}

// Rewrites the existing file itself, where a replacement would lose a hard
// link or the folder takes no new files.
Status write_InPlace(const SavePlan& plan, std::string_view bytes, const std::string& path) {
    HANDLE h = files::open_Shared(plan.wide_target, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    if (h == INVALID_HANDLE_VALUE) return win_failure(path, "cannot write in place", GetLastError());
    const int fd = files::to_Fd(h, _O_RDWR);
    if (fd < 0) return files::io_failure(path, "cannot write in place", EMFILE);
    Status s = rewrite_InPlace(fd, bytes, path);
    _close(fd);
    return s;
}

struct Temporary {
    std::wstring path;
    HANDLE h = INVALID_HANDLE_VALUE;
};

void close_Temporary(Temporary& tmp) {
    if (tmp.h != INVALID_HANDLE_VALUE) CloseHandle(tmp.h);
    tmp.h = INVALID_HANDLE_VALUE;
}

// Closes and removes a temporary that will not be put in place.
Failure discard(Temporary& tmp, Failure why) {
    close_Temporary(tmp);
    if (!tmp.path.empty()) DeleteFileW(tmp.path.c_str());
    tmp = Temporary{};
    return why;
}

// Creates the temporary beside the target, empty. A failure with
// `folder_refused` set means the folder takes no new file.
Result<Temporary> create_Temporary(const SavePlan& plan, const std::string& path, bool& folder_refused) {
    folder_refused = false;
    const std::wstring dir = folder_Of(plan.wide_target);
    remove_StaleTemporaries(dir);
    static std::atomic<std::uint64_t> serial{qj::process_Seed()};
    const std::wstring prefix =
        dir + L"\\." + fs::path(plan.wide_target).filename().wstring() + std::wstring(kTemporaryMark);
    Temporary tmp;
    for (int attempt = 0; attempt < 16 && tmp.h == INVALID_HANDLE_VALUE; ++attempt) {
        const std::uint64_t n = serial.fetch_add(0x9E3779B97F4A7C15ull) & 0xffffffffull;
        tmp.path = prefix + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(n);
        // Hidden, as the dot that marks it on other systems does not.
        tmp.h = CreateFileW(tmp.path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                            CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (tmp.h == INVALID_HANDLE_VALUE) {
            const DWORD err = GetLastError();
            if (err == ERROR_FILE_EXISTS || err == ERROR_ALREADY_EXISTS) continue;
            folder_refused = err == ERROR_ACCESS_DENIED || err == ERROR_WRITE_PROTECT ||
                             err == ERROR_DISK_FULL || err == ERROR_HANDLE_DISK_FULL;
            return win_failure(path, "cannot create a temporary file", err);
        }
    }
    if (tmp.h == INVALID_HANDLE_VALUE)
        return files::io_failure(path, "cannot create a temporary file", EEXIST);
    return tmp;
}

// Flushes and closes a filled temporary.
Status seal_Temporary(Temporary& tmp, const std::string& path) {
    if (!FlushFileBuffers(tmp.h)) return discard(tmp, win_failure(path, "cannot flush", GetLastError()));
    const HANDLE h = std::exchange(tmp.h, INVALID_HANDLE_VALUE);
    if (!CloseHandle(h)) return discard(tmp, win_failure(path, "cannot close", GetLastError()));
    return Ok{};
}

// Puts a sealed temporary in place of the target. An existing target is
// replaced keeping its attributes, security and creation time; where that
// is refused, the temporary is renamed over it. The temporary stays on a
// failure: its owner removes it (a batch keeps it for the retry).
Status put_InPlace(const std::wstring& temporary, const std::wstring& target, bool exists,
                   const std::string& path) {
    if (exists) {
        if (ReplaceFileW(target.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                         nullptr)) {
            // Flushed again: the new content sits under the old name now.
            Handle h(files::open_Shared(target, GENERIC_WRITE, OPEN_EXISTING));
            if (h.valid()) FlushFileBuffers(h.h);
            return Ok{};
        }
        // Anything but "nothing changed" leaves no safe way on.
        if (GetLastError() != ERROR_UNABLE_TO_REMOVE_REPLACED && GetLastError() != ERROR_ACCESS_DENIED &&
            GetLastError() != ERROR_NOT_SUPPORTED && GetLastError() != ERROR_CALL_NOT_IMPLEMENTED)
            return win_failure(path, "cannot replace", GetLastError());
        // The temporary is hidden; the file it becomes is not, unless the old one was.
        const DWORD attributes = GetFileAttributesW(target.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES) SetFileAttributesW(temporary.c_str(), attributes);
    } else {
        SetFileAttributesW(temporary.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    if (!MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return win_failure(path, "cannot replace", GetLastError());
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
        // A folder that takes no new file: an existing file is written in place.
        if (!save.plan.exists || !folder_refused) return tmp.error();
        save.why = tmp.error();
        return save;
    }
    save.tmp = std::move(tmp).value();
    return save;
}

Status finish_InPlace(const SingleSave& save, std::string_view bytes, const std::string& path) {
    Status s = write_InPlace(save.plan, bytes, path);
    if (s || !save.why) return s;
    Failure f = *save.why;
    f.message += "; writing in place failed too: " + s.error().message;
    return f;
}

Status finish_Temporary(SingleSave& save, const std::string& path) {
    Temporary& tmp = save.tmp;
    if (Status sealed = seal_Temporary(tmp, path); !sealed) return sealed;
    Status put = put_InPlace(tmp.path, save.plan.wide_target, save.plan.exists, path);
    if (!put) return discard(tmp, put.error());
    tmp = Temporary{};
    return put;
}

constexpr std::size_t kWriteBuffer = std::size_t{1} << 20;

}  // namespace

Status write_FileAtomic(const std::string& path, std::string_view bytes) {
    auto save = begin_Save(path);
    if (!save) return save.error();
    if (save->tmp.h == INVALID_HANDLE_VALUE) return finish_InPlace(*save, bytes, path);
    if (Status w = write_All(save->tmp.h, bytes, path); !w) return discard(save->tmp, w.error());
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
        Status w = write_All(save.tmp.h, buffer, path);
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
    if (s.save.tmp.h == INVALID_HANDLE_VALUE || s.buffer.size() + bytes.size() <= kWriteBuffer) {
        s.buffer.append(bytes);
        return Ok{};
    }
    if (Status f = s.flush(); !f) return f;
    if (bytes.size() < kWriteBuffer) {
        s.buffer.append(bytes);
        return Ok{};
    }
    Status w = write_All(s.save.tmp.h, bytes, s.path);
    return w ? w : s.stop(w.error());
}

Status AtomicFileWriter::commit() {
    if (!save_ || save_->committed) return fail(ErrorCategory::Usage, "no save is open");
    Save& s = *save_;
    if (s.failure) return *s.failure;
    if (s.save.tmp.h == INVALID_HANDLE_VALUE) {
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
    for (const Pending& p : pending_) {
        if (p.temporary.empty()) continue;
        if (auto wide = files::wide_Path(p.temporary)) DeleteFileW(wide->c_str());
    }
}

// Each temporary is flushed when added (Windows has no one-call flush of a
// whole volume for an ordinary user), so commit only puts them in place.
Status AtomicWriteBatch::add(const std::string& path, std::string_view bytes) {
    auto plan = plan_Save(path);
    if (!plan) return plan.error();
    bool folder_refused = false;
    Result<Temporary> tmp = Failure{};
    if (!plan->in_place) tmp = create_Temporary(*plan, path, folder_refused);
    if (plan->in_place || (!tmp && plan->exists && folder_refused)) {
        // Written in place at commit, after every temporary is ready.
        pending_.push_back({path, plan->target, std::string(), std::string(bytes)});
        return Ok{};
    }
    if (!tmp) return tmp.error();
    if (Status w = write_All(tmp->h, bytes, path); !w) return discard(*tmp, w.error());
    if (Status sealed = seal_Temporary(*tmp, path); !sealed) return sealed;
    pending_.push_back({path, plan->target, files::utf8_Of(tmp->path), std::string()});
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
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const Pending& p = pending_[i];
        Status done = Ok{};
        auto plan = plan_Save(p.path);
        if (!plan) {
            done = plan.error();
        } else if (p.temporary.empty()) {
            done = write_InPlace(*plan, p.bytes, p.path);
        } else {
            auto temporary = files::wide_Path(p.temporary);
            done = temporary ? put_InPlace(*temporary, plan->wide_target, plan->exists, p.path)
                             : Status(temporary.error());
        }
        if (!done) {
            // What failed stays pending, with its temporary: a later commit
            // tries it again, and its content can still be read back.
            pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(i));
            return done;
        }
    }
    pending_.clear();
    return Ok{};
}

}  // namespace qj
