#pragma once
// The platform's part of the writers' lock (FileLock_posix.cpp,
// FileLock_win.cpp): taking it on a path, and letting it go. FileLock.cpp
// builds FileLock on these.
#include <string>

#include "qj/FileIO.h"

namespace qj::lock {

// The lock on the file `path` names (links followed), waiting up to
// timeout_ms for another process to let it go: the open descriptor that
// holds it.
Result<int> acquire(const std::string& path, int timeout_ms, FileLock::Missing missing);
// Closing the descriptor releases the lock.
void release(int fd);

}  // namespace qj::lock
