/*
 * Classifies UTF-8 text for the literal filters: next_Char decodes one code point per call, and
 * the tests walk text through it, judging non-ASCII letters by the C library under a UTF-8 locale
 * made once.
 */
#include "engine/TextTests.h"

#include <locale.h>
#include <wctype.h>
#include <clocale>
#include <cwctype>

namespace QJ_Language_AddIn {
namespace {

// The C library's Unicode classification, independent of the process locale.
locale_t unicode_Locale() {
    // Made on first use; when neither locale exists it stays null and no non-ASCII character
    // counts as a letter.
    static const locale_t locale = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
        if (!l) l = newlocale(LC_CTYPE_MASK, "en_US.UTF-8", static_cast<locale_t>(0));
        return l;
    }();
    return locale;
}

bool is_AsciiLetter(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

char32_t next_Char(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = byte(i);
    std::size_t extra = 0;
    char32_t c = b;
    // The lead byte gives the count of continuation bytes and its payload bits: C3 A9 gives (0x03
    // << 6) | 0x29 = 0xE9.
    if (b >= 0xF0 && b < 0xF8) {
        extra = 3;
        c = b & 0x07;
    } else if (b >= 0xE0) {
        extra = 2;
        c = b & 0x0F;
    } else if (b >= 0xC0) {
        extra = 1;
        c = b & 0x1F;
    }
    // A stray or invalid lead byte, or a sequence cut by the end of text, comes back as the single
    // byte.
    if (extra == 0 || b >= 0xF8 || text.size() - i <= extra) {
        ++i;
        return b;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
        // Only the lead byte is consumed on a bad continuation byte, so decoding resumes right
        // after it.
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return b;
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return c;
}

bool is_Letter(char32_t c) {
    if (c < 0x80) return is_AsciiLetter(c);
    const locale_t locale = unicode_Locale();
    return locale && iswalpha_l(static_cast<wint_t>(c), locale) != 0;
}

bool is_WithoutAlphaChar(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = next_Char(text, i);
        if (c == '#' || c == '&' || c == '@' || c == '|' || is_Letter(c)) return false;
    }
    return true;
}

bool is_LibraryCall(std::string_view line) {
    static constexpr std::string_view kCalls[] = {
        ".Translate",         ".set_Language",      ".set_LanguageFile",   ".version",
        ".get_LanguageInUse", ".load_LanguageFile", ".TranslateComponent",
    };
    for (std::string_view call : kCalls)
        if (line.find(call) != std::string_view::npos) return true;
    return false;
}

bool has_Letter(std::string_view text) {
    for (std::size_t i = 0; i < text.size();)
        if (is_Letter(next_Char(text, i))) return true;
    return false;
}

bool is_TooShort(std::string_view text, bool withoutQuotes, int minimum) {
    long length = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = next_Char(text, i);
        // Counts code points; with withoutQuotes and minimum 1, the literal "a" counts 1 and is
        // too short.
        if (!(withoutQuotes && c == '"')) ++length;
    }
    return length <= minimum;
}

}  // namespace QJ_Language_AddIn
