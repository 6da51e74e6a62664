// The keyword lists of config.ini under qjlang, wall time of the whole
// command in a child process:
//   BM_KeywordsList_HugeNumber   `keywords list` on the default lists (1.6 KB)
//                                whose Instr Number says 100,000,000
//   BM_KeywordsDelete/N          `keywords delete` of one entry from a list of N
// and the save of a list in process, one write per key (as the lists were
// saved before) against all keys in one write:
//   BM_SaveList_KeyByKey/N, BM_SaveList_OneWrite/N
//
//   build/bin/bench_keywords
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "QJ_Language/Profile.h"

namespace fs = std::filesystem;

namespace {

struct Folder {
    fs::path dir;
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "qj-bench-keywords-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        dir = pattern;
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    [[nodiscard]] std::string file(const std::string& name) const { return (dir / name).string(); }
};

void write_File(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string list_Section(const char* section, long number, long entries) {
    std::string text = "[" + std::string(section) + "]\r\nNumber=" + std::to_string(number) + "\r\n";
    for (long i = 1; i <= entries; ++i) text += std::to_string(i) + "=word" + std::to_string(i) + "\r\n";
    return text;
}

// Runs qjlang with `args` (output discarded); the wall time of the run.
double run_Qjlang(const std::string& args) {
    const std::string cmd = std::string("'") + QJLANG_EXE + "' " + args + " >/dev/null 2>&1";
    const auto start = std::chrono::steady_clock::now();
    if (std::system(cmd.c_str()) != 0) std::abort();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_KeywordsList_HugeNumber(benchmark::State& state) {
    Folder f;
    const std::string config = f.file("config.ini");
    write_File(config,
               list_Section("KeywordsInstr", 100000000, 67) + list_Section("KeywordsSeparated", 61, 61));
    for (auto _ : state) state.SetIterationTime(run_Qjlang("keywords list --config '" + config + "'"));
    state.counters["config_bytes"] = static_cast<double>(fs::file_size(config));
}
BENCHMARK(BM_KeywordsList_HugeNumber)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_KeywordsDelete(benchmark::State& state) {
    Folder f;
    const std::string config = f.file("config.ini");
    const std::string text = list_Section("KeywordsInstr", state.range(0), state.range(0)) +
                             list_Section("KeywordsSeparated", 1, 1);
    for (auto _ : state) {
        state.PauseTiming();
        write_File(config, text);
        state.ResumeTiming();
        state.SetIterationTime(run_Qjlang("keywords delete --instr --config '" + config + "' word1"));
    }
}
BENCHMARK(BM_KeywordsDelete)->Arg(2000)->Arg(16000)->UseManualTime()->Unit(benchmark::kMillisecond);

QJ_Language::KeyValues list_Values(long n) {
    QJ_Language::KeyValues values = {{"Number", std::to_string(n)}};
    for (long i = 1; i <= n; ++i) values.emplace_back(std::to_string(i), "word" + std::to_string(i));
    return values;
}

void BM_SaveList_KeyByKey(benchmark::State& state) {
    Folder f;
    const std::string config = f.file("config.ini");
    const QJ_Language::KeyValues values = list_Values(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(config);  // every key is new each time
        state.ResumeTiming();
        for (const auto& [key, value] : values)
            QJ_Language::write_Parameter(config, "KeywordsInstr", key, value);
    }
}
BENCHMARK(BM_SaveList_KeyByKey)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_SaveList_OneWrite(benchmark::State& state) {
    Folder f;
    const std::string config = f.file("config.ini");
    const QJ_Language::KeyValues values = list_Values(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(config);
        state.ResumeTiming();
        QJ_Language::write_Parameters(config, "KeywordsInstr", values);
    }
}
BENCHMARK(BM_SaveList_OneWrite)->Arg(500)->Arg(2000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
