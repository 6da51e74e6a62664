#include <iconv.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/unorm2.h>

#include <algorithm>
#include <cerrno>

#include "text/CharsetCalls.h"

namespace QJ_Language::charset {

bool read_Table(const std::string& canonical_name, char32_t (&table)[256], bool (&unassigned)[256]) {
    iconv_t cd = iconv_open("UTF-32LE", canonical_name.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    int multibyte_failures = 0;
    for (int b = 0; b < 256; ++b) {
        char in = static_cast<char>(b);
        char out[16];
        char* inp = &in;
        char* outp = out;
        size_t inleft = 1, outleft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        size_t r = iconv(cd, &inp, &inleft, &outp, &outleft);
        // The converters of windows-1255 and windows-1258 hold a letter back
        // until they see whether a combining mark follows: the flush gives it.
        if (r != static_cast<size_t>(-1)) r = iconv(cd, nullptr, nullptr, &outp, &outleft);
        if (r == static_cast<size_t>(-1) || outleft != sizeof out - 4) {
            if (r == static_cast<size_t>(-1) && errno == EINVAL) ++multibyte_failures;
            unassigned[b] = true;
        } else {
            const auto* u = reinterpret_cast<unsigned char*>(out);
            table[b] = static_cast<char32_t>(u[0] | (u[1] << 8) | (u[2] << 16) | (u[3] << 24));
        }
    }
    iconv_close(cd);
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

class IcuConverter final : public DoubleByteConverter {
public:
    explicit IcuConverter(UConverter* c) : c_(c) {}
    ~IcuConverter() override { ucnv_close(c_); }

    char16_t decode(const char* in, int n) override {
        UChar out[4];
        UErrorCode status = U_ZERO_ERROR;
        ucnv_reset(c_);
        const int32_t got = ucnv_toUChars(c_, out, 4, in, n, &status);
        return U_SUCCESS(status) && got == 1 ? static_cast<char16_t>(out[0]) : 0;
    }

    int encode(char16_t c, char (&out)[2]) override {
        const UChar in = c;
        char bytes[8];
        UErrorCode status = U_ZERO_ERROR;
        ucnv_reset(c_);
        const int32_t n = ucnv_fromUChars(c_, bytes, sizeof bytes, &in, 1, &status);
        if (U_FAILURE(status) || n < 1 || n > 2) return 0;
        std::copy(bytes, bytes + n, out);
        return n;
    }

private:
    UConverter* c_;
};

}  // namespace

std::unique_ptr<DoubleByteConverter> open_DoubleByte(const std::string& canonical_name) {
    const char* name = icu_Name(canonical_name);
    if (!name) return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    UConverter* c = ucnv_open(name, &status);
    if (U_FAILURE(status)) return nullptr;
    auto converter = std::make_unique<IcuConverter>(c);
    // Unmappable input stops the conversion instead of becoming a substitute.
    ucnv_setToUCallBack(c, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(c, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status)) return nullptr;
    return converter;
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
