#include "engine/review/CodeNames.h"

#include "qj/Ascii.h"

namespace QJ_Language_AddIn {

namespace {

bool is_NameChar(char c) {
    return qj::is_AsciiLetter(c) || qj::is_Digit(c) || c == '_' || c == '$' ||
           static_cast<unsigned char>(c) >= 0x80;
}

}  // namespace

// The k-th name of a chain from its end (0: the last), its "$" left off, the
// parentheses of a call on the way skipped: chain_Member("rs.Fields", 1) is "rs".
// Empty when the chain has no such name.
std::string_view chain_Member(std::string_view chain, int k) {
    std::size_t i = chain.size();
    for (int n = 0;; ++n) {
        while (i > 0 && chain[i - 1] == ')') {
            int depth = 0;
            do {
                --i;
                if (chain[i] == ')') ++depth;
                if (chain[i] == '(') --depth;
            } while (i > 0 && depth > 0);
        }
        const std::size_t end = i;
        while (i > 0 && is_NameChar(chain[i - 1])) --i;
        std::string_view name = chain.substr(i, end - i);
        if (!name.empty() && name.back() == '$') name.remove_suffix(1);
        if (n == k) return name;
        if (i == 0 || (chain[i - 1] != '.' && chain[i - 1] != '!')) return {};
        --i;
    }
}

bool is_ControlName(std::string_view name) {
    for (std::string_view control :
         {"lbl", "txt", "cmd", "cbo", "lst", "chk", "opt", "fra", "sta", "stb", "cmb"})
        if (name.size() > 3 && name.substr(0, 3) == control && name[3] >= 'A' && name[3] <= 'Z') return true;
    return false;
}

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
