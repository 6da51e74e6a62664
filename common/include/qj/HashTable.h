#pragma once
// The hash function and the open-addressing tables for keys that a file
// chooses (numbers, names). Every hash is keyed with a seed drawn once per
// process, so no file can be built to make its keys collide.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace qj {

// A random 64-bit value fixed for the life of the process.
std::uint64_t process_Seed() noexcept;

// A bijective finalizer over the seeded key: equal keys hash equal, and
// without the seed no set of keys can be chosen to share low bits.
inline std::uint64_t hash_Key(std::uint64_t key) noexcept {
    static const std::uint64_t seed = process_Seed();
    std::uint64_t z = key ^ seed;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Incremental hashing of byte strings: start with hash_Begin(), feed pieces
// with hash_Extend (a name and its dotted prefixes share one pass), and take
// hash_End() for a table index. The start value comes from the seed.
inline std::uint64_t hash_Begin() noexcept {
    static const std::uint64_t basis = process_Seed() | 1;
    return basis;
}
inline std::uint64_t hash_Extend(std::uint64_t h, std::string_view s) noexcept {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}
inline std::uint64_t hash_End(std::uint64_t h) noexcept {
    return hash_Key(h);
}
inline std::uint64_t hash_Bytes(std::string_view s) noexcept {
    return hash_End(hash_Extend(hash_Begin(), s));
}

// Hash and equality for standard unordered containers over text keys
// (std::string looked up by string_view): eight bytes a step, seeded.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept {
        static const std::uint64_t seed = process_Seed();
        std::uint64_t h = seed ^ (s.size() * 0x9E3779B97F4A7C15ull);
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

private:
    static std::uint64_t mix(std::uint64_t h) noexcept {
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
        h *= 0x94D049BB133111EBull;
        return h ^ (h >> 29);
    }
};
struct SameText {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept { return a == b; }
};

// Open addressing with linear probing from 64-bit keys to values,
// power-of-two capacity, at most three quarters full, no erasure (callers
// keep a key with an empty value instead). kEmpty is not a usable key.
template <class V>
class FlatMap {
public:
    static constexpr std::uint64_t kEmpty = ~0ull;

    [[nodiscard]] const V* find(std::uint64_t key) const {
        if (size_ == 0) return nullptr;
        for (std::size_t i = hash_Key(key) & mask_;; i = (i + 1) & mask_) {
            if (slots_[i].key == key) return &slots_[i].value;
            if (slots_[i].key == kEmpty) return nullptr;
        }
    }
    [[nodiscard]] V* find(std::uint64_t key) {
        return const_cast<V*>(static_cast<const FlatMap*>(this)->find(key));
    }

    // The value for key, default-constructed when new (inserted says which).
    V& get(std::uint64_t key, bool* inserted = nullptr) {
        if ((size_ + 1) * 4 > slots_.size() * 3) grow(slots_.empty() ? 16 : slots_.size() * 2);
        std::size_t i = hash_Key(key) & mask_;
        while (slots_[i].key != key && slots_[i].key != kEmpty) i = (i + 1) & mask_;
        const bool fresh = slots_[i].key == kEmpty;
        if (fresh) {
            slots_[i].key = key;
            slots_[i].value = V{};
            ++size_;
        }
        if (inserted) *inserted = fresh;
        return slots_[i].value;
    }

    void reserve(std::size_t n) {
        std::size_t cap = 16;
        while (cap * 3 < n * 4 + 4) cap *= 2;
        if (cap > slots_.size()) grow(cap);
    }

    void clear() {
        slots_.clear();
        slots_.shrink_to_fit();
        size_ = 0;
        mask_ = 0;
    }

    [[nodiscard]] std::size_t size() const { return size_; }

private:
    // Key and value side by side: one cache line per probe.
    struct Slot {
        std::uint64_t key = kEmpty;
        V value{};
    };

    void grow(std::size_t capacity) {
        std::vector<Slot> grown(capacity);  // not "slots": a macro of Qt's
        const std::size_t mask = capacity - 1;
        for (Slot& old : slots_) {
            if (old.key == kEmpty) continue;
            std::size_t i = hash_Key(old.key) & mask;
            while (grown[i].key != kEmpty) i = (i + 1) & mask;
            grown[i].key = old.key;
            grown[i].value = std::move(old.value);
        }
        slots_ = std::move(grown);
        mask_ = mask;
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
    std::size_t mask_ = 0;
};

// An index of items kept elsewhere (names in a buffer, lines of a file),
// known by number: each slot holds an item's number and 32 bits of its hash.
// The caller hashes (with hash_Bytes or its own seeded rule) and says when
// two items are the same, so keys can be compared as the format wants (letter
// case folded, say). At most half full.
class IdIndex {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    // The first item accepted by same(id), or kNone.
    template <class Same>
    [[nodiscard]] std::uint32_t find(std::uint64_t hash, Same same) const {
        if (slots_.empty()) return kNone;
        for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (s.id == kNone) return kNone;
            if (s.tag == tag_Of(hash) && same(s.id)) return s.id;
        }
    }

    // Adds id unless same() accepts an item already there; answers the item
    // that is now found under this key (the older one when there was one).
    // hash_Of(id) rehashes items when the index grows.
    template <class Same, class HashOf>
    std::uint32_t insert(std::uint64_t hash, std::uint32_t id, Same same, HashOf hash_Of) {
        if ((count_ + 1) * 2 > slots_.size()) grow(slots_.empty() ? 64 : slots_.size() * 2, hash_Of);
        std::size_t i = hash & mask_;
        for (;; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (s.id == kNone) break;
            if (s.tag == tag_Of(hash) && same(s.id)) return s.id;
        }
        slots_[i] = Slot{tag_Of(hash), id};
        ++count_;
        return id;
    }

    template <class HashOf>
    void reserve(std::size_t n, HashOf hash_Of) {
        std::size_t cap = 64;
        while (cap < n * 2 + 2) cap *= 2;
        if (cap > slots_.size()) grow(cap, hash_Of);
    }

    void clear() {
        slots_.clear();
        slots_.shrink_to_fit();
        count_ = 0;
        mask_ = 0;
    }
    [[nodiscard]] std::size_t size() const { return count_; }

private:
    // Eight bytes a slot, so the index of a large file stays cache-sized.
    struct Slot {
        std::uint32_t tag = 0;
        std::uint32_t id = kNone;
    };
    static std::uint32_t tag_Of(std::uint64_t h) { return static_cast<std::uint32_t>(h >> 32); }

    template <class HashOf>
    void grow(std::size_t capacity, HashOf hash_Of) {
        std::vector<Slot> grown(capacity);
        const std::size_t mask = capacity - 1;
        for (const Slot& old : slots_) {
            if (old.id == kNone) continue;
            std::size_t i = static_cast<std::size_t>(hash_Of(old.id)) & mask;
            while (grown[i].id != kNone) i = (i + 1) & mask;
            grown[i] = old;
        }
        slots_ = std::move(grown);
        mask_ = mask;
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
    std::size_t mask_ = 0;
};

}  // namespace qj
