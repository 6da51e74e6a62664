// `qjlang process` on a generated project of 1,000 forms (50 controls and
// about 180 code lines with a literal each), against what the environment
// model alone costs (open, read every property and code line, save every
// file); the same for ten times the project; then both orphan searches on
// the processed project. qjlang runs as a child process, timed in CPU time
// (user + system, which a busy machine does not distort) and wall time, with
// its peak resident memory. Counters:
//   BM_Environment      cpu_s: the environment alone (in a child process, as qjlang)
//   BM_Process          x_environment (<= 3: the median of runs paired with one of
//                       the environment each), wall_s (<= 10), peak_per_disk (<= 4)
//   BM_Process10x       x_1x: time against the 1x project run just before and after
//                       (<= 12), peak_per_disk (<= 4)
//   BM_OrphansLan       x_process (<= 1);  BM_OrphansCode  x_process (<= 0.5)
//
//   build/bin/bench_process --benchmark_counters_tabular=true
// (--benchmark_filter=-10x leaves out the large project: 320 MB on disk;
// QJ_BENCH_KEEP=DIR keeps the generated projects there for profiling.)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "ChildProcess.h"
#include "GeneratedProject.h"
#include "QJ_Language/Codepage.h"
#include "QJ_Language/Error.h"
#include "environment/FileEnvironment.h"
#include "qj/FileIO.h"

namespace fs = std::filesystem;
using namespace QJ_Language_AddIn;

namespace {

using qj_bench::Child;
using qj_bench::median_Of;

constexpr int kForms = 1000;

const fs::path& bench_Root() {
    return qj_bench::bench_Folder("qj_bench_process_");
}

void write_Config(const fs::path& dir);

// The pristine project of `forms` forms, written once, with a config.ini
// that already holds the keyword lists (writing them is a first run's
// one-time cost, not the processing's).
const qj_bench::GeneratedProject& pristine(int forms) {
    static qj_bench::GeneratedProject one, ten;
    qj_bench::GeneratedProject& g = forms == kForms ? one : ten;
    if (g.files.empty()) {
        g = qj_bench::write_GeneratedProject(bench_Root() / ("pristine" + std::to_string(forms)), forms);
        write_Config(g.dir);
    }
    return g;
}

// A fresh copy to work on; the generated project's paths inside it.
fs::path fresh_Copy(const qj_bench::GeneratedProject& g, const std::string& name) {
    return qj_bench::copy_Project(g, bench_Root() / name);
}

// The child's output goes to a file beside the work folders.
Child run_Child(std::vector<std::string> args) {
    return qj_bench::run_Child(std::move(args), (bench_Root() / "qjlang.out").string());
}

Child run_Qjlang(std::vector<std::string> args) {
    args.insert(args.begin(), QJLANG_EXE);
    return run_Child(std::move(args));
}

void write_Config(const fs::path& dir) {
    if (!run_Qjlang({"keywords", "defaults", "--config", (dir / "config.ini").string()}).ok)
        std::fprintf(stderr, "qjlang keywords defaults failed\n");
}

// Results the later benchmarks compare against.
double g_environment = 0, g_process = 0;

std::vector<std::string> process_Args(const fs::path& dir) {
    return {"process",     (dir / "Generated.vbp").string(), "--yes",
            "--config",    (dir / "config.ini").string(),    "--codepage",
            "windows-1252"};
}

// What the environment model alone costs for the same project: open it,
// read every property and every code line, save every file in place. Runs in a child
// process of its own, as qjlang does, so that both pay the same start-up and
// the same first touch of their memory.
int environment_Job(const fs::path& dir) {
    auto env =
        FileEnvironment::open((dir / "Generated.vbp").string(), QJ_Language::Codepage::get("windows-1252"));
    std::size_t bytes = 0;
    auto text_Size = [](const PropertyValue& v) { return v.is_String() ? v.as_Text().size() : 1; };
    auto read = [&](Properties& props) {
        for (Property& p : props) {
            if (p.NumIndices() == 0) {
                bytes += text_Size(p.Value());
                continue;
            }
            for (int i = 0;; ++i) {
                try {
                    bytes += text_Size(p.IndexedValue(i));
                } catch (const QJ_Language::Error&) {
                    break;
                }
            }
        }
    };
    for (VBComponent& c : env->ActiveVBProject()->VBComponents()) {
        read(c.Properties());
        if (Designer* d = c.Designer())
            for (VBControl& control : d->VBControls()) read(control.Properties());
        CodeModule& code = c.CodeModule();
        for (long i = 1, n = code.CountOfLines(); i <= n; ++i) bytes += code.Lines(i, 1).size();
    }
    benchmark::DoNotOptimize(bytes);
    // A save writes only the files that changed: one line more in every
    // module makes it replace every file in place, as the run's save does.
    for (VBComponent& c : env->ActiveVBProject()->VBComponents()) c.CodeModule().InsertLines(1, "'");
    const auto saved = env->save();
    return saved.size() == 1 && saved[0].files_written == env->ActiveVBProject()->VBComponents().Count() ? 0
                                                                                                         : 1;
}

constexpr const char* kEnvironmentJob = "--environment-job";

void BM_Environment(benchmark::State& state) {
    const auto& g = pristine(kForms);
    std::vector<double> runs;
    long peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path dir = fresh_Copy(g, "environment");
        state.ResumeTiming();
        const Child c = run_Child({"/proc/self/exe", kEnvironmentJob, dir.string()});
        if (!c.ok) state.SkipWithError("the environment job failed");
        state.SetIterationTime(c.cpu);
        runs.push_back(c.cpu);
        peak = std::max(peak, c.peak_kb);
    }
    g_environment = median_Of(runs);
    state.counters["cpu_s"] = g_environment;
    state.counters["peak_mb"] = static_cast<double>(peak) / 1024.0;
    state.counters["disk_bytes"] = static_cast<double>(g.bytes);
}

