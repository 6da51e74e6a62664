#include <iconv.h>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>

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
