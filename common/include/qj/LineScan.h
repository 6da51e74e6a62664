#pragma once
// Line-end and blank scans over 8-bit text, sixteen bytes at a time with
// SSE2 and eight at a time elsewhere. Text files here end lines with CR LF,
// LF or a lone CR; each scan is exact (no false matches).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qj {

// The high bit of every byte of `w` that equals the byte in each lane of
// `lanes`.
inline std::uint64_t match_Bytes(std::uint64_t w, std::uint64_t lanes) {
    const std::uint64_t x = w ^ lanes;
    const std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
    return ~(((x & low7) + low7) | x | low7);
}
inline constexpr std::uint64_t kLf8 = 0x0A0A0A0A0A0A0A0AULL;
inline constexpr std::uint64_t kCr8 = 0x0D0D0D0D0D0D0D0DULL;
inline constexpr std::uint64_t kSpace8 = 0x2020202020202020ULL;
inline constexpr std::uint64_t kTab8 = 0x0909090909090909ULL;
inline constexpr std::uint64_t kHigh8 = 0x8080808080808080ULL;

// Index of the first CR or LF at or after `i`, or text.size().
inline std::size_t find_LineEnd(std::string_view text, std::size_t i) {
    const std::size_t n = text.size();
    const char* p = text.data();
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    while (i + 16 <= n) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const auto m = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr))));
        if (m) return i + static_cast<std::size_t>(std::countr_zero(m));
        i += 16;
    }
#endif
    while (i + 8 <= n) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        if (const std::uint64_t m = match_Bytes(w, kLf8) | match_Bytes(w, kCr8); m != 0) {
            if constexpr (std::endian::native == std::endian::little)
                return i + static_cast<std::size_t>(std::countr_zero(m)) / 8;
            else
                break;
        }
        i += 8;
    }
    while (i < n && p[i] != '\n' && p[i] != '\r') ++i;
    return i;
}

// Length of the line end at `i` (2 for CR LF, 1 for LF or CR, 0 at the end).
inline std::size_t line_EndSize(std::string_view text, std::size_t i) {
    if (i >= text.size()) return 0;
    return (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
}

// Number of LF bytes (to size line tables before filling them).
inline std::size_t count_Lf(std::string_view text) {
    std::size_t n = 0, i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, text.data() + i, 8);
        // One high bit per matching byte: sum them with a multiply.
        n += static_cast<std::size_t>(((match_Bytes(w, kLf8) >> 7) * 0x0101010101010101ULL) >> 56);
    }
    for (; i < text.size(); ++i) n += text[i] == '\n';
    return n;
}

// Index of the first byte in [i, stop) that is neither a space nor a tab, or stop.
inline std::size_t skip_SpacesAndTabs(std::string_view text, std::size_t i, std::size_t stop) {
    if (stop > text.size()) stop = text.size();
    if constexpr (std::endian::native == std::endian::little) {
        while (i + 8 <= stop) {
            std::uint64_t w;
            std::memcpy(&w, text.data() + i, 8);
            const std::uint64_t other = ~(match_Bytes(w, kSpace8) | match_Bytes(w, kTab8)) & kHigh8;
            if (other) return i + static_cast<std::size_t>(std::countr_zero(other)) / 8;
            i += 8;
        }
    }
    while (i < stop && (text[i] == ' ' || text[i] == '\t')) ++i;
    return i;
}

}  // namespace qj
