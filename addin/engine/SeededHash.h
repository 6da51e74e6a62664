#pragma once
// A string hash seeded once per process, for the engine's tables over names
// and numbers that project files choose: no file can be built in advance to
// make their lookups collide.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace QJ_Language_AddIn {

[[nodiscard]] std::uint64_t process_HashSeed();

struct SeededHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept {
        std::uint64_t h = process_HashSeed() ^ (s.size() * 0x9E3779B97F4A7C15ULL);
        std::size_t i = 0;
        for (; i + 8 <= s.size(); i += 8) {
            std::uint64_t chunk;
            std::memcpy(&chunk, s.data() + i, 8);
            h = mix(h ^ chunk);
        }
        std::uint64_t tail = 0;
        if (i < s.size()) std::memcpy(&tail, s.data() + i, s.size() - i);
        return static_cast<std::size_t>(mix(h ^ tail));
    }
    std::size_t operator()(const std::string& s) const noexcept { return (*this)(std::string_view(s)); }

private:
    static std::uint64_t mix(std::uint64_t h) noexcept {
        h *= 0xBF58476D1CE4E5B9ULL;
        h ^= h >> 31;
        h *= 0x94D049BB133111EBULL;
        return h ^ (h >> 29);
    }
};

// Equality to go with it, so that string_view looks up std::string keys.
struct SameText {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept { return a == b; }
};

}  // namespace QJ_Language_AddIn
