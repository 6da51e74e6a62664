/*
 * Holds the Windows side of the file helpers: UTF-8 paths turned into full wide paths and back,
 * Windows errors mapped to errno values and messages, stamps read from open handles, handles
 * wrapped as C runtime descriptors, and the hidden meeting file that writers lock. win_failure
 * builds on errno_Of and utf8_Of, and every wide call takes its name from wide_Path. hold_Meeting
 * opens the name meeting_File gives and locks it with lock_Exclusive, handing the handle to the
 * caller only on success. resolve_Target uses wide_Path and open_Shared to reach a link's final
 * target.
 */
#include "FileSystem_win.h"

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace qj::files {

Result<std::wstring> wide_Path(const std::string& path) {
    if (path.empty()) return fail(ErrorCategory::Io, "empty file name");
    // This first pass only measures; with MB_ERR_INVALID_CHARS, bytes that are not UTF-8 make it
    // return 0.
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(),
                                      static_cast<int>(path.size()), nullptr, 0);
    // An embedded NUL would cut the name short in the wide calls, so it is refused as well.
    if (n <= 0 || path.find('\0') != std::string::npos) {
        Failure f = fail(ErrorCategory::Io, "refused: the file name is not valid UTF-8 text");
        f.file = path;
        f.system_error = EINVAL;
        return f;
    }
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), wide.data(), n);
    // Whole and with backslashes only: some functions (ReplaceFileW) take
    // neither a relative name nor forward slashes everywhere.
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        // When the buffer fits, GetFullPathNameW returns the length without the terminator; when
        // it is too small, it returns the size needed with the terminator.
        const DWORD m = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        // If the name cannot be made whole, the converted name is used as it stands.
        if (m == 0) return wide;
        if (m < full.size()) {
            full.resize(m);
            break;
        }
        // Too small: m includes the terminator, so the next pass fits and returns m - 1, which the
        // branch above keeps.
        full.resize(m);
    }
    // A whole name past the old limit reaches the file functions only with
    // the "\\?\" prefix (the engine keeps names without it).
    if (full.size() >= MAX_PATH && !full.starts_with(L"\\\\?\\")) {
        if (full.starts_with(L"\\\\"))
            full.replace(0, 2, L"\\\\?\\UNC\\");
        else if (full.size() > 2 && full[1] == L':')
            full.insert(0, L"\\\\?\\");
    }
    return full;
}

// Measure, then convert. Empty input, or a measure that fails, gives an empty string.
std::string utf8_Of(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr,
                            nullptr);
    return out;
}

// Each Windows code not listed falls to EIO, so callers testing specific errno values treat it as
// a general I/O error.
int errno_Of(DWORD err) {
    switch (err) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
            return EACCES;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EWOULDBLOCK;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_INVALID_NAME:
        case ERROR_INVALID_PARAMETER:
            return EINVAL;
        case ERROR_NOT_SUPPORTED:
        case ERROR_INVALID_FUNCTION:
            return EOPNOTSUPP;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        default:
            return EIO;
    }
}

Failure win_failure(const std::string& path, const std::string& what, DWORD err) {
    wchar_t* text = nullptr;
    // FormatMessageW allocates the text itself, which LocalFree releases below, and returns its
    // length in characters, or 0 when the system has no text for err.
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        err, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string reason;
    if (n > 0 && text) {
        std::wstring w(text, n);
        // System texts end in a period and a line break; these are trimmed so the reason reads
        // cleanly after "what: ".
        while (!w.empty() && (w.back() == L'\r' || w.back() == L'\n' || w.back() == L'.' || w.back() == L' '))
            w.pop_back();
        reason = utf8_Of(w);
    }
    if (text) LocalFree(text);
    // With no system text, the number itself becomes the reason.
    if (reason.empty()) reason = "Windows error " + std::to_string(err);
    return fail_System(path, what + ": " + reason, errno_Of(err));
}

Failure io_failure(const std::string& path, const std::string& what, int err) {
    return fail_System(path, what + ": " + std::strerror(err), err);
}

namespace {

// 100-nanosecond ticks since 1601 -> nanoseconds since 1970, the stamps'
// measure on every platform.
std::int64_t unix_Ns(std::int64_t ticks) {
    // The distance between the two epochs in ticks: a tick count equal to it gives 0, and one 10
    // ticks later gives 1000 ns.
    constexpr std::int64_t kEpochTicks = 116444736000000000LL;
    return (ticks - kEpochTicks) * 100;
}

}  // namespace

