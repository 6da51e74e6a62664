#pragma once
// Whole-file reads and safe saves (whole or streamed): the one place where
// the product reads or writes a file.
//
// A save changes the file a path names: a symbolic link is followed and
// stays a link. It refuses anything but a regular file, and a read-only file,
// saying why. The new content goes to a temporary beside the file
// (".NAME.qjsave-PID-N", with the file's owner, group and mode), is flushed
// and renamed over it, so a failed save leaves the previous file whole;
// temporaries that a killed save left are removed by the next save into
// that folder (a folder this process left unchanged since its last save
// needs no new look). A file with several hard links, or whose owner cannot be kept, or in
// a folder that takes no new files, is written in place instead, after a
// copy of its old content is flushed beside it (or beside the temporary
// files); a save killed meanwhile leaves that copy, and the next read or
// save of the file puts it back first, or refuses the file saying why.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qj/Result.h"

namespace qj {

// Identity and change stamp of a file, taken from the descriptor that was read.
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modified_ns = 0;  // content change
    std::int64_t changed_ns = 0;   // status change (rename, mode, links)

    bool operator==(const FileStamp&) const = default;
};

// The largest file any reader here takes unless it says otherwise.
inline constexpr std::uint64_t kDefaultReadLimit = std::uint64_t{1} << 30;

// Whether a read also takes a pipe handed to the process: its standard
// input or a shell's `<(...)`, named as /dev/stdin or /dev/fd/N. Such a pipe
// is read to its end within the same limit. Only callers reading a file the
// user named take one; paths a file's content chose never do. A named pipe
// in the file system stays refused: nobody may be writing to it, and then
// it would read as an empty file.
enum class HandedPipes { Refused, Read };

// Reads a whole regular file of at most max_bytes. Anything else (a folder,
// a pipe, a device, a socket) is refused without reading from it, as is a
// larger file; the failure says why, as it does for a file that another
// program changed (cut, grew, rewrote) while it was read. `stamp`, when
// given, receives the stamp of the file read (also on failure, when the file
// could be opened).
Result<std::string> read_File(const std::string& path, std::uint64_t max_bytes = kDefaultReadLimit,
                              FileStamp* stamp = nullptr, HandedPipes pipes = HandedPipes::Refused);
// The checks of read_File without the read: for a file that another reader
// (a library loader, QSettings) opens, which would block on a pipe.
Status check_Readable(const std::string& path, std::uint64_t max_bytes = kDefaultReadLimit);

// A whole regular file read in pieces, so that a large one never sits whole
// in memory: the same checks and limit as read_File. finish() fails when
// another program changed the file while it was read.
class FileReader {
public:
    static Result<FileReader> open(const std::string& path, std::uint64_t max_bytes = kDefaultReadLimit,
                                   FileStamp* stamp = nullptr, HandedPipes pipes = HandedPipes::Refused);
    FileReader(FileReader&& other) noexcept;
    FileReader& operator=(FileReader&& other) noexcept;
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;
    ~FileReader();

    // The size when the file was opened (0 for a pipe).
    [[nodiscard]] std::uint64_t size() const { return opened_.size; }
    // A handed pipe: its size is known only once it has been read to the end.
    [[nodiscard]] bool is_Pipe() const { return pipe_; }
    // Up to n bytes; 0 at the end of the file.
    Result<std::size_t> read(char* into, std::size_t n);
    // All that is left, to the end (a pipe's size is known only there).
    Result<std::string> read_Rest();
    // Succeeds while the file keeps the size and modification time it had when opened.
    [[nodiscard]] Status finish() const;

private:
    FileReader() = default;
    int fd_ = -1;
    std::string path_;
    std::uint64_t max_bytes_ = 0;
    std::uint64_t read_ = 0;
    FileStamp opened_;
    bool pipe_ = false;
};

// The stamp of the file at path now; exists is false when it cannot be found.
FileStamp stamp_File(const std::string& path);
Status write_FileAtomic(const std::string& path, std::string_view bytes);
// Whether a save to `path` could be made now, changing nothing: the checks
// and refusals of a save, and a temporary made and removed in the folder (or
// the file opened for writing, where it would be written in place). For a
// caller that must know several files can be written before it writes any.
Status check_Saveable(const std::string& path);

// The same save, its content written in pieces, so a large file never sits
// whole in memory: open() makes the same checks and refusals and creates the
// temporary; write() appends through a buffer; commit() flushes and renames.
// Nothing reaches the target before commit(), and a writer dropped without a
// successful commit removes its temporary. Where the file is written in
// place (see above) the pieces are gathered in memory and written at commit.
// After a failure every later call answers it again.
class AtomicFileWriter {
public:
    AtomicFileWriter();
    AtomicFileWriter(AtomicFileWriter&&) noexcept;
    AtomicFileWriter& operator=(AtomicFileWriter&&) noexcept;
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
    ~AtomicFileWriter();

    Status open(const std::string& path);
    Status write(std::string_view bytes);
    Status commit();

private:
    struct Save;
    std::unique_ptr<Save> save_;
};

// An exclusive lock that serialises writers of one file across processes
// (held across read, change and save). It locks the file the path names and
// takes the lock again when a save renamed a new file over the path while
// this one waited. A missing file is created empty, or, for formats where an
// empty file is not a valid one, its folder is locked until the file
// appears. Fails after `timeout_ms`.
class FileLock {
public:
    enum class Missing { CreateEmpty, LockFolder };
    static Result<FileLock> acquire(const std::string& path, int timeout_ms = 30000,
                                    Missing missing = Missing::CreateEmpty);
    FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

private:
    explicit FileLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};
// Atomic replacement of many files at once (a project save): every new content
// goes to its temporary file first; commit() then flushes them to disk with
// one file-system sync instead of one flush per file, and renames each over
// its target. When any temporary file cannot be written, nothing is renamed
// and every target stays as it was. Uncommitted temporaries are removed.
class AtomicWriteBatch {
public:
    AtomicWriteBatch() = default;
    AtomicWriteBatch(const AtomicWriteBatch&) = delete;
    AtomicWriteBatch& operator=(const AtomicWriteBatch&) = delete;
    ~AtomicWriteBatch();

    Status add(const std::string& path, std::string_view bytes);
    // Renames in the order added; stops at the first failure (the files
    // renamed before it keep their new content; the one that failed and
    // those after it stay pending, for pending_Bytes and another commit).
    Status commit();
    // The newest content added for `path` and not yet in place; nullopt when
    // none is pending (a failure when it is but cannot be read back).
    [[nodiscard]] std::optional<Result<std::string>> pending_Bytes(const std::string& path) const;

private:
    struct Pending {
        std::string path;       // as given
        std::string target;     // links followed
        std::string temporary;  // empty: written in place at commit
        std::string bytes;      // the content of an in-place write
    };
    std::vector<Pending> pending_;
};

}  // namespace qj
