/*
 * Keeps, for each language column of the open file, the code page it is read in, as three
 * name-to-page lists (chosen, saved, detected) matched ignoring letter case and surrounding
 * blanks. The file default is the last resort. `of` and `library_Choice` read those lists. The
 * guess samples each unnamed language's non-ASCII texts as stored bytes and asks the detection
 * library for a page. `apply_Guesses` then records the guesses and decodes those texts again. The
 * translator's choices persist in a settings store as one escaped "name=page;..." value per
 * normalised file path. A fixed list of Windows ANSI pages feeds the pickers and the search for
 * pages able to hold a language's texts.
 */
#include "ColumnCodepages.h"

#include <exception>
#include <filesystem>
#include <unordered_map>

#include "LastUsed.h"
#include "QJ_Language/Codepage.h"
#include "qj/Ascii.h"
#include "qj_detection/CodepageDetection.h"
#include "qj_detection/LanguageGuess.h"

namespace Babelbox {

using QJ_Language::Codepage;

namespace {

constexpr const char* kCodepagesSection = "CodePages";

// Names compared as the library compares them: letter case and blanks
// around do not matter.
std::string key_Of(std::string_view language) {
    return QJ_Language::lower_Case(QJ_Language::trim_Blanks(language));
}

// A linear scan over normalised names; the first matching entry's page wins, and null means no
// entry names the language.
const Codepage* find(const ColumnCodepages::Choices& choices, std::string_view language) {
    const std::string key = key_Of(language);
    for (const auto& [name, page] : choices)
        if (key_Of(name) == key) return page;
    return nullptr;
}

// A matching entry keeps its first spelling and only gets the new page; only an unmatched name is
// appended, so each normalised name appears once.
void put(ColumnCodepages::Choices& choices, const std::string& language, const Codepage& page) {
    const std::string key = key_Of(language);
    for (auto& [name, held] : choices)
        if (key_Of(name) == key) {
            held = &page;
            return;
        }
    choices.emplace_back(language, &page);
}

void drop(ColumnCodepages::Choices& choices, std::string_view language) {
    const std::string key = key_Of(language);
    // Removes every entry whose name matches after normalising.
    std::erase_if(choices, [&](const auto& entry) { return key_Of(entry.first) == key; });
}

// Settings keys and values may not hold "/", "\\", "=" or ";" as they are
// (the store nests sections at slashes): such bytes become %XX.
std::string escape(std::string_view text) {
    // Each escaped byte becomes '%' and two hex digits, high half first: '=' (0x3D) becomes "%3D".
    // Bytes from 0x80 up pass unchanged.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || c == '%' || c == '/' || c == '\\' || c == '=' || c == ';') {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else {
            out += c;
        }
    }
    return out;
}

std::string unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '%' with fewer than two characters after it, or followed by non-hex digits, is kept as
        // a literal byte.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int hi = qj::hex_Digit(text[i + 1]), lo = qj::hex_Digit(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                // "%3D" gives 3 << 4 | 13 = 0x3D, an '='. The `i += 2` plus the loop's step skip
                // both digits.
                out += static_cast<char>(hi << 4 | lo);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// One key per file, however the path was spelled when it was opened.
std::string settings_Key(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // When the path cannot be made absolute, its own spelling is the key. Otherwise lexical
    // normalisation folds "." and ".." so "a/./b.lan" and "a/b.lan" share one key.
    return escape(ec ? path : absolute.lexically_normal().string());
}

}  // namespace

std::string_view describe_Source(CodepageSource source) {
    switch (source) {
        case CodepageSource::Chosen:
            return "(your choice)";
        case CodepageSource::Saved:
            return "(saved with the file)";
        case CodepageSource::Table:
            return "(from the language table)";
        case CodepageSource::Detected:
            return "(detected)";
        case CodepageSource::FileDefault:
            break;
    }
    return "(file default)";
}

ColumnCodepages::ColumnCodepages() : default_(Codepage::current().get()) {}

void ColumnCodepages::reset(const Codepage& file_default, Choices chosen, Choices saved) {
    default_ = &file_default;
    saved_ = std::move(saved);
    // A choice remembered before the file kept its own gives way to the file's.
    std::erase_if(chosen, [&](const auto& entry) { return find(saved_, entry.first) != nullptr; });
    chosen_ = std::move(chosen);
    // Guesses belong to the file read before; the new file's are set later through set_Detected.
    detected_.clear();
}

void ColumnCodepages::choose(const std::string& language, const Codepage& page) {
    // The guess is dropped so detected_ never holds a name that chosen_ also holds, and
    // library_Choice passes no stale guess beside the choice.
    drop(detected_, language);
    put(chosen_, language, page);
}

