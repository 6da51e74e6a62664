#pragma once
// Physical lines of the 8-bit text files of a VB6 project. The IDE writes
// CR LF, version control often gives LF; a lone CR is taken as a line end too
// so that no byte is ever lost. Each line keeps the terminator it had, so an
// unchanged file is written back byte for byte.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace QJ_Language_AddIn::vb6 {

enum class Eol : std::uint8_t { None = 0, Lf = 1, CrLf = 2, Cr = 3 };

inline std::string_view eol_Bytes(Eol e) {
    switch (e) {
        case Eol::Lf:
            return "\n";
        case Eol::CrLf:
            return "\r\n";
        case Eol::Cr:
            return "\r";
        case Eol::None:
            break;
    }
    return {};
}

struct PhysicalLine {
    std::size_t begin = 0;   // offset of the first byte
    std::size_t length = 0;  // bytes before the terminator
    Eol eol = Eol::None;
    [[nodiscard]] std::size_t end() const { return begin + length + eol_Bytes(eol).size(); }
};

// Eight bytes at a time: which bytes of `w` equal the byte in every lane of
// `lanes` (high bit of each matching byte set; exact, no false positives).
inline std::uint64_t match_Bytes(std::uint64_t w, std::uint64_t lanes) {
    const std::uint64_t x = w ^ lanes;
    const std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
    return ~(((x & low7) + low7) | x | low7);
}
inline constexpr std::uint64_t kLf8 = 0x0A0A0A0A0A0A0A0AULL;
inline constexpr std::uint64_t kCr8 = 0x0D0D0D0D0D0D0D0DULL;

// Number of LF bytes (to size line tables before filling them).
inline std::size_t count_Lf(std::string_view text) {
    std::size_t n = 0, i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, text.data() + i, 8);
        // One high bit per matching byte: sum the bytes with a multiply.
        n += static_cast<std::size_t>(((match_Bytes(w, kLf8) >> 7) * 0x0101010101010101ULL) >> 56);
    }
    for (; i < text.size(); ++i) n += text[i] == '\n';
    return n;
}

// Index of the first byte in [i, stop) that is neither a blank nor a tab.
inline std::size_t skip_Blanks(std::string_view text, std::size_t i, std::size_t stop) {
    constexpr std::uint64_t kSpace8 = 0x2020202020202020ULL;
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
    while (i + 8 <= stop) {
        std::uint64_t w;
        std::memcpy(&w, text.data() + i, 8);
        const std::uint64_t other = ~match_Bytes(w, kSpace8) & kHigh;
        if (other) {
            i += static_cast<std::size_t>(std::countr_zero(other)) / 8;  // little-endian lanes
            break;
        }
        i += 8;
    }
    while (i < stop && (text[i] == ' ' || text[i] == '\t')) ++i;
    return i;
}

// Iterates the physical lines of a buffer; a final line end does not start an
// empty line.
class LineCursor {
public:
    explicit LineCursor(std::string_view text, std::size_t from = 0) : text_(text), pos_(from) {}

    bool next(PhysicalLine& out) {
        if (pos_ >= text_.size()) return false;
        out.begin = pos_;
        std::size_t i = pos_;
        const std::size_t n = text_.size();
        bool found = false;
#if defined(__SSE2__)
        // Sixteen bytes at a time while none of them ends a line.
        const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
        while (i + 16 <= n) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text_.data() + i));
            const auto m = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr))));
            if (m) {
                i += static_cast<std::size_t>(std::countr_zero(m));
                found = true;
                break;
            }
            i += 16;
        }
#endif
        // Eight bytes at a time while none of them ends a line.
        while (!found && i + 8 <= n) {
            std::uint64_t w;
            std::memcpy(&w, text_.data() + i, 8);
            if (match_Bytes(w, kLf8) | match_Bytes(w, kCr8)) break;
            i += 8;
        }
        while (i < n && text_[i] != '\n' && text_[i] != '\r') ++i;
        out.length = i - pos_;
        if (i == n) {
            out.eol = Eol::None;
            pos_ = n;
        } else if (text_[i] == '\n') {
            out.eol = Eol::Lf;
            pos_ = i + 1;
        } else if (i + 1 < n && text_[i + 1] == '\n') {
            out.eol = Eol::CrLf;
            pos_ = i + 2;
        } else {
            out.eol = Eol::Cr;
            pos_ = i + 1;
        }
        return true;
    }

    [[nodiscard]] std::size_t position() const {
        return pos_;
    }

private:
    std::string_view text_;
    std::size_t pos_;
};

// The line end a file uses: that of its first terminated line; CR LF (the
// IDE's own) for a file without any.
inline Eol detect_Eol(std::string_view text) {
    LineCursor c(text);
    PhysicalLine l;
    while (c.next(l))
        if (l.eol != Eol::None) return l.eol;
    return Eol::CrLf;
}

inline bool ends_WithEol(std::string_view text) {
    return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

// ASCII case-insensitive prefix test (VB keywords).
inline bool starts_WithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char a = s[i], b = prefix[i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a + 32);
        if (b >= 'A' && b <= 'Z') b = static_cast<char>(b + 32);
        if (a != b) return false;
    }
    return true;
}

inline bool equals_NoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && starts_WithNoCase(a, b);
}

inline std::string_view trim_Spaces(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace QJ_Language_AddIn::vb6
