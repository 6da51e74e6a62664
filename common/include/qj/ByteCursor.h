#pragma once
// Bounded little-endian reading over a byte buffer. Every read compares the
// size it needs with the bytes that remain (never `pos + n > size`), so no
// length or count taken from a file can read past its end. A failed read
// leaves the position where it was.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace qj {

class ByteCursor {
public:
    // `pos` may lie past the end (an offset taken from another file): every
    // read then fails.
    explicit ByteCursor(std::string_view bytes, std::uint64_t pos = 0) : bytes_(bytes), pos_(pos) {}

    [[nodiscard]] std::uint64_t pos() const { return pos_; }
    [[nodiscard]] std::uint64_t size() const { return bytes_.size(); }
    [[nodiscard]] std::uint64_t remaining() const { return pos_ >= bytes_.size() ? 0 : bytes_.size() - pos_; }
    [[nodiscard]] bool at_End() const { return remaining() == 0; }

    bool u8(std::uint32_t& v) { return read_Le(v, 1); }
    bool u16(std::uint32_t& v) { return read_Le(v, 2); }
    bool u32(std::uint32_t& v) { return read_Le(v, 4); }
    bool u16(std::uint16_t& v) {
        std::uint32_t w;
        if (!read_Le(w, 2)) return false;
        v = static_cast<std::uint16_t>(w);
        return true;
    }
    bool i32(std::int32_t& v) {
        std::uint32_t w;
        if (!read_Le(w, 4)) return false;
        v = static_cast<std::int32_t>(w);
        return true;
    }
    bool u64(std::uint64_t& v) {
        std::uint32_t lo, hi;
        if (remaining() < 8) return false;
        read_Le(lo, 4);
        read_Le(hi, 4);
        v = lo | (std::uint64_t{hi} << 32);
        return true;
    }
    bool f64(double& v) {
        std::uint64_t bits;
        if (!u64(bits)) return false;
        v = std::bit_cast<double>(bits);
        return true;
    }
    // The next n bytes, as a view into the buffer.
    bool take(std::uint64_t n, std::string_view& out) {
        if (n > remaining()) return false;
        out = bytes_.substr(static_cast<std::size_t>(pos_), static_cast<std::size_t>(n));
        pos_ += n;
        return true;
    }
    // A pointer to the next n bytes (for callers that decode them themselves).
    bool take(std::uint64_t n, const char*& out) {
        if (n > remaining()) return false;
        out = bytes_.data() + pos_;
        pos_ += n;
        return true;
    }
    bool skip(std::uint64_t n) {
        if (n > remaining()) return false;
        pos_ += n;
        return true;
    }

    static std::uint32_t le16(const char* p) {
        const auto* u = reinterpret_cast<const unsigned char*>(p);
        return static_cast<std::uint32_t>(u[0] | (u[1] << 8));
    }
    static std::uint32_t le32(const char* p) {
        const auto* u = reinterpret_cast<const unsigned char*>(p);
        return u[0] | (u[1] << 8) | (u[2] << 16) | (static_cast<std::uint32_t>(u[3]) << 24);
    }

private:
    bool read_Le(std::uint32_t& v, unsigned n) {
        if (n > remaining()) return false;
        const auto* u = reinterpret_cast<const unsigned char*>(bytes_.data() + pos_);
        std::uint32_t w = 0;
        for (unsigned i = n; i-- > 0;) w = (w << 8) | u[i];
        v = w;
        pos_ += n;
        return true;
    }

    std::string_view bytes_;
    std::uint64_t pos_;
};

}  // namespace qj
