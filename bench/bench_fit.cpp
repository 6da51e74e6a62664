// Whether translations fit their controls, over 100,000 texts of generated
// forms (labels, buttons, check boxes, frames, text boxes; the forms'
// default MS Sans Serif and Arial, Tahoma and Times New Roman, bold and
// italic; texts of 4 to 70 characters with accented letters, a third of
// them wrapping):
//   BM_FitCheck_Carried   qjlang's count (stats --checks): every text
//                         measured with the carried width tables
//   BM_FitCheck_Qt        Babelbox's filter: the same texts measured with
//                         Qt's font metrics (offscreen)
//   BM_FitFile_Read       the side file of 100,000 rooms parsed
//
//   build/bin/bench_fit
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "QJ_Language/Records.h"
#include "qj_review/FitFile.h"
#include "qj_review/FitReview.h"
#include "qj_review/TableMeasurer.h"

#ifdef QJ_FIT_QT
#include <QGuiApplication>

#include "QtTextMeasurer.h"
#endif

namespace {

constexpr int kTexts = 100000;

struct Generated {
    QJ_Language::ConfigurationFile record;
    qj::review::RoomTable rooms;
};

const Generated& generated() {
    static const Generated g = [] {
        Generated out;
        std::mt19937 random(20261214);
        const char* types[] = {"VB.Label", "VB.CommandButton", "VB.CheckBox", "VB.Frame", "VB.TextBox"};
        const char* fonts[] = {"MS Sans Serif", "MS Sans Serif", "Arial", "Tahoma", "Times New Roman"};
        const char* words[] = {"Einstellungen", "für", "die", "Lieferadresse", "überprüfen", "Größe", "Kunde",
                               "Speichern", "unter", "Ändern", "Rechnung", "und", "vollständig", "Name:"};
        out.record.Languages = {{1, "English", QJ_Language::False}, {2, "German", QJ_Language::False}};
        out.record.indexes.reserve(kTexts);
        out.record.Translations.reserve(kTexts);
        for (int i = 0; i < kTexts; ++i) {
            const std::string parameter = "Bench.frm" + std::to_string(i / 50) + ".ctl" + std::to_string(i % 50) +
                                          (i % 5 == 4 ? ".Text" : ".Caption");
            std::string text;
            const int count = 1 + static_cast<int>(random() % 9);
            for (int w = 0; w < count; ++w) (text += w ? " " : "") += words[random() % std::size(words)];
            out.record.indexes.push_back({i + 1, parameter, QJ_Language::False});
            out.record.Translations.push_back(
                {{2, "German", QJ_Language::False}, {i + 1, parameter, QJ_Language::False}, QJ_Language::False, text});
            qj::review::ControlRoom room;
            room.type = types[i % 5];
            room.width = 600 + static_cast<double>(random() % 3000);
            room.height = i % 3 == 0 ? 615 : 255;
            room.font = {fonts[random() % std::size(fonts)], random() % 2 ? 8.25 : 9.75, random() % 4 == 0,
                         random() % 8 == 0};
            room.multi_line = i % 2 == 0;
            out.rooms.set(parameter, room);
        }
        return out;
    }();
    return g;
}

void run_Checks(benchmark::State& state, qj::review::TextMeasurer& measurer) {
    const Generated& g = generated();
    std::size_t flagged = 0;
    for (auto _ : state) {
        const auto fits = qj::review::fit_Of(g.record, g.rooms, measurer);
        flagged = fits[1].flagged;
        benchmark::DoNotOptimize(flagged);
    }
    state.counters["flagged"] = static_cast<double>(flagged);
    state.SetItemsProcessed(state.iterations() * kTexts);
}

void BM_FitCheck_Carried(benchmark::State& state) {
    qj::review::TableMeasurer measurer;
    run_Checks(state, measurer);
}
BENCHMARK(BM_FitCheck_Carried)->Unit(benchmark::kMillisecond);

#ifdef QJ_FIT_QT
void BM_FitCheck_Qt(benchmark::State& state) {
    static int argc = 1;
    static char name[] = "bench_fit";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    Babelbox::QtTextMeasurer measurer;
    run_Checks(state, measurer);
}
BENCHMARK(BM_FitCheck_Qt)->Unit(benchmark::kMillisecond);
#endif

void BM_FitFile_Read(benchmark::State& state) {
    const std::string bytes = qj::review::format_FitFile(generated().rooms);
    for (auto _ : state) {
        auto table = qj::review::parse_FitFile(bytes, "bench.lan.fit");
        benchmark::DoNotOptimize(table.ok());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_FitFile_Read)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
