#include "text/VbNumber.h"

#include <algorithm>

#include "qj/Ascii.h"

namespace QJ_Language {
namespace {

LongConversion convert_Radix(std::string_view s, unsigned radix, std::int32_t& out) {
    if (s.empty()) return LongConversion::TypeMismatch;
    std::uint64_t v = 0;
    for (char c : s) {
        const int d = qj::hex_Digit(c);
        if (d < 0 || static_cast<unsigned>(d) >= radix) return LongConversion::TypeMismatch;
        v = v * radix + d;
        if (v > 0xFFFFFFFFull) return LongConversion::Overflow;
    }
    out = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    return LongConversion::Ok;
}

}  // namespace

LongConversion convert_Long(std::string_view s, std::int32_t& out) {
    // The common case first: a plain decimal of up to 9 digits.
    if (!s.empty() && s.size() <= 9 && std::all_of(s.begin(), s.end(), qj::is_Digit)) {
        std::int32_t v = 0;
        for (char c : s) v = v * 10 + (c - '0');
        out = v;
        return LongConversion::Ok;
    }
    while (!s.empty() && qj::is_SpaceOrTab(s.front())) s.remove_prefix(1);
    while (!s.empty() && qj::is_SpaceOrTab(s.back())) s.remove_suffix(1);
    if (!s.empty() && s[0] == '&') {
        if (s.size() >= 2 && (s[1] == 'H' || s[1] == 'h')) return convert_Radix(s.substr(2), 16, out);
        if (s.size() >= 2 && (s[1] == 'O' || s[1] == 'o')) return convert_Radix(s.substr(2), 8, out);
        return LongConversion::TypeMismatch;
    }
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    // Mantissa: digits with at most one point.
    std::size_t pos = 0, integer_digits = 0, digit_count = 0;
    bool seen_point = false;
    for (; pos < s.size(); ++pos) {
        if (qj::is_Digit(s[pos])) {
            ++digit_count;
            if (!seen_point) ++integer_digits;
        } else if (s[pos] == '.' && !seen_point) {
            seen_point = true;
        } else {
            break;
        }
    }
    if (digit_count == 0) return LongConversion::TypeMismatch;
    const std::string_view mantissa = s.substr(0, pos);
    long exponent = 0;
    if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E' || s[pos] == 'd' || s[pos] == 'D')) {
        ++pos;
        bool exp_negative = false;
        if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) exp_negative = s[pos++] == '-';
        std::size_t exp_digits = 0;
        for (; pos < s.size() && qj::is_Digit(s[pos]); ++pos, ++exp_digits)
            exponent = std::min<long>(exponent * 10 + (s[pos] - '0'), 100000);
        if (exp_digits == 0) return LongConversion::TypeMismatch;
        if (exp_negative) exponent = -exponent;
    }
    if (pos != s.size()) return LongConversion::TypeMismatch;

    // The k-th digit of the mantissa (point skipped), 0 outside it.
    auto digit_at = [&](long k) -> int {
        if (k < 0 || static_cast<std::size_t>(k) >= digit_count) return 0;
        std::size_t i = static_cast<std::size_t>(k);
        if (seen_point && i >= integer_digits) ++i;
        return mantissa[i] - '0';
    };
    long first = 0;  // first significant digit
    while (static_cast<std::size_t>(first) < digit_count && digit_at(first) == 0) ++first;
    if (static_cast<std::size_t>(first) == digit_count) {
        out = 0;
        return LongConversion::Ok;
    }
    const long point = static_cast<long>(integer_digits) + exponent;  // digits before the point
    if (point - first > 10) return LongConversion::Overflow;          // 10^10 or more
    std::uint64_t whole = 0;
    for (long k = first; k < point; ++k) whole = whole * 10 + static_cast<std::uint64_t>(digit_at(k));
    // Round half to even; below 0.1 (point < 0) it is 0 anyway.
    if (point >= 0) {
        const int next = digit_at(point);
        bool more = false;
        for (long k = point + 1; static_cast<std::size_t>(k) < digit_count && !more; ++k)
            more = digit_at(k) != 0;
        if (next > 5 || (next == 5 && (more || (whole & 1u)))) ++whole;
    }
    const std::uint64_t limit = negative ? 2147483648ull : 2147483647ull;
    if (whole > limit) return LongConversion::Overflow;
    out = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(whole))
                   : static_cast<std::int32_t>(whole);
    return LongConversion::Ok;
}

}  // namespace QJ_Language
