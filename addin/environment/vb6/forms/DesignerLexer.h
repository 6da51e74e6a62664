#pragma once
// The word-level rules of designer lines (docs/vb6-files.md, "Designer
// block"): where a word ends, which values are numbers and colours. Lines
// and blanks are found with the shared scans (qj/LineScan.h); the letter case
// of keywords with the shared ASCII rules (qj/Ascii.h).
#include <cstddef>
#include <string_view>

namespace QJ_Language_AddIn::vb6 {

// The first blank (space or tab) at or after i, or s.size(); eight bytes at
// a time, since most of a form's bytes are padded designer lines.
std::size_t find_SpaceOrTab(std::string_view s, std::size_t i);
// 3195, -1, 8.25, 1E+10: what the designer writes for numeric properties.
bool looks_Numeric(std::string_view s);
// &H8000000C& (the trailing & optional): at most 8 hex digits.
bool looks_Colour(std::string_view s);

}  // namespace QJ_Language_AddIn::vb6
