#pragma once
// Windows only: the one conversion between the programs' UTF-8 text and the
// UTF-16 the wide (W) functions and COM take, at the system's boundary.
#include <string>
#include <string_view>

namespace qj {

// Malformed UTF-8 (which the programs never hold) becomes U+FFFD.
std::wstring wide_Of(std::string_view utf8);
// A lone surrogate becomes U+FFFD: for text shown or logged.
std::string utf8_Of(std::wstring_view wide);
// False, `out` untouched, for text holding a lone surrogate: for text that is
// stored, where no character may be replaced by another.
bool utf8_Of_Exact(std::wstring_view wide, std::string& out);

}  // namespace qj
