// Loading a language file whose languages use four code pages, one of them
// double-byte (English and German in windows-1252, Russian in windows-1251,
// Greek in windows-1253, Japanese in 932), against the same file with every
// language in windows-1252: 1,000,000 translations (100,000 texts in 10
// languages), decoded from the bytes of the file; counter four_to_one.
// The texts have the same number of characters in both files, the letters
// of each language's script in the first. Times are the thread's processor
// time.
#include <benchmark/benchmark.h>

#include <time.h>

#include <string>

#include "GeneratedDatabase.h"
#include "QJ_Language/LanguageCodepages.h"
#include "lan/LanFormat.h"
#include "text/Utf8.h"

namespace {

// The thread's own processor time: the machine may be busy with others.
double thread_Seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

constexpr int kTexts = 100'000;
constexpr int kLanguages = 10;

// Each ASCII letter becomes a letter of the language's script.
std::string in_Script(const std::string& latin, char32_t first_letter) {
    std::string out;
    std::size_t i = 0;
    while (i < latin.size()) {
        const char32_t c = QJ_Language::next_CodePoint(latin, i);
        if (c >= 'a' && c <= 'z')
            QJ_Language::put_Utf8(first_letter + (c - 'a'), out);
        else if (c >= 'A' && c <= 'Z')
            QJ_Language::put_Utf8(first_letter + (c - 'A'), out);
        else
            QJ_Language::put_Utf8(c, out);
    }
    return out;
}

struct Files {
    std::string one_page, four_pages;

    Files() {
        const QJ_Language::CodepageChoice choice(*QJ_Language::Codepage::get("windows-1252"));
        QJ_Language::ConfigurationFile db = make_GeneratedDatabase(kTexts, kLanguages, 1);
        one_page = QJ_Language::lan::encode(db, choice).value();
        // Languages 2, 3, 4 (and 6, 7, 8) become Russian, Greek, Japanese.
        struct Script {
            const char* name;
            char32_t first_letter;
        };
        const Script scripts[] = {{"Russian", U'а'}, {"Greek", U'α'}, {"Japanese", U'あ'}};
        for (auto& l : db.Languages) {
            const int k = (l.iniID - 1) % 4;
            if (k > 0) l.Name = std::string(scripts[k - 1].name) + std::to_string(l.iniID);
        }
        for (auto& t : db.Translations) {
            const int k = (t.Language.iniID - 1) % 4;
            if (k == 0) continue;
            t.Language.Name = db.Languages[static_cast<std::size_t>(t.Language.iniID - 1)].Name;
            // Latin letters with accents have no place in these scripts.
            std::string plain;
            for (char c : t.value) plain += (static_cast<unsigned char>(c) < 0x80) ? c : 'e';
            t.value = in_Script(plain, scripts[k - 1].first_letter);
        }
        QJ_Language::CodepageChoice four = choice;
        for (const auto& l : db.Languages) {
            const int k = (l.iniID - 1) % 4;
            static const char* const pages[] = {"windows-1252", "windows-1251", "windows-1253",
                                                "windows-932"};
            four.languages.emplace_back(l.Name, QJ_Language::Codepage::get(pages[k]).get());
        }
        auto encoded = QJ_Language::lan::encode(db, four);
        if (!encoded) throw std::runtime_error(encoded.error().describe());
        four_pages = std::move(encoded).value();
        choice_ = four;
    }

    QJ_Language::CodepageChoice choice_;
};

const Files& files() {
    static const Files f;
    return f;
}

double seconds_To_Decode(const std::string& bytes, const QJ_Language::CodepageChoice& choice) {
    const double start = thread_Seconds();
    auto db = QJ_Language::lan::decode(bytes, choice);
    const double s = thread_Seconds() - start;
    if (!db || db.value().Translations.size() != std::size_t{kTexts} * kLanguages)
        throw std::runtime_error("decode");
    benchmark::DoNotOptimize(db);
    return s;
}

// Both files loaded in turn in each iteration, so that both see the same
// machine; the counter is the ratio of the sums.
void BM_LoadFourCodepages(benchmark::State& state) {
    const Files& f = files();
    const QJ_Language::CodepageChoice one(*QJ_Language::Codepage::get("windows-1252"));
    double one_s = 0, four_s = 0;
    for (auto _ : state) {
        one_s += seconds_To_Decode(f.one_page, one);
        four_s += seconds_To_Decode(f.four_pages, f.choice_);
    }
    state.counters["four_to_one"] = benchmark::Counter(four_s / one_s);
    state.counters["one_page_ms"] =
        benchmark::Counter(1000 * one_s / static_cast<double>(state.iterations()));
    state.counters["four_pages_ms"] =
        benchmark::Counter(1000 * four_s / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LoadFourCodepages)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
