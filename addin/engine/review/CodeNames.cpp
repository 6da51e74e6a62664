#include "engine/review/CodeNames.h"

#include "qj/Ascii.h"

namespace QJ_Language_AddIn {

bool is_CodeName(std::string_view v) {
    bool inner = false;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const char c = v[i];
        if (!qj::is_AsciiLetter(c) && !qj::is_Digit(c) && c != '_') return false;
        if (c == '_') inner = true;
        if (i > 0 && c >= 'A' && c <= 'Z' && v[i - 1] >= 'a' && v[i - 1] <= 'z') inner = true;
    }
    return inner;
}

}  // namespace QJ_Language_AddIn
