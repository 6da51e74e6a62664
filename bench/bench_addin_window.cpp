// A processing run through the add-in window (its Qt view, the port with
// widgets, the event loop turning during the run) against the same run of
// the engine alone, as `qjlang process` makes it, on the generated project
// of 1,000 forms. Offscreen; the questions are answered Yes by a script.
// Counters:
//   BM_EngineRun   cpu_s, wall_s: the engine's run (no widgets); max_stretch_ms:
//                  the longest time it went without yielding (DoEvents)
//   BM_WindowRun   x_engine: CPU time against BM_EngineRun (<= 1.2),
//                  max_gap_ms: the longest time between two timeouts of a
//                  10 ms timer during the run, i.e. how long the window went
//                  without handling its events (<= 100), the worst run and
//                  the median run (a busy machine that takes the CPU away
//                  for a while shows in the worst)
//
//   build/bin/bench_addin_window --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "GeneratedProject.h"
#include "QJ_Language/Codepage.h"
#include "engine/frmAddIn.h"
#include "environment/FileEnvironment.h"
#include "qt/AddInView.h"
#include "qt/AddInWindowQt.h"
#include "qt/PortDialogs.h"
#include "qt/WidgetPort.h"

namespace fs = std::filesystem;
using namespace QJ_Language_AddIn;

namespace {

using qj_bench::cpu_Seconds;
using qj_bench::median_Of;

constexpr int kForms = 1000;

const fs::path& bench_Root() {
    return qj_bench::bench_Folder("qj_bench_window_");
}

const qj_bench::GeneratedProject& pristine() {
    static const qj_bench::GeneratedProject g =
        qj_bench::write_GeneratedProject(bench_Root() / "pristine", kForms);
    return g;
}

fs::path fresh_Copy(const std::string& name) {
    const fs::path to = bench_Root() / name;
    std::error_code ec;
    fs::remove_all(to, ec);
    fs::copy(pristine().dir, to, fs::copy_options::recursive);
    return to;
}

// The config.ini of both runs: written by the first window load (the
// default keyword lists), so no run pays for it.
std::string config_File() {
    return (bench_Root() / "config.ini").string();
}

// The engine's port as a batch run has it: every question Yes, nothing shown.
class BatchPort final : public AddInPort {
public:
    void show_Status(std::string_view text) override { status_ = text; }
    void set_ProgressVisible(ProgressBarId, bool) override {}
    void set_ProgressMax(ProgressBarId, long) override {}
    void set_ProgressValue(ProgressBarId, long) override {}
    void show_PopUp(std::string_view, long, long) override {}
    bool ask_YesNo(std::string_view, std::string_view, MessageIcon) override { return true; }
    void show_Message(std::string_view, std::string_view, MessageIcon) override {}
    std::string ask_Input(std::string_view, std::string_view, std::string_view) override { return {}; }
    std::optional<std::string> show_FileDialog(const FileDialogRequest&) override { return std::nullopt; }
    void clipboard_Clear() override {}
    void clipboard_SetText(std::string_view) override {}
    void open_LogWindow() override {}
    void show_LogText(std::string_view, std::string_view) override {}
    // The longest time the engine went without yielding, in nanoseconds.
    void DoEvents() override {
        const qint64 now = clock_.nsecsElapsed();
        if (now - last_ > longest) {
            longest = now - last_;
            longest_at = status_;
        }
        last_ = now;
    }
    void set_Busy(bool) override {}
    std::string time_Text() override { return "10:00:00"; }

