#include "QJ_Language/LanguageCodepages.h"

#include <mutex>
#include <optional>
#include <unordered_map>

#include "QJ_Language/Error.h"
#include "lan/LanguagePages.h"
#include "qj/Ascii.h"

namespace QJ_Language {
namespace {

// Language names, in English and in their own script, and the Windows code
// page a system of that language uses. Names are matched lower-cased.
struct TableRow {
    const char* code_page;
    std::initializer_list<const char*> names;
};
const TableRow kTable[] = {
    {"windows-1250", {"Polish",          "Polski",    "Czech",    "Čeština",   "Cestina",  "Slovak",
                      "Slovenčina",      "Hungarian", "Magyar",   "Slovenian", "Slovene",  "Slovenščina",
                      "Croatian",        "Hrvatski",  "Romanian", "Română",    "Albanian", "Shqip",
                      "Serbian (Latin)", "Srpski",    "Bosnian",  "Bosanski"}},
    {"windows-1251",
     {"Russian",    "Русский",    "Bulgarian",  "Български",  "Ukrainian", "Українська",
      "Belarusian", "Беларуская", "Macedonian", "Македонски", "Serbian",   "Serbian (Cyrillic)",
      "Српски",     "Kazakh",     "Kyrgyz",     "Кыргызча",   "Mongolian", "Монгол",
      "Tatar",      "Татар"}},
    {"windows-1253", {"Greek", "Ελληνικά"}},
    {"windows-1254", {"Turkish", "Türkçe", "Azerbaijani", "Azeri"}},
    {"windows-1255", {"Hebrew", "עברית"}},
    {"windows-1256", {"Arabic", "العربية", "Persian", "Farsi", "Urdu", "اردو"}},
    {"windows-1257", {"Baltic", "Lithuanian", "Lietuvių", "Latvian", "Latviešu", "Estonian", "Eesti"}},
    {"windows-1258", {"Vietnamese"}},
    {"windows-874", {"Thai", "ไทย"}},
    {"windows-932", {"Japanese", "日本語"}},
    {"windows-936",
     {"Chinese (Simplified)", "Simplified Chinese", "Chinese (PRC)", "简体中文", "中文(简体)",
      "中文（简体）"}},
    {"windows-949", {"Korean", "한국어"}},
    {"windows-950",
     {"Chinese (Traditional)", "Traditional Chinese", "Chinese (Taiwan)", "繁體中文", "中文(繁體)",
      "中文（繁體）"}},
};

// Lower case, blanks around removed: the form names are compared in.
std::string key_Of(std::string_view name) {
    return lower_Case(qj::trim_Spaces(name));
}

const std::unordered_map<std::string, const char*>& table() {
    static const auto* map = [] {
        auto* m = new std::unordered_map<std::string, const char*>;
        // Every name is one its own code page holds, so a language file can
        // always store it beside its texts.
        for (const TableRow& row : kTable)
            for (const char* name : row.names) m->emplace(key_Of(name), row.code_page);
        return m;
    }();
    return *map;
}

struct CurrentChoice {
    std::mutex mutex;
    CodepageChoice choice;
};

CurrentChoice& current() {
    static CurrentChoice c;
    return c;
}

}  // namespace

const Codepage& CodepageChoice::default_Page() const {
    return file_default ? *file_default : *Codepage::current();
}

const Codepage* table_Codepage(std::string_view language) {
    const std::string key = key_Of(language);
    const auto& t = table();
    auto it = t.find(key);
    if (it == t.end()) {
        // "Russian (Ukraine)": the language without its region.
        const std::size_t paren = key.find('(');
        if (paren == std::string::npos || paren == 0) return nullptr;
        it = t.find(std::string(qj::trim_Spaces(std::string_view(key).substr(0, paren))));
        if (it == t.end()) return nullptr;
    }
    return Codepage::get(it->second).get();
}

const Codepage* named_Codepage(std::string_view language, const CodepageChoice& choice) {
    if (!choice.languages.empty()) {
        const std::string key = key_Of(language);
        for (const auto& [name, page] : choice.languages)
            if (page && key_Of(name) == key) return page;
    }
    return table_Codepage(language);
}

const Codepage& language_Codepage(std::string_view language, const CodepageChoice& choice) {
    const Codepage* page = named_Codepage(language, choice);
    return page ? *page : choice.default_Page();
}

CodepageChoice current_CodepageChoice() {
    auto& c = current();
    std::lock_guard lock(c.mutex);
    return c.choice;
}

void set_CodepageChoice(CodepageChoice choice) {
    auto& c = current();
    std::lock_guard lock(c.mutex);
    c.choice = std::move(choice);
}

bool add_LanguageCodepage(std::string_view assignment, CodepageChoice& choice, std::string& error) {
    const std::size_t eq = assignment.rfind('=');
    if (eq == std::string_view::npos) {
        error = "expected LANGUAGE=CODEPAGE, found \"" + std::string(assignment) + "\"";
        return false;
    }
    const std::string_view name = qj::trim_Spaces(assignment.substr(0, eq));
    if (name.empty()) {
        error = "no language name before \"=\" in \"" + std::string(assignment) + "\"";
        return false;
    }
    try {
        choice.languages.emplace_back(std::string(name),
                                      Codepage::get(qj::trim_Spaces(assignment.substr(eq + 1))).get());
    } catch (const Error& e) {
        error = "language " + std::string(name) + ": " + e.what();
        return false;
    }
    return true;
}

namespace lan {

std::vector<std::pair<std::string, const Codepage*>> table_Entries() {
    std::vector<std::pair<std::string, const Codepage*>> out;
    for (const TableRow& row : kTable)
        for (const char* name : row.names) out.emplace_back(name, Codepage::get(row.code_page).get());
    return out;
}

StoredLanguage identify_Language(std::string_view stored, const CodepageChoice& choice) {
    const Codepage& fallback = choice.default_Page();
    // ASCII reads the same in every page: the rule decides from the name.
    if (qj::ascii_Prefix(stored) == stored.size()) {
        std::string name(stored);
        return {&language_Codepage(name, choice), std::move(name)};
    }
    // A page reads the bytes as a name that chooses that page by itself
    // (the default page, which every other name falls back to, proves nothing).
    auto consistent = [&](const Codepage& page) -> std::optional<StoredLanguage> {
        std::string name = page.decode(stored);
        if (named_Codepage(name, choice) != &page) return std::nullopt;
        return StoredLanguage{&page, std::move(name)};
    };
    for (const auto& [name, page] : choice.languages)
        if (page)
            if (auto found = consistent(*page)) return *std::move(found);
    for (const TableRow& row : kTable)
        if (auto found = consistent(*Codepage::get(row.code_page))) return *std::move(found);
    std::string name = fallback.decode(stored);
    return {&language_Codepage(name, choice), std::move(name)};
}

}  // namespace lan

}  // namespace QJ_Language
