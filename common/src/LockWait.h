#pragma once
// The wait for a lock another process holds (FileLock_posix.cpp,
// FileLock_win.cpp): pauses that grow to 5 ms, until the caller's timeout.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "qj/Result.h"

namespace qj::files {

class LockWait {
public:
    explicit LockWait(int timeout_ms)
        : deadline_(std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms)) {}

    // Waits a little longer; false once the time is up, and then busy() is
    // the failure to give.
    [[nodiscard]] bool pause() {
        if (std::chrono::steady_clock::now() >= deadline_) return false;
        std::this_thread::sleep_for(pause_);
        pause_ = std::min(pause_ * 2, std::chrono::microseconds(5000));
        return true;
    }

    [[nodiscard]] static Failure busy(const std::string& path) {
        Failure f = fail(ErrorCategory::Io, "locked by another process");
        f.file = path;
        f.system_error = EWOULDBLOCK;
        return f;
    }

private:
    std::chrono::steady_clock::time_point deadline_;
    std::chrono::microseconds pause_{100};
};

}  // namespace qj::files
