/*
 * Supplies the Windows calls behind the in-place rewrite, working on the handle under each C
 * runtime descriptor. Room is reserved through the allocation size, and reads and writes take
 * their offset from an OVERLAPPED record. The size is set through end-of-file information, and
 * FlushFileBuffers flushes. Windows errors become errno values through errno_Of, so the shared
 * rewrite logic tests one set of codes.
 */
#include <io.h>

#include <cerrno>

#include "FileSystem_win.h"
#include "InPlaceCalls.h"
#include "qj/InPlaceWrite.h"

namespace qj {

int RewriteCalls::reserve(int fd, std::uint64_t size) {
    // Allocating room does not change the size here: the file grows as written.
    FILE_ALLOCATION_INFO room{};
    room.AllocationSize.QuadPart = static_cast<LONGLONG>(size);
    if (SetFileInformationByHandle(files::handle_Of(fd), FileAllocationInfo, &room, sizeof room)) return 0;
    // Only a full disk is an answer; anything else (a file system or an
    // emulation that cannot reserve) makes the rewrite keep a copy instead.
    const DWORD err = GetLastError();
    // ENOSPC is not among the codes that fall back to a copy, so a full disk stops the rewrite
    // before anything is written.
    return err == ERROR_DISK_FULL || err == ERROR_HANDLE_DISK_FULL ? ENOSPC : EOPNOTSUPP;
}

ssize_t RewriteCalls::write_At(int fd, const char* data, std::size_t size, std::uint64_t offset) {
    OVERLAPPED at{};
    // The 64-bit offset splits into two halves: 0x100000010 gives Offset 0x10 and OffsetHigh 1.
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD written = 0;
    // At most 0x40000000 bytes go in one call, so the count fits a DWORD; the caller's loop writes
    // the rest.
    const DWORD n = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
    if (!WriteFile(files::handle_Of(fd), data, n, &written, &at)) {
        errno = files::errno_Of(GetLastError());
        return -1;
    }
    return static_cast<ssize_t>(written);
}

namespace inplace {

int regular_Size(int fd, std::uint64_t& size) {
    const HANDLE h = files::handle_Of(fd);
    // Pipes and consoles are refused here, but a disk-type handle may still be a folder, which the
    // attribute test below refuses.
    if (GetFileType(h) != FILE_TYPE_DISK) return EINVAL;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(h, &info)) return files::errno_Of(GetLastError());
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return EINVAL;
    size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    return 0;
}

int set_Size(int fd, std::uint64_t size) {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    return SetFileInformationByHandle(files::handle_Of(fd), FileEndOfFileInfo, &end, sizeof end)
               ? 0
               : files::errno_Of(GetLastError());
}

long long read_At(int fd, char* into, std::size_t size, std::uint64_t offset) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    const DWORD n = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
    if (!ReadFile(files::handle_Of(fd), into, n, &got, &at)) {
        const DWORD err = GetLastError();
        // ERROR_HANDLE_EOF marks the end of the file; it is reported as 0, as pread would report
        // it.
        if (err == ERROR_HANDLE_EOF) return 0;
        errno = files::errno_Of(err);
        return -1;
    }
    return got;
}

int flush(int fd) {
    return FlushFileBuffers(files::handle_Of(fd)) ? 0 : files::errno_Of(GetLastError());
}

Failure rewrite_Failure(const std::string& path, const std::string& what, int err) {
    return files::io_failure(path, what, err);
}

}  // namespace inplace
}  // namespace qj
