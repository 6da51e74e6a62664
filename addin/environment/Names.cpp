#include "environment/Names.h"

#include "qj/Ascii.h"

namespace QJ_Language_AddIn {
namespace {

bool is_Letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool is_Digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool equal_Names(std::string_view a, std::string_view b) {
    return qj::equals_NoCase(a, b);
}

std::string name_Key(std::string_view name) {
    std::string key(name);
    for (char& c : key) c = qj::ascii_Lower(c);
    return key;
}

bool is_ValidName(std::string_view name) {
    if (name.empty() || name.size() > 40 || !is_Letter(name[0])) return false;
    for (char c : name)
        if (!is_Letter(c) && !is_Digit(c) && c != '_') return false;
    return true;
}

}  // namespace QJ_Language_AddIn
