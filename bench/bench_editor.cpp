// Babelbox on a large language file (100,000 texts in 10 languages):
// opening and showing it (load, rebuild, first paint offscreen) against the
// library's own load of the file, Find next over every row, committing one
// translation at two file sizes (the same cost: no rebuild), a change of the
// grid's filter in the window (to each kind and back to all rows), and the
// memory the open document keeps against one loaded database.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPixmap>
#include <QTableView>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>

#include "Document.h"
#include "FrozenTableView.h"
#include "GeneratedDatabase.h"
#include "HeapCounter.h"
#include "LastUsed.h"
#include "EditorWindow.h"
#include "QJ_Language/Admin.h"
#include "QJ_Language/LanguageFile.h"
#include "RowFilter.h"
#include "qj_review/Progress.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double seconds_Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Process CPU seconds: on a machine shared with other work the wall clock
// also counts the time others had.
double cpu_Seconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// One generated file per size, written once.
const std::string& generated_File(int texts) {
    static std::map<int, std::string> files;
    auto it = files.find(texts);
    if (it != files.end()) return it->second;
    const fs::path path = fs::temp_directory_path() / ("bench_editor_" + std::to_string(texts) + ".lan");
    auto db = qj_bench::make_GeneratedDatabase(texts, 10);
    db.LanguageFileName = path.string();
    if (const auto written = QJ_Language::write_LanguageFile(path.string(), db); !written)
        throw std::runtime_error(written.error().describe());
    return files.emplace(texts, path.string()).first->second;
}

using NoStore = qj_dialogs::MemorySettingsStore;

// The editor's window as a translator sees it, settings kept in `store`.
std::unique_ptr<Babelbox::EditorWindow> shown_Window(NoStore& store) {
    Babelbox::EditorWindow::Options options;
    options.program_dir = fs::temp_directory_path().string();
    options.settings = &store;
    auto window = std::make_unique<Babelbox::EditorWindow>(std::move(options));
    window->resize(1280, 900);
    window->show();
    return window;
}

// 100,000 texts as a translator finds them mid-work: in German every third
// text untranslated and every seventh flagged for review, so that a filter
// shows and hides rows all through the file, never one long stretch.
const std::string& filter_File() {
    static const std::string path = [] {
        const fs::path p = fs::temp_directory_path() / "bench_editor_filter.lan";
        auto db = qj_bench::make_GeneratedDatabase(100000, 10);
        db.LanguageFileName = p.string();
        std::erase_if(db.Translations, [](const QJ_Language::Translations& t) {
            return t.Language.Name == "German" && t.Object.iniID % 3 == 0;
        });
        for (auto& t : db.Translations)
            if (t.Language.Name == "German" && t.Object.iniID % 7 == 0) t.modified = QJ_Language::True;
        if (const auto written = QJ_Language::write_LanguageFile(p.string(), db); !written)
            throw std::runtime_error(written.error().describe());
        return p.string();
    }();
    return path;
}

