#include "environment/Names.h"

namespace QJ_Language_AddIn {
namespace {

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
bool is_Letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool is_Digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool equal_Names(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

std::string name_Key(std::string_view name) {
    std::string key(name);
    for (char& c : key) c = lower(c);
    return key;
}

bool is_ValidName(std::string_view name) {
    if (name.empty() || name.size() > 40 || !is_Letter(name[0])) return false;
    for (char c : name)
        if (!is_Letter(c) && !is_Digit(c) && c != '_') return false;
    return true;
}

}  // namespace QJ_Language_AddIn