    qint64 longest = 0;
    std::string longest_at;  // the status text when the longest stretch ended
    // Counting starts here, not at the window's load.
    void start_Counting() {
        longest = 0;
        last_ = clock_.nsecsElapsed();
    }

private:
    QElapsedTimer clock_ = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    qint64 last_ = 0;
    std::string status_;
};

class YesDialogs final : public PortDialogs {
public:
    bool ask_YesNo(std::string_view, std::string_view, MessageIcon) override { return true; }
    void show_Message(std::string_view, std::string_view, MessageIcon) override {}
    bool review_Held(ReviewList&) override { return true; }  // held literals stay held
};

std::unique_ptr<FileEnvironment> open_Copy(const std::string& name) {
    const fs::path dir = fresh_Copy(name);
    return FileEnvironment::open((dir / "Generated.vbp").string(),
                                 QJ_Language::Codepage::get("windows-1252"));
}

double g_engine_cpu = 0;

void BM_EngineRun(benchmark::State& state) {
    std::vector<double> cpu, wall, stretches;
    long replaced = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto env = open_Copy("engine");
        BatchPort port;
        frmAddIn form(port, config_File());
        form.set_VBInstance(env.get());
        form.Show();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        const double t0 = cpu_Seconds();
        port.start_Counting();
        form.cmdProcessProject();
        cpu.push_back(cpu_Seconds() - t0);
        wall.push_back(static_cast<double>(clock.nsecsElapsed()) * 1e-9);
        state.SetIterationTime(wall.back());
        replaced = form.Label_ReplacedCount();
        stretches.push_back(static_cast<double>(port.longest) * 1e-6);
        if (stretches.back() >= *std::max_element(stretches.begin(), stretches.end()))
            state.SetLabel("longest at " + port.longest_at);
        if (!form.last_Run().language_file_saved) state.SkipWithError("the language file was not saved");
    }
    g_engine_cpu = median_Of(cpu);
    state.counters["cpu_s"] = g_engine_cpu;
    state.counters["wall_s"] = median_Of(wall);
    state.counters["replaced"] = static_cast<double>(replaced);
    state.counters["max_stretch_ms"] = *std::max_element(stretches.begin(), stretches.end());
}

void BM_WindowRun(benchmark::State& state) {
    std::vector<double> cpu, wall, gaps;
    long replaced = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto env = open_Copy("window");
        AddInWindowQt window(config_File(), std::make_unique<YesDialogs>());
        window.set_VBInstance(env.get());
        window.Show();
        QCoreApplication::processEvents();
        auto* button = window.view().findChild<QPushButton*>(QStringLiteral("cmdProcessProject"));

        // Every timeout stamped; the longest time between two is how long
        // the window went without turning its event loop.
        QElapsedTimer clock;
        qint64 last = 0, longest = 0;
        std::string longest_at;  // the status text when the longest stand-still ended
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            if (now - last > longest) {
                longest = now - last;
                longest_at = window.form().StatusBar_Main_Panel1;
            }
            last = now;
        });
        state.ResumeTiming();
        clock.start();
        ticker.start(10);
        const double t0 = cpu_Seconds();
        button->click();
        const double spent = cpu_Seconds() - t0;
        const qint64 end = clock.nsecsElapsed();
        if (end - last > longest) {
            longest = end - last;
            longest_at = "(the end of the run)";
        }
        ticker.stop();
        cpu.push_back(spent);
        wall.push_back(static_cast<double>(end) * 1e-9);
        gaps.push_back(static_cast<double>(longest) * 1e-6);
        if (gaps.back() >= *std::max_element(gaps.begin(), gaps.end()))
            state.SetLabel("longest at " + longest_at);
        state.SetIterationTime(wall.back());
        replaced = window.form().Label_ReplacedCount();
        if (!window.form().last_Run().language_file_saved)
            state.SkipWithError("the language file was not saved");
        state.PauseTiming();
        window.Unload();
        state.ResumeTiming();
    }
    state.counters["cpu_s"] = median_Of(cpu);
    state.counters["wall_s"] = median_Of(wall);
    state.counters["max_gap_ms"] = *std::max_element(gaps.begin(), gaps.end());
    state.counters["median_gap_ms"] = median_Of(gaps);
    state.counters["replaced"] = static_cast<double>(replaced);
    if (g_engine_cpu > 0) state.counters["x_engine"] = median_Of(cpu) / g_engine_cpu;
}

BENCHMARK(BM_EngineRun)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_WindowRun)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    {
        // The first load writes the default keyword lists into config.ini.
        BatchPort port;
        frmAddIn(port, config_File()).Form_Load();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
