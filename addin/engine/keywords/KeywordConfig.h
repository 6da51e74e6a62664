#pragma once
// The keyword lists as config.ini holds them (through the library's profile
// routines): read into the filters' form, written back, and begun with the
// defaults when never written.
#include <QJ_Language/Ini.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/keywords/KeywordMatcher.h"

namespace QJ_Language_AddIn {

// The entries of a list as the filters see them: trimmed, lower-cased, checked.
[[nodiscard]] std::vector<KeywordEntry> memory_Of(const QJ_Language::KeywordList& list);

// What the person is told of a list whose Number is larger than the list:
// the entries that are there are used, and a missing one is never taken for
// an empty keyword (which would exclude every line). nullopt when whole.
[[nodiscard]] std::optional<std::string> missing_KeywordsWarning(const std::string& config,
                                                                 const char* section,
                                                                 const QJ_Language::KeywordList& list);

// Neither list was ever written (nor emptied on purpose, which says
// Number=0): both get the defaults.
[[nodiscard]] bool keyword_ListsUnwritten(const std::string& config, QJ_Language::Ini& ini);

// The whole list with one save of the file: Number and every word. What the
// person is told when it was not written (nullopt when it was, or when a
// blank file name has had its message box already).
[[nodiscard]] std::optional<std::string> save_KeywordSection(const std::string& config, const char* section,
                                                             const std::vector<std::string>& words);

// Both lists as the add-in loads them, for a caller without the window:
// lists never written are written with the defaults first; `warn` hears
// what the window would pop up.
struct KeywordLists {
    std::vector<KeywordEntry> instr;
    std::vector<KeywordEntry> separated;
};
[[nodiscard]] KeywordLists load_KeywordLists(const std::string& config,
                                             const std::function<void(const std::string&)>& warn);

}  // namespace QJ_Language_AddIn