// Library load (validated, as the editor loads) and the window's open and
// first paint, alternating so both see the same machine state.
void BM_OpenAndShow(benchmark::State& state) {
    const std::string& path = generated_File(100000);
    double library_total = 0, open_total = 0, paint_total = 0, library_cpu = 0, paint_cpu = 0;
    for (auto _ : state) {
        {
            QJ_Language::Admin admin;
            const auto start = Clock::now();
            const double cpu = cpu_Seconds();
            if (!admin.load_LanguageFile(path, QJ_Language::True)) state.SkipWithError("load failed");
            library_total += seconds_Since(start);
            library_cpu += cpu_Seconds() - cpu;
        }
        NoStore store;
        const auto shown = shown_Window(store);
        Babelbox::EditorWindow& window = *shown;
        QCoreApplication::processEvents();
        const auto start = Clock::now();
        const double cpu = cpu_Seconds();
        window.open_Chosen(path);
        const double opened = seconds_Since(start);
        QPixmap first = window.grab();  // the first paint of the filled grid
        benchmark::DoNotOptimize(first);
        const double painted = seconds_Since(start);
        paint_cpu += cpu_Seconds() - cpu;
        open_total += opened;
        paint_total += painted;
        state.SetIterationTime(painted);
        if (window.document().rows() != 100001) state.SkipWithError("rows");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["library_load_ms"] = library_total * 1e3 / n;
    state.counters["open_ms"] = open_total * 1e3 / n;
    state.counters["open_and_paint_ms"] = paint_total * 1e3 / n;
    state.counters["to_library_load"] = paint_total / library_total;
    state.counters["library_load_cpu_ms"] = library_cpu * 1e3 / n;
    state.counters["open_and_paint_cpu_ms"] = paint_cpu * 1e3 / n;
    state.counters["cpu_to_library_load"] = paint_cpu / library_cpu;
}
BENCHMARK(BM_OpenAndShow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// One filter change in the window as the translator makes it, through the
// filter list, until the grid has painted the rows it shows: from all rows
// to the kind of the argument (1 untranslated, 2 needs review, 3 with
// warnings, 4 matching a search), then back to all rows, each timed.
void BM_FilterChange(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    NoStore store;
    const auto owned = shown_Window(store);
    Babelbox::EditorWindow& window = *owned;
    window.open_Chosen(filter_File());
    QCoreApplication::processEvents();
    auto* filter = window.findChild<QComboBox*>(QStringLiteral("Combo_Filter"));
    auto* search = window.findChild<QLineEdit*>(QStringLiteral("LineEdit_Search"));
    if (!filter || !search) {
        state.SkipWithError("no filter bar");
        return;
    }
    auto change = [&](int to) {
        const auto start = Clock::now();
        if (to == 4)
            search->setText(QStringLiteral("abc"));  // typing a search selects the kind
        else
            filter->setCurrentIndex(to);
        QPixmap painted = window.grid()->viewport()->grab();
        benchmark::DoNotOptimize(painted);
        return seconds_Since(start);
    };
    double there = 0, back = 0;
    int shown = 0;
    for (auto _ : state) {
        const double t = change(kind);
        shown = window.grid()->model()->rowCount();
        search->clear();
        const double b = change(0);
        there += t;
        back += b;
        state.SetIterationTime(t + b);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["to_filter_ms"] = there * 1e3 / n;
    state.counters["back_to_all_ms"] = back * 1e3 / n;
    state.counters["rows_shown"] = shown;
    if (window.grid()->model()->rowCount() != 100000) state.SkipWithError("all rows not shown again");
}
BENCHMARK(BM_FilterChange)->DenseRange(1, 4)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

struct OpenDocument {
    QJ_Language::Admin admin;
    Babelbox::Document doc{admin};
    explicit OpenDocument(int texts) {
        if (const auto opened = doc.open_LanguageFile(generated_File(texts)); !opened)
            throw std::runtime_error(opened.error().describe());
        // The document as it stands once the window has painted it.
        doc.build_Lookups();
    }
};

// Find next from the top of a language column to a text only the last row has.
void BM_FindNext(benchmark::State& state) {
    OpenDocument open(100000);
    const int last = open.doc.rows() - 1;
    open.doc.set_Cell(last, 5, "needle in the last row");
    for (auto _ : state) benchmark::DoNotOptimize(open.doc.find_Next(0, 5, "NEEDLE"));
    if (open.doc.find_Next(0, 5, "NEEDLE") != last) state.SkipWithError("not found");
    state.counters["rows"] = last;
}
BENCHMARK(BM_FindNext)->Unit(benchmark::kMillisecond);

// What the window counts after each edit (a pause after it): the rows of
// each filter kind in one language, and the progress of every language.
void BM_FilterCounts(benchmark::State& state) {
    OpenDocument open(100000);
    Babelbox::RowFilter filter;
    filter.col = 3;
    for (auto _ : state) benchmark::DoNotOptimize(Babelbox::count_Rows(open.doc, filter));
}
BENCHMARK(BM_FilterCounts)->Unit(benchmark::kMillisecond);

void BM_Progress(benchmark::State& state) {
    OpenDocument open(100000);
    for (auto _ : state)
        benchmark::DoNotOptimize(qj::review::progress_Of(
            open.doc.database(), [&](const std::string& l) { return open.doc.codepage_For(l); }));
}
BENCHMARK(BM_Progress)->Unit(benchmark::kMillisecond);

// One committed translation, overwriting (arg 1) or new (arg 0), on files of
// 10,000 and 100,000 texts: the same cost at both sizes.
void BM_CommitOne(benchmark::State& state) {
    const int texts = static_cast<int>(state.range(0));
    const bool existing = state.range(1) != 0;
    OpenDocument open(texts);
    if (!existing) open.doc.add_Language("Klingon");
    const int col = open.doc.get_Col(existing ? "German" : "Klingon");
    int row = 1;
    for (auto _ : state) {
        open.doc.set_Translation(row, col, "x");
        if (++row >= open.doc.rows()) {
            state.PauseTiming();
            row = 1;
            if (!existing) {
                open.doc.revert();
                open.doc.add_Language("Klingon");
            }
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_CommitOne)->ArgsProduct({{10000, 100000}, {1, 0}})->Unit(benchmark::kMicrosecond);

// Heap kept by the open document (working copy, loaded copy, grid) against
// one database read from the same file.
void BM_Memory(benchmark::State& state) {
    const std::string& path = generated_File(100000);
    double ratio = 0, database_mb = 0, document_mb = 0, grid_mb = 0;
    for (auto _ : state) {
        const long long before_db = qj_bench::live_HeapBytes();
        auto db = std::make_unique<QJ_Language::ConfigurationFile>();
        if (auto read = QJ_Language::read_LanguageFile(path)) *db = std::move(read).value();
        const long long database = qj_bench::live_HeapBytes() - before_db;
        db.reset();
        const long long before_doc = qj_bench::live_HeapBytes();
        auto open = std::make_unique<OpenDocument>(100000);
        const long long document = qj_bench::live_HeapBytes() - before_doc;
        grid_mb = static_cast<double>(open->doc.grid_Memory_Bytes()) / 1e6;
        open.reset();
        ratio = static_cast<double>(document) / static_cast<double>(database);
        database_mb = static_cast<double>(database) / 1e6;
        document_mb = static_cast<double>(document) / 1e6;
    }
    state.counters["database_MB"] = database_mb;
    state.counters["document_MB"] = document_mb;
    state.counters["document_to_database"] = ratio;
    state.counters["grid_MB"] = grid_mb;
}
BENCHMARK(BM_Memory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (int texts : {10000, 100000}) {
        std::error_code ec;
        fs::remove(fs::temp_directory_path() / ("bench_editor_" + std::to_string(texts) + ".lan"), ec);
    }
    std::error_code ec;
    fs::remove(fs::temp_directory_path() / "bench_editor_filter.lan", ec);
    return 0;
}
