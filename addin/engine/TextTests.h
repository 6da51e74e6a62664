#pragma once
// The tests that decide whether a text is one to translate, shared by the
// property extraction, the source rewriting and the orphan searches. Texts
// are UTF-8: letters are those of every script (a windows-1251 project's
// Cyrillic counts as much as Latin), not only A to Z.
#include <string_view>

namespace QJ_Language_AddIn {

// Any Unicode letter.
[[nodiscard]] bool is_Letter(char32_t c);
// None of its characters is a letter or one of "#", "&", "@", "|".
[[nodiscard]] bool is_WithoutAlphaChar(std::string_view text);
// The line calls the translation library (".Translate", ".set_Language", ...).
[[nodiscard]] bool is_LibraryCall(std::string_view line);
// The text holds at least one letter.
[[nodiscard]] bool has_Letter(std::string_view text);
// At most `minimum` characters long (without its double quotes when
// withoutQuotes).
[[nodiscard]] bool is_TooShort(std::string_view text, bool withoutQuotes, int minimum);

// The next character of UTF-8 text from position i (advanced past it); a
// malformed byte reads as itself.
[[nodiscard]] char32_t next_Char(std::string_view text, std::size_t& i);

}  // namespace QJ_Language_AddIn
