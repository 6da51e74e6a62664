#pragma once
// A deterministic, realistic language database for the benchmarks: `texts`
// property texts named like Project1.frmN.ctlM.Caption, each translated into
// every one of `languages` languages (texts of 10 to 60 characters, a few
// accented letters outside the first language). Translations are ordered by
// language, then by text, the order an add-in run followed by a translator's
// work produces.
#include <QJ_Language/Records.h>

#include <cstdint>
#include <string>

namespace qj_bench {

// Small, fully specified generator so that every platform makes the same data.
class SplitMix {
public:
    explicit SplitMix(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t state_;
};

inline std::string generated_LanguageName(int k) {
    static const char* const names[] = {"English", "German",  "French", "Italian", "Spanish",
                                        "Dutch",   "Swedish", "Polish", "Czech",   "Portuguese"};
    if (k < 10) return names[k];
    return "Language" + std::to_string(k + 1);
}

inline std::string generated_ParameterName(int text) {
    // 40 controls per form, properties mostly Caption.
    static const char* const props[] = {"Caption", "Caption", "Caption", "ToolTipText", "Text"};
    const int form = text / 40 + 1;
    const int control = text % 40 + 1;
    return "Project1.frm" + std::to_string(form) + ".ctl" + std::to_string(control) + "." +
           props[static_cast<unsigned>(text) % 5];
}

// A text of 10 to 60 characters; accented (two-byte UTF-8) letters only when
// `accents` is set.
inline std::string generated_Text(SplitMix& rng, bool accents) {
    // Letters windows-1250 (Polish, Czech) has as well as windows-1252, so
    // every generated language can be saved in its own code page.
    static const char* const accented[] = {"é", "ü", "ö", "á", "í", "ç", "ó", "ä"};
    const int length = 10 + rng.below(51);
    std::string s;
    s.reserve(static_cast<std::size_t>(length) + 8);
    int word = 0;
    for (int i = 0; i < length; ++i) {
        if (word >= 3 && i + 1 < length && rng.below(5) == 0) {
            s += ' ';
            word = 0;
            continue;
        }
        if (accents && rng.below(20) == 0)
            s += accented[rng.below(8)];
        else
            s += static_cast<char>((i == 0 ? 'A' : 'a') + rng.below(26));
        ++word;
    }
    return s;
}

inline QJ_Language::ConfigurationFile make_GeneratedDatabase(int texts, int languages, unsigned seed = 1) {
    QJ_Language::ConfigurationFile db;
    db.LanguageFileName = "generated.lan";
    db.UpdateDate = 46000.5;
    db.version = "1.0.239";
    SplitMix rng(seed);
    db.indexes.reserve(static_cast<std::size_t>(texts));
    for (int t = 0; t < texts; ++t) db.indexes.push_back({t + 1, generated_ParameterName(t), 0});
    db.Languages.reserve(static_cast<std::size_t>(languages));
    for (int k = 0; k < languages; ++k) db.Languages.push_back({k + 1, generated_LanguageName(k), 0});
    db.Translations.reserve(static_cast<std::size_t>(texts) * static_cast<std::size_t>(languages));
    for (int k = 0; k < languages; ++k)
        for (int t = 0; t < texts; ++t)
            db.Translations.push_back({db.Languages[static_cast<std::size_t>(k)],
                                       db.indexes[static_cast<std::size_t>(t)], 0,
                                       generated_Text(rng, k > 0)});
    return db;
}

}  // namespace qj_bench

// Also reachable unqualified, as the benchmarks of several topics call it.
using qj_bench::make_GeneratedDatabase;