void ColumnCodepages::set_Detected(const std::string& language, const Codepage& page) {
    // The table is not consulted here: a guess can be stored for a name the table knows, yet `of`
    // still ranks the table's page above it.
    if (!find(chosen_, language) && !find(saved_, language)) put(detected_, language, page);
}

// Precedence is chosen, saved, table, detected, then default. A language with a guess and a table
// page reports the table's page with source Table.
ColumnCodepage ColumnCodepages::of(std::string_view language) const {
    if (const Codepage* page = find(chosen_, language)) return {page, CodepageSource::Chosen};
    if (const Codepage* page = find(saved_, language)) return {page, CodepageSource::Saved};
    if (const Codepage* page = QJ_Language::table_Codepage(language)) return {page, CodepageSource::Table};
    if (const Codepage* page = find(detected_, language)) return {page, CodepageSource::Detected};
    return {default_, CodepageSource::FileDefault};
}

QJ_Language::CodepageChoice ColumnCodepages::library_Choice() const {
    QJ_Language::CodepageChoice choice(*default_);
    choice.languages = chosen_;
    // A guess only stands for a name the table does not know.
    choice.languages.insert(choice.languages.end(), detected_.begin(), detected_.end());
    choice.saved = saved_;
    return choice;
}

std::string describe_ColumnCodepage(std::string_view language, const ColumnCodepage& page) {
    std::string out(language);
    out += " \u2014 code page ";
    // A null page shows as "?" rather than failing.
    out += page.page ? page.page->name() : std::string("?");
    out += ' ';
    out += describe_Source(page.source);
    return out;
}

GuessedCodepages guess_Codepages(std::span<const QJ_Language::Translations> texts,
                                 std::span<const QJ_Language::Languages> languages,
                                 const ColumnCodepages& pages) {
    const Codepage& fallback = pages.file_Default();
    const QJ_Language::CodepageChoice choice = pages.library_Choice();
    std::unordered_map<std::string, qj::detection::Sample> samples;
    for (const auto& l : languages)
        if (qj::detection::wants_Guess(l.Name, choice)) samples.try_emplace(l.Name);
    // Nothing wanted a guess: the texts are not scanned at all.
    if (samples.empty()) return {};
    // The texts read in the default page give back the bytes they were
    // read from; only those beyond ASCII say anything, and a sample fills
    // long before a large file ends: the file opens without waiting for it.
    auto enough = [&](const qj::detection::Sample& sample) {
        return sample.bytes().size() >= qj::detection::kLanguageSample;
    };
    std::size_t open_samples = samples.size();
    // Texts come in runs of one language: its sample is looked up once a
    // run, and the rest of a run whose sample is full or unwanted is passed.
    const std::string* run_language = nullptr;
    qj::detection::Sample* sample = nullptr;
    for (const auto& t : texts) {
        if (!run_language || t.Language.Name != *run_language) {
            run_language = &t.Language.Name;
            const auto it = samples.find(t.Language.Name);
            // No sample pointer for a language that needs no guess or whose sample is already
            // full. Its whole run is then passed.
            sample = it == samples.end() || enough(it->second) ? nullptr : &it->second;
        }
        if (!sample || qj::is_Ascii(t.value)) continue;
        // Each text is turned back into its stored bytes through the default page, with a newline
        // between texts in the sample.
        sample->add_Text(fallback.encode(t.value) + '\n');
        if (enough(*sample)) {
            sample = nullptr;
            // open_samples falls once per sample. After filling, a later run of that language
            // finds it full at lookup and gets no pointer. The scan stops when every sample is
            // full.
            if (--open_samples == 0) break;
        }
    }
    GuessedCodepages guessed;
    for (const auto& [language, bytes] : samples)
        if (const Codepage* page = qj::detection::guess_LanguageCodepage(bytes.bytes(), fallback))
            guessed.emplace(language, page);
    return guessed;
}

void apply_Guesses(QJ_Language::ConfigurationFile& db, ColumnCodepages& pages,
                   const GuessedCodepages& guessed) {
    if (guessed.empty()) return;
    // set_Detected keeps a guess out of the record when the language was chosen or saved
    // meanwhile.
    for (const auto& [language, page] : guessed) pages.set_Detected(language, *page);
    // Those languages' texts as the guessed page reads the same bytes.
    const Codepage& fallback = pages.file_Default();
    for (auto& t : db.Translations) {
        if (qj::is_Ascii(t.value)) continue;
        const auto it = guessed.find(t.Language.Name);
        // Stored bytes are recovered through the default page and read again in the guessed one;
        // ASCII texts are skipped.
        if (it != guessed.end()) t.value = it->second->decode(fallback.encode(t.value));
    }
}