FileStamp stamp_Of(HANDLE h) {
    BY_HANDLE_FILE_INFORMATION info{};
    // When the information cannot be read, the default stamp is returned, with exists false.
    if (!GetFileInformationByHandle(h, &info)) return FileStamp{};
    FileStamp s;
    s.exists = true;
    // The volume serial and the 64-bit file index take the places of st_dev and st_ino, so two
    // stamps name one file when both match.
    s.device = info.dwVolumeSerialNumber;
    s.inode = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    s.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    const auto ticks = [](FILETIME t) {
        return static_cast<std::int64_t>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) |
                                         t.dwLowDateTime);
    };
    s.modified_ns = unix_Ns(ticks(info.ftLastWriteTime));
    // The change time (renames, attributes) where the file system keeps one.
    FILE_BASIC_INFO basic{};
    // When FileBasicInfo cannot be read, the write time serves as the change time too.
    s.changed_ns = GetFileInformationByHandleEx(h, FileBasicInfo, &basic, sizeof basic)
                       ? unix_Ns(basic.ChangeTime.QuadPart)
                       : s.modified_ns;
    return s;
}

int to_Fd(HANDLE h, int flags) {
    // _O_NOINHERIT keeps child processes from inheriting the descriptor, and _O_BINARY turns off
    // newline translation. Ownership of h passes here either way, since a failure closes it.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), flags | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) CloseHandle(h);
    return fd;
}

HANDLE handle_Of(int fd) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

HANDLE open_Shared(const std::wstring& path, DWORD access, DWORD disposition) {
    // FILE_FLAG_BACKUP_SEMANTICS is what lets a folder be opened as a handle at all.
    return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       disposition, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

std::wstring meeting_File(const std::wstring& target) {
    const std::filesystem::path p(target);
    // C:\d\notes.txt meets at C:\d\.notes.txt.qjlock.
    return (p.parent_path() / (L"." + p.filename().wstring() + L".qjlock")).wstring();
}

DWORD lock_Exclusive(HANDLE h) {
    OVERLAPPED past_end{};
    // The single locked byte sits at offset 0x7FFFFFFFFFFFFFFE.
    past_end.Offset = MAXDWORD - 1;
    past_end.OffsetHigh = 0x7FFFFFFF;
    // LOCKFILE_FAIL_IMMEDIATELY answers at once instead of blocking; any waiting is left to the
    // caller.
    return LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &past_end)
               ? ERROR_SUCCESS
               : GetLastError();
}

DWORD hold_Meeting(const std::wstring& meeting, Handle& held) {
    // OPEN_ALWAYS creates the file when it is missing. Every share mode is granted, so a second
    // writer's open succeeds and meets the lock rather than a sharing refusal.
    Handle h(CreateFileW(meeting.c_str(), GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    // An open that fails gives its own error; an open that succeeds gives the lock's answer.
    DWORD err = h.valid() ? lock_Exclusive(h.h) : GetLastError();
    // One that its last holder is removing refuses new opens for a moment.
    if (err == ERROR_ACCESS_DENIED && GetFileAttributesW(meeting.c_str()) != INVALID_FILE_ATTRIBUTES)
        err = ERROR_SHARING_VIOLATION;
    // The swap gives held the locked handle, and h takes whatever held had before, which h's
    // destructor closes.
    if (err == ERROR_SUCCESS) std::swap(held.h, h.h);
    return err;
}

Result<std::string> resolve_Target(const std::string& path) {
    auto wide = wide_Path(path);
    if (!wide) return wide.error();
    // A missing name, or one that is not a reparse point, is returned as given, so a new file is
    // saved under that name.
    const DWORD attributes = GetFileAttributesW(wide->c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return path;
    // A link: the final path of what it names (the system follows the chain).
    Handle h(open_Shared(*wide, 0, OPEN_EXISTING));
    if (!h.valid()) return win_failure(path, "cannot follow the link", GetLastError());
    std::wstring final(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetFinalPathNameByHandleW(h.h, final.data(), static_cast<DWORD>(final.size()),
                                                  FILE_NAME_NORMALIZED);
        // Too small: n is the size needed, and the buffer grows to n + 1 before asking again.
        if (n == 0) return win_failure(path, "cannot follow the link", GetLastError());
        if (n < final.size()) {
            final.resize(n);
            break;
        }
        final.resize(n + 1);
    }
    return utf8_Of(final);
}

}  // namespace qj::files
