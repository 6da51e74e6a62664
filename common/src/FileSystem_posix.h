#pragma once
// What the file reader, the save routine and the writers' lock share.
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "qj/FileIO.h"

namespace qj::files {

Failure io_failure(const std::string& path, const std::string& what, int err);
// "a folder", "a pipe", ... for the refusal of what is not a regular file.
const char* kind_Of(mode_t mode);
FileStamp stamp_Of(const struct stat& st);

// Closes the descriptor when it goes out of scope.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// The file a save must change: a symbolic link is followed (a chain of them
// too), so the link stays and the file it names gets the new content.
Result<std::string> resolve_Target(const std::string& path);

}  // namespace qj::files
