#include "text/Charset.h"

namespace QJ_Language::charset {

bool build_Table(const std::string& canonical_name, char32_t (&table)[256]) {
    bool unassigned[256] = {};
    if (!read_Table(canonical_name, table, unassigned)) return false;
    for (int b = 0; b < 256; ++b)
        if (unassigned[b]) table[b] = static_cast<char32_t>(b);
    // An unassigned byte whose same-numbered character another byte already
    // has (0xF7 in windows-1255) moves to the private use area, so that every
    // byte still round-trips.
    bool assigned[256] = {};
    for (int b = 0; b < 256; ++b)
        if (!unassigned[b] && table[b] < 256) assigned[table[b]] = true;
    for (int b = 0; b < 256; ++b)
        if (unassigned[b] && assigned[b]) table[b] = 0xF700 + static_cast<char32_t>(b);
    return true;
}

}  // namespace QJ_Language::charset
