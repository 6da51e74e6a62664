#pragma once
// The two keyword lists of config.ini that exclude source lines from the
// extraction: their sections, their default contents, and the word tests of
// the Separated filter.
#include <string>
#include <string_view>
#include <vector>

namespace QJ_Language_AddIn {

inline constexpr const char* kKeywordsInstrSection = "KeywordsInstr";
inline constexpr const char* kKeywordsSeparatedSection = "KeywordsSeparated";

// The default lists, in their order (67 and 61 entries; the last Separated
// entry repeats the eighteenth).
[[nodiscard]] const std::vector<std::string>& default_KeywordsInstr();
[[nodiscard]] const std::vector<std::string>& default_KeywordsSeparated();

// The lower-cased words of a text split at single blanks (consecutive blanks
// give empty words; tabs do not separate).
[[nodiscard]] std::vector<std::string_view> split_Words(std::string_view lowered);
// Drops the first and last characters when both are double quotes.
[[nodiscard]] std::string_view strip_EnclosingQuotes(std::string_view text);
// Every "&"-separated part of the entry is one of the text's words.
[[nodiscard]] bool contains_AllWords(std::string_view text, std::string_view entry);

}  // namespace QJ_Language_AddIn
