/*
 * Finds the MyQJ_Language.Translate calls whose argument is a quoted literal and reads each
 * literal's index as Val would: leading blanks and tabs, an optional sign, then digits up to the
 * first character that is not a digit.
 */
#include "engine/orphans/InvalidReference.h"

#include <climits>

namespace QJ_Language_AddIn {

namespace {
constexpr std::string_view kCallOpen = "MyQJ_Language.Translate(";
}  // namespace

LiteralReference read_LiteralReference(std::string_view text) {
    LiteralReference ref;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::int64_t value = 0;
    ref.digits = negative ? "-" : "";
    bool overflow = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        ref.digits += text[i];
        if (!overflow) {
            value = value * 10 + (text[i] - '0');
            // Accumulation stops past 2147483648, so the int64 cannot overflow; that bound itself
            // is allowed so that "-2147483648" can still reach INT32_MIN. Digits keep being
            // recorded.
            if (value > 2147483648LL) overflow = true;
        }
    }
    // A literal such as "abc" or "-" has no digits and reads as "0".
    if (ref.digits.empty() || ref.digits == "-") ref.digits = "0";
    if (negative) value = -value;
    // "2147483648" gives nullopt, and "-2147483648" gives INT32_MIN.
    if (!overflow && value <= INT32_MAX && value >= INT32_MIN) ref.index = static_cast<std::int32_t>(value);
    return ref;
}

LineReferences literal_References(std::string_view text) {
    LineReferences out;
    for (std::size_t p = text.find(kCallOpen); p != std::string_view::npos; p = text.find(kCallOpen, p + 1)) {
        std::size_t q1 = p + kCallOpen.size();
        while (q1 < text.size() && text[q1] == ' ') ++q1;
        // A call such as Translate(x), whose argument is not a quote, is passed over.
        if (q1 >= text.size() || text[q1] != '"') continue;
        const std::size_t q2 = text.find('"', q1 + 1);
        if (q2 == std::string_view::npos) {
            out.unterminated = true;
            // An unclosed quote ends the line's search and keeps the calls found before it.
            return out;
        }
        out.calls.push_back(read_LiteralReference(text.substr(q1 + 1, q2 - q1 - 1)));
        // The next search starts after the closing quote, so a call spelled inside the literal is
        // not found.
        p = q2;
    }
    return out;
}

}  // namespace QJ_Language_AddIn
