#include "environment/Names.h"

#include "qj/Ascii.h"

namespace QJ_Language_AddIn {

bool equal_Names(std::string_view a, std::string_view b) {
    return qj::equals_NoCase(a, b);
}

std::string name_Key(std::string_view name) {
    std::string key(name);
    for (char& c : key) c = qj::ascii_Lower(c);
    return key;
}

bool is_ValidName(std::string_view name) {
    if (name.empty() || name.size() > 40 || !qj::is_AsciiLetter(name[0])) return false;
    for (char c : name)
        if (!qj::is_AsciiLetter(c) && !qj::is_Digit(c) && c != '_') return false;
    return true;
}

}  // namespace QJ_Language_AddIn
