// Opening and saving a generated VB6 project of 1,000 forms (50 controls and
// 200 code lines each) through the environment over files, against plain
// reads and writes of the same bytes. Counters: the ratios to the baselines
// (x_read: reading every file in this process; x_cat: `cat` of every file
// to /dev/null; x_write: writing every file plainly) and the heap the open
// project keeps per byte on disk. Opening is compared in CPU time (the
// children's for `cat`), which a busy machine does not distort; saving, which
// waits for the disk, in wall time.
//
//   build-x/bin/bench_project --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "GeneratedProject.h"
#include "HeapCounter.h"
#include "QJ_Language/Codepage.h"
#include "environment/vb6/Vb6Environment.h"
#include "qj/FileIO.h"

namespace fs = std::filesystem;
using namespace QJ_Language_AddIn;

namespace {

constexpr int kForms = 1000;

// The shared generated project, removed when the program ends.
struct Generated : qj_bench::GeneratedProject {
    Generated()
        : qj_bench::GeneratedProject(qj_bench::write_GeneratedProject(
              fs::temp_directory_path() / ("qj_bench_project_" + std::to_string(std::random_device{}())),
              kForms)) {}
    ~Generated() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

Generated& generated() {
    static Generated g;
    return g;
}

using Clock = std::chrono::steady_clock;
double seconds_Since(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

double cpu_Seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// User and system time of the waited-for children.
double children_CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    auto s = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return s(u.ru_utime) + s(u.ru_stime);
}

void read_All(const Generated& g) {
    for (const std::string& f : g.files) {
        auto r = qj::read_File(f);
        benchmark::DoNotOptimize(r);
    }
}

extern "C" char** environ;

// `cat` of every file to /dev/null, through sh, in batches well under ARG_MAX.
bool cat_All(const Generated& g) {
    std::size_t next = 0;
    while (next < g.files.size()) {
        std::vector<std::string> args = {"sh", "-c", "cat -- \"$@\" > /dev/null", "sh"};
        std::size_t bytes = 0;
        while (next < g.files.size() && bytes < 64 * 1024) {
            bytes += g.files[next].size() + 1;
            args.push_back(g.files[next++]);
        }
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawnp(&pid, "sh", nullptr, nullptr, argv.data(), environ) != 0) return false;
        int status = 0;
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    }
    return true;
}

void write_All(const Generated& g, const std::vector<std::string>& contents) {
    for (std::size_t i = 0; i < g.files.size(); ++i) {
        std::FILE* out = std::fopen(g.files[i].c_str(), "wb");
        std::fwrite(contents[i].data(), 1, contents[i].size(), out);
        std::fclose(out);
    }
}

double median_Of(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The baselines (median of several runs), measured once: reading and `cat`
// in CPU time, writing in wall time.
struct Baselines {
    double read = 0, cat = 0, write = 0;
};
const Baselines& baselines() {
    static const Baselines b = [] {
        Generated& g = generated();
        Baselines out;
        std::vector<double> reads, cats, writes;
        // Each after warm-up runs (page cache, heap, binaries), in a row.
        for (int i = 0; i < 18; ++i) {
            const double r0 = cpu_Seconds();
            read_All(g);
            if (i >= 3) reads.push_back(cpu_Seconds() - r0);
        }
        for (int i = 0; i < 18; ++i) {
            const double c0 = children_CpuSeconds();
            if (!cat_All(g)) std::fprintf(stderr, "cat failed\n");
            if (i >= 3) cats.push_back(children_CpuSeconds() - c0);
        }
        std::vector<std::string> contents;
        for (const std::string& f : g.files) contents.push_back(qj::read_File(f).value());
        for (int i = 0; i < 5; ++i) {
            const auto t0 = Clock::now();
            write_All(g, contents);
            writes.push_back(seconds_Since(t0));
        }
        out.read = median_Of(reads);
        out.cat = median_Of(cats);
        out.write = median_Of(writes);
        return out;
    }();
    return b;
}

// Ratio counters of `seconds` (CPU time per iteration) to the read baselines.
void report_OpenRatios(benchmark::State& state, double seconds) {
    const Baselines& b = baselines();
    state.counters["x_read"] = seconds / b.read;
    state.counters["x_cat"] = seconds / b.cat;
}

void BM_ReadFiles(benchmark::State& state) {
    Generated& g = generated();
    for (auto _ : state) read_All(g);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * g.bytes));
}

// Timed by the CPU time of the `sh` and `cat` processes.
void BM_CatFiles(benchmark::State& state) {
    Generated& g = generated();
    for (auto _ : state) {
        const double c0 = children_CpuSeconds();
        if (!cat_All(g)) state.SkipWithError("cat failed");
        state.SetIterationTime(children_CpuSeconds() - c0);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * g.bytes));
}