void detect_Codepages(QJ_Language::ConfigurationFile& db, ColumnCodepages& pages) {
    apply_Guesses(db, pages, guess_Codepages(db.Translations, db.Languages, pages));
}

ColumnCodepages::Choices load_Choices(qj_dialogs::SettingsStore& store, const std::string& path) {
    ColumnCodepages::Choices out;
    std::string stored;
    try {
        // Any exception from the store yields no choices rather than failing the open.
        stored = store.GetSetting(kSettingsApp, kCodepagesSection, settings_Key(path));
    } catch (const std::exception&) {
        return out;  // an unreadable store remembers nothing
    }
    // The value is "name=page" entries split at ';'. "German=windows-1252;Greek=windows-1253"
    // gives two entries; an empty value gives none.
    std::size_t start = 0;
    while (start < stored.size()) {
        std::size_t end = stored.find(';', start);
        if (end == std::string::npos) end = stored.size();
        const std::string_view entry = std::string_view(stored).substr(start, end - start);
        const std::size_t eq = entry.find('=');
        // An entry without '=' or with an empty name is skipped, as is one naming a page
        // Codepage::find does not know.
        if (eq != std::string_view::npos && eq > 0)
            if (const Codepage* page = Codepage::find(unescape(entry.substr(eq + 1))))
                out.emplace_back(unescape(entry.substr(0, eq)), page);
        start = end + 1;
    }
    return out;
}

bool save_Choices(qj_dialogs::SettingsStore& store, const std::string& path,
                  const ColumnCodepages::Choices& choices) {
    std::string value;
    for (const auto& [name, page] : choices) {
        // Null pages are skipped; ';' is added only between written entries.
        if (!page) continue;
        if (!value.empty()) value += ';';
        // Escaping keeps a ';' or '=' inside a name from splitting the stored entry.
        value += escape(name) + '=' + escape(page->name());
    }
    try {
        // With no choices an empty value is written, replacing whatever the key held.
        store.SaveSetting(kSettingsApp, kCodepagesSection, settings_Key(path), value);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

namespace {
struct AnsiCodepage {
    const char* name;
    const char* script;
};
// The order a translator meets them in: Western first, the double-byte pages last.
constexpr AnsiCodepage kAnsiCodepages[] = {
    {"windows-1252", "Western European"}, {"windows-1250", "Central European"},
    {"windows-1251", "Cyrillic"},         {"windows-1253", "Greek"},
    {"windows-1254", "Turkish"},          {"windows-1255", "Hebrew"},
    {"windows-1256", "Arabic"},           {"windows-1257", "Baltic"},
    {"windows-1258", "Vietnamese"},       {"windows-874", "Thai"},
    {"windows-932", "Japanese"},          {"windows-936", "Chinese Simplified"},
    {"windows-949", "Korean"},            {"windows-950", "Chinese Traditional"}};
}  // namespace

const std::vector<std::string>& ansi_Codepages() {
    // Built once, on the first call, in the table's order.
    static const std::vector<std::string> pages = [] {
        std::vector<std::string> out;
        for (const AnsiCodepage& p : kAnsiCodepages) out.emplace_back(p.name);
        return out;
    }();
    return pages;
}

std::string codepage_Caption(std::string_view name) {
    for (const AnsiCodepage& p : kAnsiCodepages)
        if (qj::equals_NoCase(name, p.name)) return std::string(p.name) + " " + p.script;
    return std::string(name);
}

std::vector<const Codepage*> holding_Codepages(const QJ_Language::ConfigurationFile& db,
                                               const std::string& language) {
    // The language's name is tested with its texts, so a page must also encode the name. Texts
    // that are all ASCII are not tested.
    std::vector<std::string_view> texts{language};
    for (const auto& t : db.Translations)
        if (t.Language.Name == language && !qj::is_Ascii(t.value)) texts.push_back(t.value);
    auto holds_All = [&](const Codepage& page) {
        for (const std::string_view text : texts)
            if (!page.can_Encode(text)) return false;
        return true;
    };
    std::vector<const Codepage*> out;
    const Codepage* table = QJ_Language::table_Codepage(language);
    // The table's page leads only when it holds every text. The loop skips it so it is not listed
    // twice, and skips names Codepage::find does not know.
    if (table && holds_All(*table)) out.push_back(table);
    for (const AnsiCodepage& p : kAnsiCodepages)
        if (const Codepage* page = Codepage::find(p.name); page && page != table && holds_All(*page))
            out.push_back(page);
    return out;
}

const Codepage* suggest_Codepage(const QJ_Language::ConfigurationFile& db, const std::string& language) {
    const auto pages = holding_Codepages(db, language);
    // The table's page when it qualifies, otherwise the first qualifying ANSI page in list order.
    return pages.empty() ? nullptr : pages.front();
}

}  // namespace Babelbox
