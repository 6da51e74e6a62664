#pragma once
// ASCII-only text rules used by the file formats: letter case, digits,
// blanks and trimming. A blank is character 32 alone, as Basic's Trim has it;
// the file formats also separate by tabs (SpacesAndTabs). Letters beyond ASCII are left alone here; code-page
// aware folding lives with the code pages.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace qj {

inline constexpr char ascii_Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

inline bool starts_WithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (s[i] != prefix[i] && ascii_Lower(s[i]) != ascii_Lower(prefix[i])) return false;
    return true;
}

inline bool equals_NoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && starts_WithNoCase(a, b);
}

inline constexpr bool is_Digit(char c) {
    return c >= '0' && c <= '9';
}

inline constexpr bool is_AsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The value of a hexadecimal digit (either letter case), -1 for any other character.
inline constexpr int hex_Digit(char c) {
    if (is_Digit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A separator in file syntax: space or tab.
inline constexpr bool is_SpaceOrTab(char c) {
    return c == ' ' || c == '\t';
}

// Strips spaces and tabs (the separators of the text formats).
inline std::string_view trim_SpacesAndTabs(std::string_view s) {
    while (!s.empty() && is_SpaceOrTab(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_SpaceOrTab(s.back())) s.remove_suffix(1);
    return s;
}

// Nothing but blanks (or nothing): what Trim leaves empty.
inline bool is_Blank(std::string_view s) {
    return s.find_first_not_of(' ') == std::string_view::npos;
}

// Strips character 32 only, as the Basic Trim function does (a tab is text).
inline std::string_view trim_Spaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

inline bool is_Ascii(std::string_view s) {
    const char* p = s.data();
    std::size_t n = s.size();
    std::uint64_t acc = 0;
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        acc |= w;
    }
    for (; n > 0; ++p, --n) acc |= static_cast<unsigned char>(*p);
    return (acc & 0x8080808080808080ULL) == 0;
}

// Length of the leading run of bytes below 0x80.
inline std::size_t ascii_Prefix(std::string_view s) {
    std::size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= s.size(); i += 8) {
            std::uint64_t w;
            std::memcpy(&w, s.data() + i, 8);
            if (const std::uint64_t high = w & 0x8080808080808080ULL; high != 0)
                return i + static_cast<std::size_t>(std::countr_zero(high)) / 8;
        }
    }
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
    return i;
}

}  // namespace qj
