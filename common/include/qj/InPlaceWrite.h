#pragma once
// Rewriting a file in place, for the saves that cannot rename a new file over
// the old one (hard links, an owner that cannot be kept, a folder that takes
// no new files). A rewrite that fails leaves the old bytes whole: room for
// the new content is reserved before the first byte is overwritten, and where
// the file system cannot reserve, a copy of the old content is kept and
// written back.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "qj/Result.h"

namespace qj {

// The descriptor calls a rewrite makes, in one object so that a test can make
// any of them fail as a full disk or a failing device would.
class RewriteCalls {
public:
    virtual ~RewriteCalls() = default;
    // Room for `size` bytes from the start of the file, which may grow to
    // that size: 0, or the errno (EOPNOTSUPP where the file system cannot).
    virtual int reserve(int fd, std::uint64_t size);
    // As pwrite(2).
    virtual ssize_t write_At(int fd, const char* data, std::size_t size, std::uint64_t offset);
};

// Replaces the whole content of the open regular file `fd` with `bytes` and
// flushes it; `path` names the file in errors. The descriptor must be open
// for writing, and for reading too where a copy may have to be kept.
Status rewrite_InPlace(int fd, std::string_view bytes, const std::string& path);
Status rewrite_InPlace(int fd, std::string_view bytes, const std::string& path, RewriteCalls& calls);

}  // namespace qj
