// The writers' lock as callers hold it: one descriptor, moved, never
// copied, let go when the lock ends. Taking it is the platform's (LockCalls.h).
#include "LockCalls.h"

namespace qj {

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) lock::release(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

FileLock::~FileLock() {
    if (fd_ >= 0) lock::release(fd_);
}

Result<FileLock> FileLock::acquire(const std::string& path, int timeout_ms, Missing missing) {
    Result<int> fd = lock::acquire(path, timeout_ms, missing);
    if (!fd) return fd.error();
    return FileLock(fd.value());
}

}  // namespace qj