// Opens the generated project, then does `then` with it, timing both in CPU
// time and keeping the heap the open project holds afterwards. `then`
// returns a byte count to report as "text_bytes" (0: none).
template <typename Then>
void run_Open(benchmark::State& state, Then then) {
    Generated& g = generated();
    baselines();
    long long kept = 0;
    double cpu = 0;
    std::size_t texts = 0;
    for (auto _ : state) {
        const double t0 = cpu_Seconds();
        const long long before = qj_bench::live_HeapBytes();
        auto env = vb6::Vb6Environment::open(g.vbp.string(), QJ_Language::Codepage::get("windows-1252"));
        texts = then(*env);
        kept = qj_bench::live_HeapBytes() - before;
        cpu += cpu_Seconds() - t0;
        if (env->ActiveVBProject()->VBComponents().Count() != static_cast<std::size_t>(kForms))
            state.SkipWithError("not every form opened");
        state.PauseTiming();
        env.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * g.bytes));
    report_OpenRatios(state, cpu / static_cast<double>(state.iterations()));
    state.counters["disk_bytes"] = static_cast<double>(g.bytes);
    if (texts) state.counters["text_bytes"] = static_cast<double>(texts);
    state.counters["heap_bytes"] = static_cast<double>(kept);
    state.counters["heap_per_disk_byte"] = static_cast<double>(kept) / static_cast<double>(g.bytes);
}

void BM_OpenProject(benchmark::State& state) {
    run_Open(state, [](vb6::Vb6Environment&) { return std::size_t{0}; });
}

// The same with every designer parsed (what the add-in's extraction touches).
void BM_OpenProjectAndDesigners(benchmark::State& state) {
    run_Open(state, [](vb6::Vb6Environment& env) {
        env.load_Designers();
        return std::size_t{0};
    });
}

// Opening and then reading every control's every property through the
// model, as the add-in's extraction does (strings as text).
void BM_OpenProjectAndReadProperties(benchmark::State& state) {
    run_Open(state, [](vb6::Vb6Environment& env) {
        std::size_t texts = 0;
        auto read = [&](Properties& props) {
            for (Property& p : props) {
                if (p.NumIndices() > 0) continue;
                const PropertyValue v = p.Value();
                if (v.is_String()) texts += v.as_Text().size() + p.Name().size();
            }
        };
        for (VBComponent& c : env.ActiveVBProject()->VBComponents()) {
            read(c.Properties());
            if (Designer* d = c.Designer())
                for (VBControl& control : d->VBControls()) read(control.Properties());
        }
        return texts;
    });
}

// Writing the same bytes: plainly (open, write, close) and atomically (the
// same temporary file, flush and rename that every save does).
void BM_WriteFilesPlain(benchmark::State& state) {
    Generated& g = generated();
    std::vector<std::string> contents;
    for (const std::string& f : g.files) contents.push_back(qj::read_File(f).value());
    for (auto _ : state) write_All(g, contents);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * g.bytes));
}

void BM_WriteFilesAtomic(benchmark::State& state) {
    Generated& g = generated();
    std::vector<std::string> contents;
    for (const std::string& f : g.files) contents.push_back(qj::read_File(f).value());
    for (auto _ : state) {
        for (std::size_t i = 0; i < g.files.size(); ++i)
            if (!qj::write_FileAtomic(g.files[i], contents[i])) state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * g.bytes));
}

void BM_SaveProject(benchmark::State& state) {
    Generated& g = generated();
    auto env = vb6::Vb6Environment::open(g.vbp.string(), QJ_Language::Codepage::get("windows-1252"));
    VBProject& project = *env->ActiveVBProject();
    baselines();
    std::size_t written = 0;
    double wall = 0;
    int round = 0;
    for (auto _ : state) {
        // One edit in every form (untimed), so that every file changes and
        // the writer rebuilds real content.
        state.PauseTiming();
        const std::string edit = "    ' edited " + std::to_string(++round);
        for (VBComponent& c : project.VBComponents()) c.CodeModule().ReplaceLine(2, edit);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        for (const SavedProject& s : env->save()) written = s.files_written;
        wall += seconds_Since(t0);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * g.bytes));
    state.counters["files"] = static_cast<double>(written);
    state.counters["x_write"] = wall / static_cast<double>(state.iterations()) / baselines().write;
}

}  // namespace

BENCHMARK(BM_ReadFiles)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_CatFiles)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseManualTime();
BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_OpenProjectAndDesigners)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_OpenProjectAndReadProperties)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_WriteFilesPlain)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_WriteFilesAtomic)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

BENCHMARK_MAIN();
