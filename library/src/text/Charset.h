#pragma once
// What the library knows of characters: the platform's answers
// (CharsetCalls.h), and the tables built on them.
#include <string>

#include "text/CharsetCalls.h"

namespace QJ_Language::charset {

// Fills the byte -> character table of a single-byte code page given by its
// canonical name ("WINDOWS-1252", "ISO-8859-1"). Bytes the code page leaves
// unassigned map to the character with the same number, or to U+F700 + byte
// when another byte already has that one, so decoding is total. False for an
// unknown or multi-byte code page.
bool build_Table(const std::string& canonical_name, char32_t (&table)[256]);

}  // namespace QJ_Language::charset
