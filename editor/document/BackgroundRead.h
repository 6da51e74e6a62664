#pragma once
// A language file read and validated on a worker thread. The program starts
// reading the file named on its command line before it builds its window,
// so that the two overlap on a machine with more than one core; the
// document takes the result when it opens that file.
#include <future>
#include <string>

#include "QJ_Language/Failure.h"
#include "QJ_Language/Records.h"

namespace Babelbox {

class BackgroundRead {
public:
    // Starts reading `path` (trimmed of blanks, as an open trims it).
    explicit BackgroundRead(const std::string& path);
    // Waits for the worker: it never outlives what it reads into.
    ~BackgroundRead() = default;
    BackgroundRead(const BackgroundRead&) = delete;
    BackgroundRead& operator=(const BackgroundRead&) = delete;

    [[nodiscard]] const std::string& path() const { return path_; }
    // The result is there: take() will not wait.
    [[nodiscard]] bool ready() const;
    // Waits for the read and hands over its result (once); an exception of
    // the worker (out of memory) is thrown here.
    [[nodiscard]] QJ_Language::Result<QJ_Language::ConfigurationFile> take();

private:
    std::string path_;
    std::future<QJ_Language::Result<QJ_Language::ConfigurationFile>> result_;
};

}  // namespace Babelbox
