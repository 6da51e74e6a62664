#pragma once
// What decides whether a text is one to translate, shared by the
// property extraction, the source rewriting and the orphan searches. Texts
// are UTF-8: letters are those of every script (a windows-1251 project's
// Cyrillic counts as much as Latin), not only A to Z.
#include <string>
#include <string_view>

namespace QJ_Language_AddIn {

// None of its characters is a letter or one of "#", "&", "@", "|".
[[nodiscard]] bool is_WithoutAlphaChar(std::string_view text);
// The line calls the translation library (".Translate", ".set_Language", ...).
[[nodiscard]] bool is_LibraryCall(std::string_view line);
// The text holds at least one letter.
[[nodiscard]] bool has_Letter(std::string_view text);
// At most `minimum` characters long (without its double quotes when
// withoutQuotes).
[[nodiscard]] bool is_TooShort(std::string_view text, bool withoutQuotes, int minimum);
// Empty when the text fits one text of the language file; else the reason
// it is left out, for the ignored log (" ignored because ...").
[[nodiscard]] std::string too_LongForLanguageFile(std::string_view text);

}  // namespace QJ_Language_AddIn
