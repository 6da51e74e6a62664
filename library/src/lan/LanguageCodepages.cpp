#include "QJ_Language/LanguageCodepages.h"

#include <optional>
#include <unordered_map>

#include "QJ_Language/Error.h"
#include "lan/FileCodepages.h"
#include "qj/Ascii.h"

namespace QJ_Language {
namespace {

// Languages by name, in English and in their own script: the language's
// IETF tag (what exchange formats write) and the Windows code page a system
// of that language uses, where it is not the Western one (null: the file's
// default). Names are matched lower-cased.
struct TableRow {
    const char* tag;
    const char* code_page;
    std::initializer_list<const char*> names;
};
const TableRow kTable[] = {
    {"en", nullptr, {"English"}},
    {"de", nullptr, {"German", "Deutsch"}},
    {"fr", nullptr, {"French", "Français"}},
    {"it", nullptr, {"Italian", "Italiano"}},
    {"es", nullptr, {"Spanish", "Español"}},
    {"pt", nullptr, {"Portuguese", "Português"}},
    {"nl", nullptr, {"Dutch", "Nederlands"}},
    {"da", nullptr, {"Danish", "Dansk"}},
    {"sv", nullptr, {"Swedish", "Svenska"}},
    {"no", nullptr, {"Norwegian", "Norsk"}},
    {"fi", nullptr, {"Finnish", "Suomi"}},
    {"is", nullptr, {"Icelandic", "Íslenska"}},
    {"zh", nullptr, {"Chinese"}},  // which script is not said, so neither is the code page
    {"pl", "windows-1250", {"Polish", "Polski"}},
    {"cs", "windows-1250", {"Czech", "Čeština", "Cestina"}},
    {"sk", "windows-1250", {"Slovak", "Slovenčina"}},
    {"hu", "windows-1250", {"Hungarian", "Magyar"}},
    {"sl", "windows-1250", {"Slovenian", "Slovene", "Slovenščina"}},
    {"hr", "windows-1250", {"Croatian", "Hrvatski"}},
    {"ro", "windows-1250", {"Romanian", "Română"}},
    {"sq", "windows-1250", {"Albanian", "Shqip"}},
    {"sr-Latn", "windows-1250", {"Serbian (Latin)", "Srpski"}},
    {"bs", "windows-1250", {"Bosnian", "Bosanski"}},
    {"ru", "windows-1251", {"Russian", "Русский"}},
    {"bg", "windows-1251", {"Bulgarian", "Български"}},
    {"uk", "windows-1251", {"Ukrainian", "Українська"}},
    {"be", "windows-1251", {"Belarusian", "Беларуская"}},
    {"mk", "windows-1251", {"Macedonian", "Македонски"}},
    {"sr", "windows-1251", {"Serbian", "Serbian (Cyrillic)", "Српски"}},
    {"kk", "windows-1251", {"Kazakh"}},
    {"ky", "windows-1251", {"Kyrgyz", "Кыргызча"}},
    {"mn", "windows-1251", {"Mongolian", "Монгол"}},
    {"tt", "windows-1251", {"Tatar", "Татар"}},
    {"el", "windows-1253", {"Greek", "Ελληνικά"}},
    {"tr", "windows-1254", {"Turkish", "Türkçe"}},
    {"az", "windows-1254", {"Azerbaijani", "Azeri"}},
    {"he", "windows-1255", {"Hebrew", "עברית"}},
    {"ar", "windows-1256", {"Arabic", "العربية"}},
    {"fa", "windows-1256", {"Persian", "Farsi"}},
    {"ur", "windows-1256", {"Urdu", "اردو"}},
    {"", "windows-1257", {"Baltic"}},
    {"lt", "windows-1257", {"Lithuanian", "Lietuvių"}},
    {"lv", "windows-1257", {"Latvian", "Latviešu"}},
    {"et", "windows-1257", {"Estonian", "Eesti"}},
    {"vi", "windows-1258", {"Vietnamese"}},
    {"th", "windows-874", {"Thai", "ไทย"}},
    {"ja", "windows-932", {"Japanese", "日本語"}},
    {"zh-Hans",
     "windows-936",
     {"Chinese (Simplified)", "Simplified Chinese", "Chinese (PRC)", "简体中文", "中文(简体)",
      "中文（简体）"}},
    {"ko", "windows-949", {"Korean", "한국어"}},
    {"zh-Hant",
     "windows-950",
     {"Chinese (Traditional)", "Traditional Chinese", "Chinese (Taiwan)", "繁體中文", "中文(繁體)",
      "中文（繁體）"}},
};

// Lower case, blanks around removed: the form names are compared in.
std::string key_Of(std::string_view name) {
    return lower_Case(qj::trim_Spaces(name));
}

const std::unordered_map<std::string, const TableRow*>& table() {
    static const auto* map = [] {
        auto* m = new std::unordered_map<std::string, const TableRow*>;
        // Every name is one its own code page holds, so a language file can
        // always store it beside its texts.
        for (const TableRow& row : kTable)
            for (const char* name : row.names) m->emplace(key_Of(name), &row);
        return m;
    }();
    return *map;
}

// The table's row for a language name, or null. "Russian (Ukraine)": the
// language without its region when the whole name is not there.
const TableRow* table_Row(std::string_view language) {
    const std::string key = key_Of(language);
    const auto& t = table();
    auto it = t.find(key);
    if (it == t.end()) {
        const std::size_t paren = key.find('(');
        if (paren == std::string::npos || paren == 0) return nullptr;
        it = t.find(std::string(qj::trim_Spaces(std::string_view(key).substr(0, paren))));
        if (it == t.end()) return nullptr;
    }
    return it->second;
}

}  // namespace

const Codepage& CodepageChoice::default_Codepage() const {
    return file_default ? *file_default : *Codepage::current();
}

const Codepage* table_Codepage(std::string_view language) {
    const TableRow* row = table_Row(language);
    return row && row->code_page ? Codepage::get(row->code_page).get() : nullptr;
}

std::string_view language_Tag(std::string_view language) {
    const TableRow* row = table_Row(language);
    return row ? std::string_view(row->tag) : std::string_view();
}

const Codepage* named_Codepage(std::string_view language, const CodepageChoice& choice) {
    const bool saved = choice.saved && !choice.saved->empty();
    if (!choice.languages.empty() || saved) {
        const std::string key = key_Of(language);
        for (const auto& [name, page] : choice.languages)
            if (page && key_Of(name) == key) return page;
        if (saved)
            for (const auto& [name, page] : *choice.saved)
                if (page && key_Of(name) == key) return page;
    }
    return table_Codepage(language);
}

const Codepage& language_Codepage(std::string_view language, const CodepageChoice& choice) {
    const Codepage* page = named_Codepage(language, choice);
    return page ? *page : choice.default_Codepage();
}

Status add_LanguageCodepage(std::string_view assignment, CodepageChoice& choice) {
    const std::size_t eq = assignment.rfind('=');
    if (eq == std::string_view::npos)
        return fail(Category::Usage, "expected LANGUAGE=CODEPAGE, found \"" + std::string(assignment) + "\"");
    const std::string_view name = qj::trim_Spaces(assignment.substr(0, eq));
    if (name.empty())
        return fail(Category::Usage, "no language name before \"=\" in \"" + std::string(assignment) + "\"");
    try {
        choice.languages.emplace_back(std::string(name),
                                      Codepage::get(qj::trim_Spaces(assignment.substr(eq + 1))).get());
    } catch (const Error& e) {
        return fail(Category::Usage, "language " + std::string(name) + ": " + e.what());
    }
    return Ok{};
}

namespace lan {

std::string language_Key(std::string_view name) {
    return key_Of(name);
}

std::vector<std::pair<std::string, const Codepage*>> table_Entries() {
    std::vector<std::pair<std::string, const Codepage*>> out;
    for (const TableRow& row : kTable)
        if (row.code_page)
            for (const char* name : row.names) out.emplace_back(name, Codepage::get(row.code_page).get());
    return out;
}

StoredLanguage identify_Language(std::string_view stored, const CodepageChoice& choice) {
    const Codepage& fallback = choice.default_Codepage();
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
    if (choice.saved)
        for (const auto& [name, page] : *choice.saved)
            if (page)
                if (auto found = consistent(*page)) return *std::move(found);
    // Rows of one page stand together: each page is tried once.
    const char* tried = nullptr;
    for (const TableRow& row : kTable) {
        if (!row.code_page || (tried && std::string_view(tried) == row.code_page)) continue;
        tried = row.code_page;
        if (auto found = consistent(*Codepage::get(row.code_page))) return *std::move(found);
    }
    std::string name = fallback.decode(stored);
    return {&language_Codepage(name, choice), std::move(name)};
}

}  // namespace lan

}  // namespace QJ_Language