// The environment job on a fresh copy of the 1x project: its CPU seconds.
double environment_Once() {
    const fs::path dir = fresh_Copy(pristine(kForms), "environment");
    const Child c = run_Child({"/proc/self/exe", kEnvironmentJob, dir.string()});
    return c.ok ? c.cpu : 0;
}

// qjlang process on a fresh copy of the 1x project: its CPU seconds.
double process_Once() {
    const fs::path dir = fresh_Copy(pristine(kForms), "process1x");
    const Child c = run_Qjlang(process_Args(dir));
    return c.ok ? c.cpu : 0;
}

void run_Process(benchmark::State& state, int forms, const char* name) {
    const auto& g = pristine(forms);
    std::vector<double> cpu, wall, ratio;
    long peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path dir = fresh_Copy(g, name);
        // Each run of the 1x project is paired with a run of the environment
        // alone just before it: a slow spell of a shared machine then weighs
        // on both sides of the ratio, not on one.
        const double environment = forms == kForms ? environment_Once() : 0;
        // The large project's runs are paired the same way, with a run of
        // the 1x project before and after.
        const double before = forms == kForms ? 0 : process_Once();
        state.ResumeTiming();
        const Child c = run_Qjlang(process_Args(dir));
        if (!c.ok) state.SkipWithError("qjlang process failed");
        state.PauseTiming();
        if (forms != kForms) ratio.push_back(c.cpu / ((before + process_Once()) / 2));
        state.ResumeTiming();
        state.SetIterationTime(c.cpu);
        cpu.push_back(c.cpu);
        wall.push_back(c.wall);
        if (environment > 0) ratio.push_back(c.cpu / environment);
        peak = std::max(peak, c.peak_kb);
    }
    const double t = median_Of(cpu);
    state.counters["cpu_s"] = t;
    state.counters["wall_s"] = median_Of(wall);
    state.counters["peak_mb"] = static_cast<double>(peak) / 1024.0;
    state.counters["peak_per_disk"] = static_cast<double>(peak) * 1024.0 / static_cast<double>(g.bytes);
    if (forms == kForms) {
        g_process = t;
        if (!ratio.empty()) state.counters["x_environment"] = median_Of(ratio);
    } else if (!ratio.empty()) {
        state.counters["x_1x"] = median_Of(ratio);
    }
}

void BM_Process(benchmark::State& state) {
    run_Process(state, kForms, "process");
}

void BM_Process10x(benchmark::State& state) {
    run_Process(state, 10 * kForms, "process10x");
}

// The orphan searches over the project BM_Process left processed (its
// language file beside it).
void run_Orphans(benchmark::State& state, bool code) {
    const fs::path dir = bench_Root() / "process";
    if (!fs::exists(dir / "Generated.lan")) {
        state.SkipWithError("run BM_Process first");
        return;
    }
    std::vector<double> cpu;
    for (auto _ : state) {
        std::vector<std::string> args = {"orphans",  (dir / "Generated.vbp").string(),
                                         "--lan",    (dir / "Generated.lan").string(),
                                         "--config", (dir / "config.ini").string()};
        if (code) args.push_back("--code");
        const Child c = run_Qjlang(args);
        if (!c.ok) state.SkipWithError("qjlang orphans failed");
        state.SetIterationTime(c.cpu);
        cpu.push_back(c.cpu);
    }
    const double t = median_Of(cpu);
    state.counters["cpu_s"] = t;
    if (g_process > 0) state.counters["x_process"] = t / g_process;
}

void BM_OrphansLan(benchmark::State& state) {
    run_Orphans(state, false);
}
void BM_OrphansCode(benchmark::State& state) {
    run_Orphans(state, true);
}

}  // namespace

// Five runs each: the ratio of their medians holds on a machine shared with others.
BENCHMARK(BM_Environment)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_Process)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_OrphansLan)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_OrphansCode)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
// Three runs of the large project too: one run alone can meet a slow spell its pairs miss.
BENCHMARK(BM_Process10x)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == kEnvironmentJob) return environment_Job(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
