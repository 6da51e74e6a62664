#pragma once
// The rules of VB names: identifiers compared without regard to ASCII letter
// case, and what the IDE accepts as a module or control name.
#include <string>
#include <string_view>

namespace QJ_Language_AddIn {

// ASCII case-insensitive equality and a lower-cased key for name lookups.
bool equal_Names(std::string_view a, std::string_view b);
std::string name_Key(std::string_view name);
// A VB identifier: a letter, then letters, digits or underscores, at most
// 40 characters (the IDE's limit for module and control names).
bool is_ValidName(std::string_view name);

}  // namespace QJ_Language_AddIn
