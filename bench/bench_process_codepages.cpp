// `qjlang process` on a generated project of 1,000 forms whose captions, tool
// tips and literals are Japanese in code page 932 (every caption holds a
// character whose trail byte is "\"), against the same project with texts of
// the same byte length in windows-1252; and guessing the code page of the
// Japanese project, as `qjlang process` does when none is chosen, against
// processing it. qjlang runs as a child process, timed in CPU time (user +
// system); runs of the two sides alternate, so that a slow spell of a shared
// machine weighs on both. Counters:
//   BM_ProcessDoubleByte  x_1252: median of (932 run / windows-1252 run just before) (<= 1.3)
//   BM_DetectCodepage     x_process: the guess itself (reading the project's
//                         texts beyond ASCII up to the detector's sample, then
//                         the detector) against processing (<= 0.1);
//                         extra_x_process: `qjlang process` left to detect,
//                         minus the same with --codepage 932, against the
//                         latter (the guess as the user pays it: the files
//                         read for the sample, the detector, and what is
//                         said; the project is opened once either way)
//
//   build/bin/bench_process_codepages --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <time.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "ChildProcess.h"
#include "GeneratedProject.h"
#include "QJ_Language/Codepage.h"
#include "qj/FileIO.h"
#include "qj_detection/CodepageDetection.h"

namespace fs = std::filesystem;

namespace {

using qj_bench::Child;
using qj_bench::median_Of;

constexpr int kForms = 1000;

const fs::path& bench_Root() {
    return qj_bench::bench_Folder("qj_bench_process_codepages_");
}

Child run_Qjlang(std::vector<std::string> args) {
    args.insert(args.begin(), QJLANG_EXE);
    return qj_bench::run_Child(std::move(args), (bench_Root() / "qjlang.out").string());
}

void replace_All(std::string& s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

// The generated project with its texts in one script: the English words of
// the captions, tool tips and literals replaced by words of the same byte
// length in the code page.
struct Script {
    const char* codepage;
    const char* button;  // "Button number "
    const char* press;   // "Press "
    const char* line;    // "Line "
};
// 表 (0x95 0x5C) and ソ (0x83 0x5C): trail bytes that are "\" in ASCII.
const Script kJapanese = {"932", "\u8868\u793a\u7528\u30dc\u30bf\u30f3 ", "\u30bd\u30d5\u30c8 ",
                          "\u884c\u76ee "};
const Script kWestern = {"windows-1252", "Schaltfl\u00e4che ", "Dr\u00fccke ", "L\u00edne "};

const qj_bench::GeneratedProject& pristine(const Script& script) {
    static qj_bench::GeneratedProject japanese, western;
    qj_bench::GeneratedProject& g = &script == &kJapanese ? japanese : western;
    if (!g.files.empty()) return g;
    g = qj_bench::write_GeneratedProject(bench_Root() / (std::string("pristine-") + script.codepage), kForms);
    const auto page = QJ_Language::Codepage::get(script.codepage);
    g.bytes = 0;
    for (const std::string& file : g.files) {
        auto text = qj::read_File(file);
        if (!text) continue;
        std::string s = std::move(text).value();
        replace_All(s, "Button number ", page->encode(script.button));
        replace_All(s, "\"Press ", "\"" + page->encode(script.press));
        replace_All(s, "\"Line ", "\"" + page->encode(script.line));
        g.bytes += s.size();
        (void)qj::write_FileAtomic(file, s);
    }
    const std::string config = (g.dir / "config.ini").string();
    if (!run_Qjlang({"keywords", "defaults", "--config", config}).ok)
        std::fprintf(stderr, "qjlang keywords defaults failed\n");
    return g;
}

fs::path fresh_Copy(const qj_bench::GeneratedProject& g, const std::string& name) {
    return qj_bench::copy_Project(g, bench_Root() / name);
}

// qjlang process on a fresh copy; `codepage` empty: left to detect.
Child process_Once(const Script& script, const std::string& codepage) {
    const fs::path dir = fresh_Copy(pristine(script), std::string("work-") + script.codepage);
    std::vector<std::string> args = {"process", (dir / "Generated.vbp").string(), "--yes", "--config",
                                     (dir / "config.ini").string()};
    if (!codepage.empty()) {
        args.push_back("--codepage");
        args.push_back(codepage);
    }
    return run_Qjlang(args);
}

double thread_Seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_ProcessDoubleByte(benchmark::State& state) {
    pristine(kWestern);
    pristine(kJapanese);
    std::vector<double> ratio, western, japanese;
    for (auto _ : state) {
        state.PauseTiming();
        const Child w = process_Once(kWestern, kWestern.codepage);
        state.ResumeTiming();
        const Child j = process_Once(kJapanese, kJapanese.codepage);
        if (!w.ok || !j.ok) {
            state.SkipWithError("qjlang process failed");
            return;
        }
        state.SetIterationTime(j.cpu);
        western.push_back(w.cpu);
        japanese.push_back(j.cpu);
        ratio.push_back(j.cpu / w.cpu);
    }
    state.counters["cpu_1252_s"] = median_Of(western);
    state.counters["cpu_932_s"] = median_Of(japanese);
    state.counters["x_1252"] = median_Of(ratio);
}

void BM_DetectCodepage(benchmark::State& state) {
    const qj_bench::GeneratedProject& g = pristine(kJapanese);
    std::vector<double> guess, extra, process;
    for (auto _ : state) {
        // The guess as the run makes it: each file's lines beyond ASCII
        // until the sample is full, then the detector.
        const double t0 = thread_Seconds();
        qj::detection::Sample sample;
        for (const std::string& file : g.files) {
            if (sample.full()) break;
            if (auto bytes = qj::read_File(file)) sample.add_Text(bytes.value());
        }
        const std::optional<std::string> found =
            qj::detection::detect_Codepage(sample.bytes(), "windows-1252");
        const double seconds = thread_Seconds() - t0;
        state.SetIterationTime(seconds);
        state.PauseTiming();
        if (found != std::optional<std::string>("932") &&
            found != std::optional<std::string>(QJ_Language::Codepage::get("932")->name())) {
            state.SkipWithError(("the guess was " + found.value_or("nothing")).c_str());
            return;
        }
        const Child chosen = process_Once(kJapanese, kJapanese.codepage);
        const Child detected = process_Once(kJapanese, "");
        state.ResumeTiming();
        if (!chosen.ok || !detected.ok) {
            state.SkipWithError("qjlang process failed");
            return;
        }
        guess.push_back(seconds / chosen.cpu);
        extra.push_back((detected.cpu - chosen.cpu) / chosen.cpu);
        process.push_back(chosen.cpu);
    }
    state.counters["cpu_process_s"] = median_Of(process);
    state.counters["x_process"] = median_Of(guess);
    state.counters["extra_x_process"] = median_Of(extra);
}

}  // namespace

BENCHMARK(BM_ProcessDoubleByte)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_DetectCodepage)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

BENCHMARK_MAIN();
