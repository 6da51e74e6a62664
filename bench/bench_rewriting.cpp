// `qjlang process` on one module whose literals sit on long lines and long
// statements: the rewriting must cost the length of a line and of a
// statement once, however many literals they hold. Each case runs as a child
// process, timed in CPU time, with its peak resident memory:
//   BM_Rewriting/OneALine        5.5 MB module, one literal a line
//   BM_Rewriting/SixtyALine      the same size, sixty literals a line
//                                (x_one_a_line: time against OneALine)
//   BM_Rewriting/OneLongLine     one line of 150 KB (about 13,000 literals)
//   BM_Rewriting/LongStatement   one statement continued over 40,000 lines
//   BM_Rewriting/ManyStatements  240,000 statements of two lines, each followed
//                                by its marker lines
//
//   build/bin/bench_rewriting --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "ChildProcess.h"

namespace fs = std::filesystem;

namespace {

const fs::path& bench_Root() {
    return qj_bench::bench_Folder("qj_bench_rewriting_");
}

qj_bench::Child run_Qjlang(std::vector<std::string> args) {
    args.insert(args.begin(), QJLANG_EXE);
    return qj_bench::run_Child(std::move(args), (bench_Root() / "qjlang.out").string());
}

// A literal that every filter of the default keyword lists lets through.
std::string literal(long n) {
    return "\"Word " + std::to_string(n) + "\"";
}

// The code lines of each case.
std::vector<std::string> per_Line(int literals, std::size_t bytes) {
    std::vector<std::string> lines;
    long n = 0;
    for (std::size_t size = 0; size < bytes;) {
        std::string line = "    s = ";
        for (int k = 0; k < literals; ++k) line += (k ? " & " : "") + literal(++n);
        size += line.size() + 2;
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> one_Line(std::size_t bytes) {
    std::string line = "    s = " + literal(0);
    for (long n = 1; line.size() < bytes; ++n) line += " & " + literal(n);
    return {line};
}

std::vector<std::string> continued(long lines) {
    std::vector<std::string> out;
    for (long n = 0; n < lines; ++n)
        out.push_back((n ? "        " : "    s = ") + literal(n) + (n + 1 < lines ? " & _" : ""));
    return out;
}

std::vector<std::string> two_Line_Statements(long statements) {
    std::vector<std::string> out;
    for (long n = 0; n < statements; ++n) {
        out.push_back("    s = " + literal(2 * n) + " & _");
        out.push_back("        " + literal(2 * n + 1));
    }
    return out;
}

enum Case { OneALine, SixtyALine, OneLongLine, LongStatement, ManyStatements };

std::vector<std::string> code_Of(Case c) {
    switch (c) {
        case OneALine:
            return per_Line(1, 5'500'000);
        case SixtyALine:
            return per_Line(60, 5'500'000);
        case OneLongLine:
            return one_Line(150'000);
        case LongStatement:
            return continued(40'000);
        case ManyStatements:
            return two_Line_Statements(240'000);
    }
    return {};
}

// The pristine project of a case, written once: one module in a procedure,
// and a config.ini with the default keyword lists.
const fs::path& pristine(Case c) {
    static fs::path dirs[5];
    fs::path& dir = dirs[c];
    if (dir.empty()) {
        dir = bench_Root() / ("pristine" + std::to_string(c));
        fs::create_directories(dir);
        std::ofstream bas(dir / "modBench.bas", std::ios::binary);
        bas << "Attribute VB_Name = \"modBench\"\r\nOption Explicit\r\n\r\nPublic Sub Fill()\r\n";
        for (const std::string& line : code_Of(c)) bas << line << "\r\n";
        bas << "End Sub\r\n";
        std::ofstream(dir / "Bench.vbp", std::ios::binary)
            << "Type=Exe\r\nModule=modBench; modBench.bas\r\nName=\"Bench\"\r\n";
        if (!run_Qjlang({"keywords", "defaults", "--config", (dir / "config.ini").string()}).ok)
            std::fprintf(stderr, "qjlang keywords defaults failed\n");
    }
    return dir;
}

double g_one_a_line = 0;

void BM_Rewriting(benchmark::State& state, Case c) {
    const fs::path& from = pristine(c);
    const fs::path work = bench_Root() / "work";
    std::vector<double> runs;
    long peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ec;
        fs::remove_all(work, ec);
        fs::copy(from, work, fs::copy_options::recursive);
        state.ResumeTiming();
        const qj_bench::Child child =
            run_Qjlang({"process", (work / "Bench.vbp").string(), "--yes", "--config",
                        (work / "config.ini").string(), "--codepage", "windows-1252"});
        if (!child.ok) state.SkipWithError("qjlang process failed");
        state.SetIterationTime(child.cpu);
        runs.push_back(child.cpu);
        peak = std::max(peak, child.peak_kb);
    }
    const double cpu = qj_bench::median_Of(runs);
    if (c == OneALine) g_one_a_line = cpu;
    state.counters["cpu_s"] = cpu;
    state.counters["peak_mb"] = static_cast<double>(peak) / 1024.0;
    if (c == SixtyALine && g_one_a_line > 0) state.counters["x_one_a_line"] = cpu / g_one_a_line;
}

BENCHMARK_CAPTURE(BM_Rewriting, OneALine, OneALine)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Rewriting, SixtyALine, SixtyALine)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Rewriting, OneLongLine, OneLongLine)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Rewriting, LongStatement, LongStatement)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Rewriting, ManyStatements, ManyStatements)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
