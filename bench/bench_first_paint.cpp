// Babelbox started as a user starts it, on a real X display (run under
// Xvfb: `xvfb-run -s "-screen 0 1400x900x24" build/bin/bench_first_paint`):
// the time from starting the program with a 100,000-text x 10-language file
// to the first painted rows of its grid, against the library's own load of
// the same file. The program says "first-paint" on its standard output once
// the grid has painted (BABELBOX_FIRST_PAINT=quit, then it ends).
// BENCH_BABELBOX=path/to/Babelbox measures another build with the same bench.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "GeneratedDatabase.h"
#include "QJ_Language/Database.h"
#include "QJ_Language/LanguageFile.h"

extern "C" char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr int kTexts = 100000, kLanguages = 10;

const std::string& big_File() {
    static const std::string path = [] {
        const fs::path p = fs::temp_directory_path() / "bench_first_paint_100000x10.lan";
        auto db = qj_bench::make_GeneratedDatabase(kTexts, kLanguages);
        db.LanguageFileName = p.string();
        if (auto written = QJ_Language::write_LanguageFile(p.string(), db); !written)
            throw std::runtime_error(written.error().describe());
        return p.string();
    }();
    return path;
}

// Seconds from the start of Babelbox to its "first-paint" line; negative
// when it never came (the program failed or no display).
double first_Paint_Seconds(const std::string& file, const std::string& config_dir) {
    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Its own settings folder: the user's last-used list is left alone.
    setenv("XDG_CONFIG_HOME", config_dir.c_str(), 1);
    setenv("BABELBOX_FIRST_PAINT", "quit", 1);
    // BENCH_BABELBOX names another build of the program, to compare two.
    const char* other = std::getenv("BENCH_BABELBOX");
    std::string exe = other && *other ? other : BABELBOX_EXE, arg = file;
    char* argv[] = {exe.data(), arg.data(), nullptr};
    const auto t0 = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    double seconds = -1;
    if (spawned == 0) {
        std::string got;
        char buffer[256];
        pollfd fd{out[0], POLLIN, 0};
        while (got.find("first-paint") == std::string::npos && poll(&fd, 1, 30000) > 0) {
            const ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n <= 0) break;
            got.append(buffer, static_cast<std::size_t>(n));
        }
        if (got.find("first-paint") != std::string::npos)
            seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        int status = 0;
        waitpid(pid, &status, 0);
    }
    close(out[0]);
    return seconds;
}

double library_Load_Seconds(const std::string& file) {
    const auto t0 = Clock::now();
    auto read = QJ_Language::read_LanguageFile(file);
    if (!read) throw std::runtime_error(read.error().describe());
    const QJ_Language::ConfigurationFile db =
        QJ_Language::validate_ConfigurationFile(std::move(read).value());
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

void BM_LibraryLoad(benchmark::State& state) {
    const std::string& file = big_File();
    for (auto _ : state) state.SetIterationTime(library_Load_Seconds(file));
}
BENCHMARK(BM_LibraryLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FirstPaint(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no X display: run under xvfb-run");
        return;
    }
    const std::string& file = big_File();
    const fs::path config = fs::temp_directory_path() / "bench_first_paint_config";
    fs::create_directories(config);
    // Each start is paired with a library load just before it, so that the
    // ratio of a pair sees the same load of the machine; the median pair is
    // reported beside the best of each.
    double best_load = 1e9, best = 1e9;
    std::vector<double> ratios;
    for (auto _ : state) {
        const double load = library_Load_Seconds(file);
        const double s = first_Paint_Seconds(file, config.string());
        if (s < 0) {
            state.SkipWithError("Babelbox did not paint (see its output)");
            return;
        }
        best_load = std::min(best_load, load);
        best = std::min(best, s);
        ratios.push_back(s / load);
        state.SetIterationTime(s);
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["best_s"] = best;
    state.counters["library_load_s"] = best_load;
    state.counters["ratio"] = best / best_load;
    state.counters["paired_ratio"] = ratios[ratios.size() / 2];
}
BENCHMARK(BM_FirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
