// Reads of whole files in pieces, and at once, over the platform's part
// (ReadCalls.h): the limit, the change check and the ownership of the file
// are kept here once.
#include <algorithm>
#include <cerrno>
#include <utility>

#include "ReadCalls.h"
#include "Rollback.h"

namespace qj {

Failure read::too_Large(const std::string& path, std::uint64_t max_bytes) {
    Failure r = fail(ErrorCategory::TooLarge, "refused: larger than " + std::to_string(max_bytes) +
                                                  " bytes, the most this file may hold");
    r.file = path;
    r.system_error = EFBIG;
    return r;
}

FileReader::FileReader(FileReader&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      max_bytes_(other.max_bytes_),
      read_(other.read_),
      opened_(other.opened_),
      pipe_(other.pipe_) {}

FileReader& FileReader::operator=(FileReader&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) read::close_File(fd_);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        max_bytes_ = other.max_bytes_;
        read_ = other.read_;
        opened_ = other.opened_;
        pipe_ = other.pipe_;
    }
    return *this;
}

FileReader::~FileReader() {
    if (fd_ >= 0) read::close_File(fd_);
}

Result<FileReader> FileReader::open(const std::string& path, std::uint64_t max_bytes, FileStamp* stamp,
                                    HandedPipes pipes) {
    // What an interrupted save in place left is put back before the read.
    if (Status settled = rollback::settle(path); !settled) {
        if (stamp) *stamp = stamp_File(path);
        return settled.error();
    }
    auto opened = read::open_Checked(path, max_bytes, pipes, stamp);
    if (!opened) return opened.error();
    FileReader r;
    r.fd_ = opened->fd;
    r.path_ = path;
    r.max_bytes_ = max_bytes;
    r.opened_ = opened->stamp;
    r.pipe_ = opened->pipe;
    return r;
}

Result<std::size_t> FileReader::read(char* into, std::size_t n) {
    auto got = read::read_Some(fd_, into, n, path_);
    if (!got) return got.error();
    // The limit holds for what is actually read, whatever the size said.
    read_ += got.value();
    if (read_ > max_bytes_) return read::too_Large(path_, max_bytes_);
    return got;
}

Result<std::string> FileReader::read_Rest() {
    // The most this read may hold: a byte more fails in read().
    const std::uint64_t most = max_bytes_ - std::min(read_, max_bytes_);
    std::string data;
    // The size is a hint only: the file may change while read, a pipe has none.
    data.resize(static_cast<std::size_t>(opened_.size - std::min(read_, opened_.size)) + 1);
    std::size_t have = 0;
    while (have < data.size()) {
        auto n = read(data.data() + have, data.size() - have);
        if (!n) return n.error();
        if (n.value() == 0) {
            data.resize(have);
            return data;
        }
        have += n.value();
    }
    // More than the hint (a pipe, or a file that grew): in pieces. The room
    // doubles, but never past the limit, and only what was read is touched,
    // so a pipe read to the limit holds no more than it.
    data.resize(have);
    char piece[1 << 16];
    for (;;) {
        auto n = read(piece, sizeof piece);
        if (!n) return n.error();
        if (n.value() == 0) break;
        const std::uint64_t needed = data.size() + n.value();
        if (needed > data.capacity())
            data.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(
                std::max({std::uint64_t{data.capacity()} * 2, needed, std::uint64_t{1} << 16}), most)));
        data.append(piece, n.value());
    }
    return data;
}

Status FileReader::finish() const {
    // A pipe has no size or time of its own to compare.
    if (pipe_) return Ok{};
    // Cut, grown or rewritten by another program meanwhile: what was read may
    // be part of either version, or of both.
    auto after = read::stamp_Now(fd_, path_);
    if (!after) return after.error();
    if (after->size == opened_.size && after->modified_ns == opened_.modified_ns) return Ok{};
    Failure changed = fail(ErrorCategory::Io, "changed while it was read (another program is writing it)");
    changed.file = path_;
    changed.system_error = EAGAIN;
    return changed;
}

Status check_Readable(const std::string& path, std::uint64_t max_bytes) {
    if (Status settled = rollback::settle(path); !settled) return settled;
    auto opened = read::open_Checked(path, max_bytes, HandedPipes::Refused, nullptr);
    if (!opened) return opened.error();
    read::close_File(opened->fd);
    return Ok{};
}

Result<std::string> read_File(const std::string& path, std::uint64_t max_bytes, FileStamp* stamp,
                              HandedPipes pipes) {
    auto reader = FileReader::open(path, max_bytes, stamp, pipes);
    if (!reader) return reader.error();
    auto data = reader->read_Rest();
    if (!data) return data.error();
    if (Status same = reader->finish(); !same) return same.error();
    return data;
}

}  // namespace qj
