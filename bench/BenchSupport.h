#pragma once
// What the benchmark programs share: a temporary folder for their files
// (removed at exit), the process's CPU time, and the median of runs.
#include <algorithm>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace qj_bench {

// The folder "<temp>/<prefix><random>", made at the first call and removed
// when the program ends.
inline const std::filesystem::path& bench_Folder(const std::string& prefix) {
    // $QJ_BENCH_KEEP names a folder to use instead, kept afterwards (to
    // profile the programs on what the benchmark wrote).
    struct Folder {
        std::filesystem::path path;
        bool keep = false;
        explicit Folder(const std::string& p) {
            if (const char* kept = std::getenv("QJ_BENCH_KEEP"); kept && *kept) {
                path = kept;
                keep = true;
            } else {
                std::random_device rd;
                path = std::filesystem::temp_directory_path() / (p + std::to_string(rd()));
            }
            std::filesystem::create_directories(path);
        }
        ~Folder() {
            std::error_code ec;
            if (!keep) std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder(prefix);
    return folder.path;
}

inline double cpu_Seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

inline double median_Of(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace qj_bench
