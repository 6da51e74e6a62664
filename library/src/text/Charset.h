#pragma once
// The platform's character knowledge: code page tables, letters, lower case
// and base letters. One implementation per platform (ICU and iconv, or the
// Windows national-language functions); everything else in the library
// builds on these few answers.
#include <cstdint>
#include <string>

namespace QJ_Language::charset {

// Fills the byte -> character table of a single-byte code page given by its
// canonical name ("WINDOWS-1252", "ISO-8859-1"). Bytes the code page leaves
// unassigned map to the character with the same number, or to U+F700 + byte
// when another byte already has that one, so decoding is total. False for an
// unknown or multi-byte code page.
bool build_Table(const std::string& canonical_name, char32_t (&table)[256]);

// Fills the tables of a double-byte code page ("WINDOWS-932"), whose lead
// bytes the caller gives: `singles` the character of each other byte (0 when
// it stands for none), `pairs` (65536 entries, lead << 8 | trail) the
// character of each pair (0 for none), `bytes` (65536 entries, by character)
// what the platform's conversion writes for each character of the Basic
// Multilingual Plane without best-fit substitutes: one byte, lead << 8 |
// trail, or 0 for none. False when the platform does not know the code page.
bool build_DoubleByte(const std::string& canonical_name, const bool (&leads)[256], char32_t (&singles)[256],
                      char16_t* pairs, std::uint16_t* bytes);

// The code page a process uses when nothing chose one.
std::string default_Name();

bool is_Letter(char32_t c);       // beyond ASCII
char32_t lower_Case(char32_t c);  // simple (one character) lower case
// The first character of the canonical decomposition ("é" -> "e"); c itself
// when it has none.
char32_t base_Letter(char32_t c);

}  // namespace QJ_Language::charset
