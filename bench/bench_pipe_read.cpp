// A pipe handed to a reader (standard input, a shell's <(...)) has no size
// to plan for: the reader's buffer grows as it reads. This measures what a
// read to the limit holds at its peak, in a child process of its own (its
// peak resident memory is the figure): a pipe that never ends is read to the
// 1 GiB limit and refused there. Counters: limit_mb, peak_mb (~ the limit,
// not a doubled buffer past it).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "ChildProcess.h"
#include "qj/FileIO.h"

namespace {

constexpr const char* kPipeJob = "--pipe-job";

// In the child: a writer thread pours zeros into a pipe without end; the
// read must stop at the limit with TooLarge. Exit 0 when it did.
int pipe_Job() {
    int fds[2];
    if (::pipe(fds) != 0) return 2;
    std::thread writer([fd = fds[1]] {
        static char zeros[1 << 16] = {};
        while (::write(fd, zeros, sizeof zeros) > 0) {
        }
        ::close(fd);
    });
    auto read = qj::read_File("/dev/fd/" + std::to_string(fds[0]), qj::kDefaultReadLimit, nullptr,
                              qj::HandedPipes::Read);
    ::close(fds[0]);  // the writer's next write fails: it ends
    writer.join();
    if (read) return 3;
    std::fprintf(stderr, "%s\n", read.error().describe().c_str());
    return read.error().category == qj::ErrorCategory::TooLarge ? 0 : 4;
}

void BM_PipeReadToTheLimit(benchmark::State& state) {
    const std::string log =
        (std::filesystem::temp_directory_path() / ("qj-bench-pipe-" + std::to_string(::getpid()))).string();
    long peak = 0;
    for (auto _ : state) {
        const qj_bench::Child c = qj_bench::run_Child({"/proc/self/exe", kPipeJob}, log);
        if (!c.ok) state.SkipWithError("the pipe job failed");
        state.SetIterationTime(c.wall);
        peak = std::max(peak, c.peak_kb);
    }
    std::filesystem::remove(log);
    state.counters["limit_mb"] = static_cast<double>(qj::kDefaultReadLimit) / (1 << 20);
    state.counters["peak_mb"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK(BM_PipeReadToTheLimit)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], kPipeJob) == 0) {
        std::signal(SIGPIPE, SIG_IGN);
        return pipe_Job();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
