#include <iconv.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/unorm2.h>

#include <algorithm>
#include <cerrno>

#include "text/Charset.h"

namespace QJ_Language::charset {

bool build_Table(const std::string& canonical_name, char32_t (&table)[256]) {
    iconv_t cd = iconv_open("UTF-32LE", canonical_name.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    int multibyte_failures = 0;
    char unassigned[256] = {};
    for (int b = 0; b < 256; ++b) {
        char in = static_cast<char>(b);
        char out[16];
        char* inp = &in;
        char* outp = out;
        size_t inleft = 1, outleft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const size_t r = iconv(cd, &inp, &inleft, &outp, &outleft);
        if (r == static_cast<size_t>(-1) || outleft != sizeof out - 4) {
            if (r == static_cast<size_t>(-1) && errno == EINVAL) ++multibyte_failures;
            table[b] = static_cast<char32_t>(b);
            unassigned[b] = 1;
        } else {
            const auto* u = reinterpret_cast<unsigned char*>(out);
            table[b] = static_cast<char32_t>(u[0] | (u[1] << 8) | (u[2] << 16) | (u[3] << 24));
        }
    }
    iconv_close(cd);
    // An unassigned byte whose same-numbered character another byte already
    // has (0xF7 in windows-1255) moves to the private use area, so that every
    // byte still round-trips.
    bool assigned[256] = {};
    for (int b = 0; b < 256; ++b)
        if (unassigned[b] == 0 && table[b] < 256) assigned[table[b]] = true;
    for (int b = 0; b < 256; ++b)
        if (unassigned[b] && assigned[b]) table[b] = 0xF700 + static_cast<char32_t>(b);
    // A byte that starts an incomplete sequence means a multi-byte code page.
    return multibyte_failures == 0;
}

namespace {

// ICU's converter for each Windows double-byte code page.
const char* icu_Name(const std::string& canonical_name) {
    if (canonical_name == "WINDOWS-932") return "ibm-943_P15A-2003";
    if (canonical_name == "WINDOWS-936") return "windows-936-2000";
    if (canonical_name == "WINDOWS-949") return "windows-949-2000";
    if (canonical_name == "WINDOWS-950") return "windows-950-2000";
    return nullptr;
}

struct Converter {
    UConverter* c = nullptr;
    ~Converter() {
        if (c) ucnv_close(c);
    }
};

// The one character `n` bytes decode to, or 0 when they are not exactly one.
char16_t decode_One(UConverter* c, const char* in, int n) {
    UChar out[4];
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(c);
    const int32_t got = ucnv_toUChars(c, out, 4, in, n, &status);
    return U_SUCCESS(status) && got == 1 ? static_cast<char16_t>(out[0]) : 0;
}

}  // namespace

bool build_DoubleByte(const std::string& canonical_name, const bool (&leads)[256], char32_t (&singles)[256],
                      char16_t* pairs, std::uint16_t* bytes) {
    const char* name = icu_Name(canonical_name);
    if (!name) return false;
    Converter conv;
    UErrorCode status = U_ZERO_ERROR;
    conv.c = ucnv_open(name, &status);
    if (U_FAILURE(status)) return false;
    // Unmappable input stops the conversion instead of becoming a substitute.
    ucnv_setToUCallBack(conv.c, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(conv.c, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status)) return false;
    for (int b = 0; b < 256; ++b) {
        const char in = static_cast<char>(b);
        singles[b] = leads[b] ? 0 : decode_One(conv.c, &in, 1);
    }
    std::fill(pairs, pairs + 0x10000, char16_t{0});
    for (int lead = 0; lead < 256; ++lead) {
        if (!leads[lead]) continue;
        for (int trail = 0x40; trail < 256; ++trail) {
            const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            pairs[lead << 8 | trail] = decode_One(conv.c, in, 2);
        }
    }
    for (std::uint32_t u = 0; u < 0x10000; ++u) {
        bytes[u] = 0;
        if (u >= 0xD800 && u < 0xE000) continue;
        const UChar in = static_cast<UChar>(u);
        char out[8];
        status = U_ZERO_ERROR;
        ucnv_reset(conv.c);
        const int32_t n = ucnv_fromUChars(conv.c, out, sizeof out, &in, 1, &status);
        if (U_FAILURE(status)) continue;
        if (n == 1)
            bytes[u] = static_cast<unsigned char>(out[0]);
        else if (n == 2)
            bytes[u] = static_cast<std::uint16_t>(static_cast<unsigned char>(out[0]) << 8 |
                                                  static_cast<unsigned char>(out[1]));
    }
    return true;
}

std::string default_Name() {
    return "windows-1252";
}

bool is_Letter(char32_t c) {
    return u_isalpha(static_cast<UChar32>(c)) != 0;
}

char32_t lower_Case(char32_t c) {
    return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
}

char32_t base_Letter(char32_t c) {
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfd = unorm2_getNFDInstance(&status);
    if (U_FAILURE(status)) return c;
    UChar decomposed[8];
    const int32_t n = unorm2_getDecomposition(nfd, static_cast<UChar32>(c), decomposed, 8, &status);
    if (U_SUCCESS(status) && n > 0 && decomposed[0] < 0xD800) return decomposed[0];
    return c;
}

}  // namespace QJ_Language::charset
