// The Windows part of a save: links followed, special and read-only files
// refused, temporaries flushed and put over the target (the file's
// attributes and security kept), or the file written in place where a
// replacement would split its hard links.
#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>

#include "FileSystem_win.h"
#include "LockWait.h"
#include "RollbackCalls.h"
#include "SaveCalls.h"
#include "qj/InPlaceWrite.h"
#include "qj/WideText.h"

namespace qj::save {
namespace {

using files::Handle;
using files::win_failure;
namespace fs = std::filesystem;

// Removes the temporaries in a folder whose writing process is gone; a
// living writer's stay.
void remove_Stale(const std::wstring& folder) {
    WIN32_FIND_DATAW entry{};
    const std::wstring pattern = folder + L"\\.*.qjsave-*";
    HANDLE find =
        FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        const auto pid = static_cast<DWORD>(temporary_Maker(files::utf8_Of(entry.cFileName)));
        if (pid == 0 || rollback::calls::is_Running(pid)) continue;
        DeleteFileW((folder + L"\\" + entry.cFileName).c_str());
    } while (FindNextFileW(find, &entry));
    FindClose(find);
}

Failure refused_ReadOnly(const std::string& path) {
    return fail_System(path, std::string("refused: the file is read-only (") + std::strerror(EACCES) + ")",
                       EACCES);
}

}  // namespace

// The checks every save passes before anything is written.
Result<SavePlan> plan_Save(const std::string& path) {
    if (path.empty()) return fail(ErrorCategory::Io, "empty file name");
    auto target = files::resolve_Target(path);
    if (!target) return target.error();
    SavePlan plan;
    plan.target = std::move(target).value();
    auto wide = files::wide_Path(plan.target);
    if (!wide) return wide.error();
    Handle h(files::open_Shared(*wide, FILE_READ_ATTRIBUTES, OPEN_EXISTING));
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
    Handle writable(files::open_Shared(*wide, GENERIC_WRITE, OPEN_EXISTING));
    if (!writable.valid()) {
        const DWORD err = GetLastError();
        if (err == ERROR_ACCESS_DENIED) return refused_ReadOnly(path);
        return win_failure(path, "cannot save", err);
    }
    // Several names for one file: replacing would split them, so write in place.
    plan.in_place = info.nNumberOfLinks > 1;
    return plan;
}

