/*
 * Provides the word-level tests used while reading designer lines: where a word ends, and whether
 * a value is a number or a hex colour. All three work on string_views and never allocate. The
 * parser uses their answers to split a line into keyword and rest, and to pick each value's kind.
 */
#include "environment/vb6/forms/DesignerLexer.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "qj/Ascii.h"
#include "qj/LineScan.h"

namespace QJ_Language_AddIn::vb6 {

std::size_t find_SpaceOrTab(std::string_view s, std::size_t i) {
    // On little-endian targets eight bytes are loaded at once. The lowest set mark belongs to the
    // earliest matching byte in memory, so its bit position divided by 8 is that byte's index.
    // Example: a tab at s[i+2] is marked in bits 16..23, giving i + 2. Fewer than eight remaining
    // bytes, and all of a big-endian scan, go through the byte loop below.
    if constexpr (std::endian::native == std::endian::little) {
        while (i + 8 <= s.size()) {
            std::uint64_t w;
            std::memcpy(&w, s.data() + i, 8);
            const std::uint64_t blanks = qj::match_Bytes(w, qj::kSpace8) | qj::match_Bytes(w, qj::kTab8);
            if (blanks) return i + static_cast<std::size_t>(std::countr_zero(blanks)) / 8;
            i += 8;
        }
    }
    while (i < s.size() && !qj::is_SpaceOrTab(s[i])) ++i;
    return i;
}

bool looks_Numeric(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    const std::size_t digits_from = i;
    while (i < s.size() && qj::is_Digit(s[i])) ++i;
    // any records whether at least one digit appeared before or after the point, so "1." and ".5"
    // pass while "." or a lone sign fail.
    bool any = i > digits_from;
    if (i < s.size() && s[i] == '.') {
        ++i;
        const std::size_t frac_from = i;
        while (i < s.size() && qj::is_Digit(s[i])) ++i;
        any = any || i > frac_from;
    }
    if (!any) return false;
    // An exponent must have digits: "1E" and "1E+" are rejected, "1E+10" is accepted. Any other
    // trailing character makes the whole text non-numeric.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
        const std::size_t exp_from = i;
        while (i < s.size() && qj::is_Digit(s[i])) ++i;
        if (i == exp_from) return false;
    }
    return i == s.size();
}

bool looks_Colour(std::string_view s) {
    if (s.size() < 3 || s[0] != '&' || (s[1] != 'H' && s[1] != 'h')) return false;
    s.remove_prefix(2);
    // Example: "&H8000000C&" leaves "8000000C", eight digits, so it is accepted. "&H&" leaves
    // nothing and is rejected.
    if (s.back() == '&') s.remove_suffix(1);
    if (s.empty() || s.size() > 8) return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return qj::hex_Digit(c) >= 0; });
}

}  // namespace QJ_Language_AddIn::vb6
