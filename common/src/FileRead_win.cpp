// The Windows part of reading a file (ReadCalls.h): regular files, and
// pipes where the caller takes them.
#include <fcntl.h>
#include <io.h>

#include <cerrno>

#include "FileSystem_win.h"
#include "ReadCalls.h"

namespace qj {

using files::Handle;
using files::handle_Of;
using files::win_failure;

FileStamp stamp_File(const std::string& path) {
    auto wide = files::wide_Path(path);
    if (!wide) return FileStamp{};
    Handle h(files::open_Shared(*wide, FILE_READ_ATTRIBUTES, OPEN_EXISTING));
    if (!h.valid()) return FileStamp{};
    return files::stamp_Of(h.h);
}

namespace {

Failure refused(const std::string& path, const char* kind, int err) {
    Failure r = fail(ErrorCategory::Io, std::string("refused: ") + kind + ", only regular files are read");
    r.file = path;
    r.system_error = err;
    return r;
}

// Opens a regular file of at most max_bytes (or a pipe, when the caller
// takes one) for reading; anything else is refused before a byte is read.
// Other programs may go on reading, writing and renaming the file meanwhile;
// a change shows at finish().
Result<int> open_Readable(const std::string& path, std::uint64_t max_bytes, HandedPipes pipes, bool& pipe,
                          FileStamp& opened, FileStamp* stamp) {
    if (stamp) *stamp = FileStamp{};
    Handle h;
    const bool handed = path == "/dev/stdin" || path == "/dev/fd/0";
    if (handed) {
        // Standard input, by the name it has elsewhere: a pipe, or the file
        // the shell redirected, read from where it stands.
        const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
        if (in == nullptr || in == INVALID_HANDLE_VALUE ||
            !DuplicateHandle(GetCurrentProcess(), in, GetCurrentProcess(), &h.h, 0, FALSE,
                             DUPLICATE_SAME_ACCESS))
            return win_failure(path, "cannot open", in == nullptr ? ERROR_INVALID_HANDLE : GetLastError());
    } else {
        auto wide = files::wide_Path(path);
        if (!wide) return wide.error();
        h.h = files::open_Shared(*wide, GENERIC_READ, OPEN_EXISTING);
        if (!h.valid()) return win_failure(path, "cannot open", GetLastError());
    }
    const DWORD type = GetFileType(h.h);
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = type == FILE_TYPE_DISK && GetFileInformationByHandle(h.h, &info);
    // A redirected standard input whose file cannot be looked into (Wine's
    // over a host file) is read as a stream, to its end.
    pipe = type == FILE_TYPE_PIPE || (handed && type == FILE_TYPE_DISK && !known);
    if (pipe) {
        if (pipes != HandedPipes::Read) return refused(path, "a pipe", EINVAL);
        opened = FileStamp{};
        opened.exists = true;
    } else if (type != FILE_TYPE_DISK) {
        return refused(path, type == FILE_TYPE_CHAR ? "a character device" : "not a regular file", EINVAL);
    } else {
        if (!known) return win_failure(path, "cannot read", GetLastError());
        if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return refused(path, "a folder", EISDIR);
        opened = files::stamp_Of(h.h);
        if (!opened.exists) return win_failure(path, "cannot read", GetLastError());
    }
    if (stamp) *stamp = opened;
    if (opened.size > max_bytes) return read::too_Large(path, max_bytes);
    const int fd = files::to_Fd(h.release(), _O_RDONLY);
    if (fd < 0) return files::io_failure(path, "cannot open", EMFILE);
    return fd;
}

}  // namespace

Result<read::Opened> read::open_Checked(const std::string& path, std::uint64_t max_bytes, HandedPipes pipes,
                                        FileStamp* stamp) {
    Opened o;
    auto fd = open_Readable(path, max_bytes, pipes, o.pipe, o.stamp, stamp);
    if (!fd) return fd.error();
    o.fd = fd.value();
    return o;
}

Result<std::size_t> read::read_Some(int fd, char* into, std::size_t n, const std::string& path) {
    DWORD got = 0;
    const DWORD ask = n > 0x40000000 ? 0x40000000 : static_cast<DWORD>(n);
    if (!ReadFile(handle_Of(fd), into, ask, &got, nullptr)) {
        const DWORD err = GetLastError();
        // The writer of a pipe has gone: its end.
        if (err != ERROR_BROKEN_PIPE && err != ERROR_HANDLE_EOF) return win_failure(path, "cannot read", err);
        got = 0;
    }
    return static_cast<std::size_t>(got);
}

Result<FileStamp> read::stamp_Now(int fd, const std::string& path) {
    const FileStamp now = files::stamp_Of(handle_Of(fd));
    if (!now.exists) return win_failure(path, "cannot read", GetLastError());
    return now;
}

void read::close_File(int fd) {
    _close(fd);
}

}  // namespace qj