Status write_All(int fd, std::string_view bytes, const std::string& path) {
    const HANDLE h = files::handle_Of(fd);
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

Result<int> open_ForRewrite(const std::string& target, const std::string& path) {
    auto wide = files::wide_Path(target);
    if (!wide) return wide.error();
    const HANDLE h = files::open_Shared(*wide, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    if (h == INVALID_HANDLE_VALUE) return win_failure(path, "cannot write in place", GetLastError());
    const int fd = files::to_Fd(h, _O_RDWR);
    if (fd < 0) return files::io_failure(path, "cannot write in place", EMFILE);
    return fd;
}

Status close_Rewritten(int fd, const std::string& path) {
    if (_close(fd) != 0) return files::io_failure(path, "cannot close", errno);
    return Ok{};
}

void remove_Pending(const std::string& temporary) {
    if (auto wide = files::wide_Path(temporary)) DeleteFileW(wide->c_str());
}

Failure discard(Temporary& tmp, Failure why) {
    if (tmp.fd >= 0) _close(tmp.fd);
    if (!tmp.path.empty()) remove_Pending(tmp.path);
    tmp = Temporary{};
    return why;
}

Result<Temporary> create_Temporary(const SavePlan& plan, const std::string& path, bool& folder_refused) {
    folder_refused = false;
    auto wide = files::wide_Path(plan.target);
    if (!wide) return wide.error();
    const fs::path target(*wide);
    const std::wstring dir = target.has_parent_path() ? target.parent_path().wstring() : std::wstring(L".");
    const std::string leaf = files::utf8_Of(target.filename().wstring());
    for (int attempt = 0; attempt < 16; ++attempt) {
        // A name, not a path: wide_Path would make it absolute against the
        // current folder, and the temporary would go nowhere.
        const std::wstring name = dir + L"\\" + qj::wide_Of(temporary_Name(leaf, GetCurrentProcessId()));
        // Hidden, as the dot that marks it elsewhere does not here.
        const HANDLE h = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                     CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            const DWORD err = GetLastError();
            if (err == ERROR_FILE_EXISTS || err == ERROR_ALREADY_EXISTS) continue;
            folder_refused = err == ERROR_ACCESS_DENIED || err == ERROR_WRITE_PROTECT ||
                             err == ERROR_DISK_FULL || err == ERROR_HANDLE_DISK_FULL;
            return win_failure(path, "cannot create a temporary file", err);
        }
        Temporary tmp;
        tmp.path = files::utf8_Of(name);
        tmp.fd = files::to_Fd(h, _O_RDWR);
        if (tmp.fd < 0)
            return discard(tmp, files::io_failure(path, "cannot create a temporary file", EMFILE));
        return tmp;
    }
    return files::io_failure(path, "cannot create a temporary file", EEXIST);
}

namespace {

// A name another process has open without sharing deletion, or one whose
// old file is still being deleted, refuses a replacement for a moment (a
// reader, another writer's replacement, a virus scanner): worth waiting for.
bool is_Transient(DWORD err) {
    return err == ERROR_SHARING_VIOLATION || err == ERROR_LOCK_VIOLATION || err == ERROR_ACCESS_DENIED;
}
constexpr int kReplaceWaitMs = 2000;
// Another writer holds the meeting file only to look whether the name is
// filled; as long as a writer waits for a lock (FileLock's default).
constexpr int kMeetingWaitMs = 30000;

// Renames the temporary over the target, waiting out a transient refusal.
bool move_Over(const std::wstring& temporary, const std::wstring& target, DWORD& err) {
    files::LockWait wait(kReplaceWaitMs);
    for (;;) {
        if (MoveFileExW(temporary.c_str(), target.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        err = GetLastError();
        if (!is_Transient(err) || !wait.pause()) return false;
    }
}

// The old file is gone and the new content is only in the temporary, which
// a failed save would delete: it becomes "NAME.unsaved" beside the target
// instead (visible, and not a temporary the next save sweeps away).
Failure keep_Content(const std::wstring& temporary, const std::wstring& target, const std::string& path,
                     DWORD err) {
    Failure why = win_failure(path, "cannot replace", err);
    const std::wstring kept = target + L".unsaved";
    SetFileAttributesW(temporary.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (MoveFileExW(temporary.c_str(), kept.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        why.message += "; the old file is gone, the new content is in " + files::utf8_Of(kept);
    else
        why.message += "; the old file is gone, the new content is in " + files::utf8_Of(temporary);
    return why;
}

}  // namespace

// An existing target is replaced keeping its attributes, security and
// creation time; where that is refused with nothing changed, the temporary
// is renamed over it.
Status put_Pending(const std::string& temporary, const std::string& target, const std::string& path) {
    auto wide_tmp = files::wide_Path(temporary);
    if (!wide_tmp) return wide_tmp.error();
    auto wide = files::wide_Path(target);
    if (!wide) return wide.error();
    const DWORD attributes = GetFileAttributesW(wide->c_str());
    DWORD err = 0;
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        // Wine's replacement moves the old file away before it moves the new
        // one in: the writers that find the name empty meanwhile wait at the
        // meeting file, held here until the new file is in place, instead of
        // taking the file for missing.
        Handle meeting;
        {
            const std::wstring name = files::meeting_File(*wide);
            files::LockWait held(kMeetingWaitMs);
            for (DWORD e = files::hold_Meeting(name, meeting);
                 (e == ERROR_LOCK_VIOLATION || e == ERROR_SHARING_VIOLATION) && held.pause();
                 e = files::hold_Meeting(name, meeting)) {
            }
        }
        files::LockWait wait(kReplaceWaitMs);
        for (;;) {
            if (ReplaceFileW(wide->c_str(), wide_tmp->c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                             nullptr, nullptr)) {
                // Flushed again: the new content sits under the old name now, and
                // a save is durable only once that reached the disk.
                Handle h(files::open_Shared(*wide, GENERIC_WRITE, OPEN_EXISTING));
                if (!h.valid() || !FlushFileBuffers(h.h))
                    return win_failure(path, "cannot flush", GetLastError());
                return Ok{};
            }
            err = GetLastError();
            if (!is_Transient(err) || !wait.pause()) break;
        }
        if (err == ERROR_UNABLE_TO_MOVE_REPLACEMENT || err == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
            // The old file was moved away or deleted, the new content was not
            // put in its place: that must still happen, or be kept.
            if (move_Over(*wide_tmp, *wide, err)) return Ok{};
            return keep_Content(*wide_tmp, *wide, path, err);
        }
        // Anything but "nothing changed" leaves no safe way on.
        if (err != ERROR_UNABLE_TO_REMOVE_REPLACED && err != ERROR_ACCESS_DENIED &&
            err != ERROR_NOT_SUPPORTED && err != ERROR_CALL_NOT_IMPLEMENTED)
            return win_failure(path, "cannot replace", err);
        // The temporary is hidden; the file it becomes is not, unless the old one was.
        SetFileAttributesW(wide_tmp->c_str(), attributes);
    } else {
        SetFileAttributesW(wide_tmp->c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    if (!move_Over(*wide_tmp, *wide, err)) return win_failure(path, "cannot replace", err);
    return Ok{};
}

// Flushed and closed when added (Windows has no flush of a whole volume
// for an ordinary user), so the commit only puts them in place.
Status close_Pending(Temporary& tmp, const std::string& path) {
    if (!FlushFileBuffers(files::handle_Of(tmp.fd)))
        return discard(tmp, win_failure(path, "cannot flush", GetLastError()));
    if (_close(std::exchange(tmp.fd, -1)) != 0)
        return discard(tmp, files::io_failure(path, "cannot close", errno));
    return Ok{};
}

Status flush_Pending(const std::vector<std::pair<std::string, std::string>>&) {
    return Ok{};
}

Status finish_Temporary(Temporary& tmp, const SavePlan& plan, const std::string& path) {
    if (Status closed = close_Pending(tmp, path); !closed) return closed;
    Status put = put_Pending(tmp.path, plan.target, path);
    if (!put) return discard(tmp, put.error());
    tmp = Temporary{};
    return put;
}

void remove_StaleTemporaries(const std::string& folder) {
    if (auto wide = files::wide_Path(folder)) remove_Stale(*wide);
}

}  // namespace qj::save
