#pragma once
// Whole-file reads and atomic whole-file writes. A write goes to a temporary
// file in the target's folder, is flushed to disk and renamed over the target,
// so a failed write leaves the previous file whole.
#include <cstdint>
#include <string>
#include <string_view>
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

// Reads a whole regular file of at most max_bytes. Anything else (a folder,
// a pipe, a device, a socket) is refused without reading from it, as is a
// larger file; the failure says why. `stamp`, when given, receives the
// stamp of the file read (also on failure, when the file could be opened).
Result<std::string> read_File(const std::string& path, std::uint64_t max_bytes = kDefaultReadLimit,
                              FileStamp* stamp = nullptr);
// The stamp of the file at path now; exists is false when it cannot be found.
FileStamp stamp_File(const std::string& path);
Status write_FileAtomic(const std::string& path, std::string_view bytes);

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
    // renamed before it keep their new content).
    Status commit();

private:
    struct Pending {
        std::string target;
        std::string temporary;
    };
    std::vector<Pending> pending_;
};

}  // namespace qj
