#pragma once
// The platform's part of a read (FileRead_posix.cpp, FileRead_win.cpp):
// opening with the checks, reading, the file's stamp now, closing.
// FileRead.cpp builds FileReader, read_File and check_Readable on these.
#include <cstdint>
#include <string>

#include "qj/FileIO.h"

namespace qj::read {

struct Opened {
    int fd = -1;
    FileStamp stamp;
    bool pipe = false;  // a handed pipe: no size, no stamp to compare
};

// Opens a regular file of at most max_bytes (or a handed pipe, when the
// caller takes one) for reading; anything else is refused before a byte is
// read. `stamp`, when given, receives the file's stamp once it is open.
Result<Opened> open_Checked(const std::string& path, std::uint64_t max_bytes, HandedPipes pipes,
                            FileStamp* stamp);
// Up to n bytes; 0 at the end (a pipe's writer gone included).
Result<std::size_t> read_Some(int fd, char* into, std::size_t n, const std::string& path);
// The stamp of the open file now.
Result<FileStamp> stamp_Now(int fd, const std::string& path);
void close_File(int fd);

// The refusal of a file larger than the caller takes (FileRead.cpp).
Failure too_Large(const std::string& path, std::uint64_t max_bytes);

}  // namespace qj::read
