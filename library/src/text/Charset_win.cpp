#include <windows.h>

#include <algorithm>
#include <cstring>

#include "text/CharsetCalls.h"

namespace QJ_Language::charset {
namespace {

// Code page names that carry no number of their own.
struct NamedCodepage {
    const char* name;
    UINT number;
};
constexpr NamedCodepage kNamedCodepages[] = {
    {"ASCII", 20127},       {"US-ASCII", 20127},   {"LATIN1", 28591},     {"KOI8-R", 20866},
    {"KOI8-U", 21866},      {"MACINTOSH", 10000},  {"ISO-8859-1", 28591}, {"ISO-8859-2", 28592},
    {"ISO-8859-3", 28593},  {"ISO-8859-4", 28594}, {"ISO-8859-5", 28595}, {"ISO-8859-6", 28596},
    {"ISO-8859-7", 28597},  {"ISO-8859-8", 28598}, {"ISO-8859-9", 28599}, {"ISO-8859-13", 28603},
    {"ISO-8859-15", 28605},
};

UINT number_Of(const std::string& canonical_name) {
    constexpr std::string_view kNumbered = "WINDOWS-";
    if (canonical_name.starts_with(kNumbered)) {
        UINT n = 0;
        for (char c : canonical_name.substr(kNumbered.size())) {
            if (c < '0' || c > '9' || n > 100000) return 0;
            n = n * 10 + static_cast<UINT>(c - '0');
        }
        return n;
    }
    for (const NamedCodepage& p : kNamedCodepages)
        if (canonical_name == p.name) return p.number;
    return 0;
}

// One character as UTF-16: one unit, or a surrogate pair.
int to_Units(char32_t c, wchar_t (&units)[2]) {
    if (c < 0x10000) {
        units[0] = static_cast<wchar_t>(c);
        return 1;
    }
    c -= 0x10000;
    units[0] = static_cast<wchar_t>(0xD800 + (c >> 10));
    units[1] = static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
    return 2;
}

char32_t from_Units(const wchar_t* units, int n) {
    if (n == 1) return static_cast<char32_t>(units[0]);
    if (n == 2 && units[0] >= 0xD800 && units[0] < 0xDC00 && units[1] >= 0xDC00 && units[1] < 0xE000)
        return 0x10000 + ((static_cast<char32_t>(units[0]) - 0xD800) << 10) + (units[1] - 0xDC00);
    return 0;
}

}  // namespace

bool read_Table(const std::string& canonical_name, char32_t (&table)[256], bool (&unassigned)[256]) {
    const UINT cp = number_Of(canonical_name);
    // UTF-7 and UTF-8 are no single-byte code pages, whatever their table says.
    if (cp == 0 || cp == CP_UTF7 || cp == CP_UTF8 || !IsValidCodePage(cp)) return false;
    CPINFOEXW info{};
    if (!GetCPInfoExW(cp, 0, &info) || info.MaxCharSize != 1) return false;
    for (int b = 0; b < 256; ++b) {
        const char in = static_cast<char>(b);
        wchar_t out[4];
        const int n = MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, &in, 1, out, 4);
        const char32_t c = n > 0 ? from_Units(out, n) : 0;
        if (n <= 0 || (c == 0 && b != 0))
            unassigned[b] = true;
        else
            table[b] = c;
    }
    return true;
}

namespace {

class WindowsConverter final : public DoubleByteConverter {
public:
    explicit WindowsConverter(UINT cp) : cp_(cp) {}

    char16_t decode(const char* in, int n) override {
        wchar_t out[4];
        const int got = MultiByteToWideChar(cp_, MB_ERR_INVALID_CHARS, in, n, out, 4);
        return got == 1 ? static_cast<char16_t>(out[0]) : 0;
    }

    int encode(char16_t c, char (&out)[2]) override {
        const wchar_t in = static_cast<wchar_t>(c);
        char bytes[8];
        BOOL used_default = FALSE;
        // No best-fit letters: a character the code page lacks stays missing.
        const int n = WideCharToMultiByte(cp_, WC_NO_BEST_FIT_CHARS, &in, 1, bytes, sizeof bytes, nullptr,
                                          &used_default);
        if (used_default || n < 1 || n > 2) return 0;
        std::copy(bytes, bytes + n, out);
        return n;
    }

private:
    UINT cp_;
};

}  // namespace

std::unique_ptr<DoubleByteConverter> open_DoubleByte(const std::string& canonical_name) {
    const UINT cp = number_Of(canonical_name);
    CPINFOEXW info{};
    if (cp == 0 || !IsValidCodePage(cp) || !GetCPInfoExW(cp, 0, &info) || info.MaxCharSize != 2)
        return nullptr;
    return std::make_unique<WindowsConverter>(cp);
}

// The process's ANSI code page, the one a VB6 program converts its strings with.
std::string default_Name() {
    return "windows-" + std::to_string(GetACP());
}

bool is_Letter(char32_t c) {
    wchar_t units[2];
    const int n = to_Units(c, units);
    WORD types[2] = {};
    return GetStringTypeW(CT_CTYPE1, units, n, types) && (types[0] & C1_ALPHA) != 0;
}

char32_t lower_Case(char32_t c) {
    wchar_t units[2];
    const int n = to_Units(c, units);
    wchar_t lower[4];
    // The invariant locale: the same answer whatever the user's language.
    const int got =
        LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, units, n, lower, 4, nullptr, nullptr, 0);
    const char32_t l = got > 0 ? from_Units(lower, got) : 0;
    return l != 0 ? l : c;
}

char32_t base_Letter(char32_t c) {
    wchar_t units[2];
    const int n = to_Units(c, units);
    wchar_t decomposed[16];
    const int got = NormalizeString(NormalizationD, units, n, decomposed, 16);
    if (got > 0 && (decomposed[0] < 0xD800 || decomposed[0] > 0xDFFF)) return decomposed[0];
    return c;
}

}  // namespace QJ_Language::charset
