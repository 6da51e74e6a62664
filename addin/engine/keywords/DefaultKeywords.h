#pragma once
// The two keyword lists of config.ini that exclude source lines from the
// extraction: their sections and their default contents.
#include <QJ_Language/Ini.h>

#include <string>
#include <vector>

namespace QJ_Language_AddIn {

using QJ_Language::kKeywordsInstrSection;
using QJ_Language::kKeywordsSeparatedSection;

// The default lists, in their order (67 and 61 entries; the last Separated
// entry repeats the eighteenth).
[[nodiscard]] const std::vector<std::string>& default_KeywordsInstr();
[[nodiscard]] const std::vector<std::string>& default_KeywordsSeparated();

}  // namespace QJ_Language_AddIn
