/*
 * Reads config.ini's two keyword sections into the filters' entry lists, writes a whole section
 * back in a single call, and seeds both sections with the defaults when neither has been written.
 * load_KeywordLists ties these together: it writes the defaults when needed, then reads each list,
 * hands any warning text to `warn`, and converts the entries with memory_Of.
 */
#include "engine/keywords/KeywordConfig.h"

#include <QJ_Language/Codepage.h>
#include <QJ_Language/Profile.h>

#include "engine/SkipErrors.h"
#include "engine/keywords/DefaultKeywords.h"

namespace QJ_Language_AddIn {
using QJ_Language::lower_Case;
using QJ_Language::trim_Blanks;

std::vector<KeywordEntry> memory_Of(const QJ_Language::KeywordList& list) {
    std::vector<KeywordEntry> entries;
    entries.reserve(list.entries.size());
    // Each entry is trimmed and lower-cased here, so the filters need no case folding later; every
    // entry starts checked.
    for (const std::string& entry : list.entries) entries.push_back({lower_Case(trim_Blanks(entry)), true});
    return entries;
}

std::optional<std::string> missing_KeywordsWarning(const std::string& config, const char* section,
                                                   const QJ_Language::KeywordList& list) {
    // Example: Number=5 with only 3 keys found gives missing 2 and the text "... Number=5 but keys
    // 1 to 5 hold 3 entries; the 2 missing are left out".
    if (list.missing <= 0) return std::nullopt;
    const std::string number = std::to_string(list.number);
    return config + ": [" + section + "] Number=" + number + " but keys 1 to " + number + " hold " +
           std::to_string(list.entries.size()) + " entries; the " + std::to_string(list.missing) +
           " missing are left out";
}

bool keyword_ListsUnwritten(const std::string& config, QJ_Language::Ini& ini) {
    const auto never_Written = [&](const char* section) {
        // A Number key that is absent or blank counts as never written; only a literal 0 marks a
        // list emptied on purpose, and that keeps the defaults out.
        return trim_Blanks(QJ_Language::read_Parameter(config, section, QJ_Language::kKeywordsNumberKey)) !=
               "0";
    };
    return ini.get_KeywordsNumberInstr(config) == 0 && ini.get_KeywordsNumberSeparated(config) == 0 &&
           never_Written(kKeywordsInstrSection) && never_Written(kKeywordsSeparatedSection);
}

std::optional<std::string> save_KeywordSection(const std::string& config, const char* section,
                                               const std::vector<std::string>& words) {
    const QJ_Language::KeyValues values = QJ_Language::keyword_ListValues(words);
    bool saved = false;
    // An exception from the profile routines is skipped and leaves saved false, so it falls
    // through to the checks below.
    skip_Errors(
        [&] { saved = QJ_Language::write_Parameters(config, section, values) != QJ_Language::False; });
    if (saved) return std::nullopt;
    // A blank file name has had its message box already.
    if (!QJ_Language::check_Parameters(config, section, QJ_Language::kKeywordsNumberKey).empty())
        return std::nullopt;
    const std::string why = QJ_Language::profile_LastWriteError();
    return "Keyword list not saved: " + (why.empty() ? config : why);
}

KeywordLists load_KeywordLists(const std::string& config,
                               const std::function<void(const std::string&)>& warn) {
    QJ_Language::Ini ini;
    const auto tell = [&](const std::optional<std::string>& message) {
        if (message) warn(*message);
    };
    // The defaults are written before either list is read, so the reads below see them.
    skip_Errors([&] {
        if (!keyword_ListsUnwritten(config, ini)) return;
        tell(save_KeywordSection(config, kKeywordsInstrSection, default_KeywordsInstr()));
        tell(save_KeywordSection(config, kKeywordsSeparatedSection, default_KeywordsSeparated()));
    });
    KeywordLists lists;
    // Both reads share one guarded block: an error while reading Instr also skips Separated, and
    // any list not reached stays empty.
    skip_Errors([&] {
        const QJ_Language::KeywordList instr = ini.get_KeywordsInstr(config);
        tell(missing_KeywordsWarning(config, kKeywordsInstrSection, instr));
        lists.instr = memory_Of(instr);
        const QJ_Language::KeywordList separated = ini.get_KeywordsSeparated(config);
        tell(missing_KeywordsWarning(config, kKeywordsSeparatedSection, separated));
        lists.separated = memory_Of(separated);
    });
    return lists;
}

}  // namespace QJ_Language_AddIn
