#pragma once
// The runtime translator's lookup tables: texts by (language, number), names
// and dotted name prefixes by their running hash, and the store of the texts
// that can answer. All hashes are keyed per process (qj/HashTable.h).
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "QJ_Language/Codepage.h"
#include "qj/HashTable.h"

namespace QJ_Language::runtime {

// A name or name prefix inside the held database, with its running hash
// (qj::hash_Extend state): the hash of every dotted prefix of a name falls
// out of one pass over it.
struct HashedName {
    std::string_view text;
    std::uint64_t hash;
};
struct HashedNameHash {
    std::size_t operator()(const HashedName& k) const noexcept {
        return static_cast<std::size_t>(qj::hash_End(k.hash));
    }
};
struct HashedNameEqual {
    bool operator()(const HashedName& a, const HashedName& b) const noexcept {
        return a.hash == b.hash && a.text == b.text;
    }
};
inline HashedName hashed(std::string_view s) {
    return HashedName{s, qj::hash_Extend(qj::hash_Begin(), s)};
}

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept {
        return static_cast<std::size_t>(qj::hash_Bytes(s));
    }
};

// (language, iniID) -> the first such translation's text.
class TranslationTable {
public:
    void build(std::size_t expected) {
        map_.clear();
        map_.reserve(expected);
    }
    // False when the key is there already: the first one stays.
    bool insert_First(std::uint32_t language, std::int32_t iniID, std::uint32_t text) {
        bool added = false;
        std::uint32_t& slot = map_.get(make_Key(language, iniID), &added);
        if (added) slot = text;
        return added;
    }
    [[nodiscard]] std::optional<std::uint32_t> find(std::uint32_t language,
                                                    std::int32_t iniID) const noexcept {
        if (const std::uint32_t* t = map_.find(make_Key(language, iniID))) return *t;
        return std::nullopt;
    }
    void clear() { map_.clear(); }

private:
    // No language gets the id 0xFFFFFFFF, so the map's empty key never occurs.
    static std::uint64_t make_Key(std::uint32_t language, std::int32_t iniID) noexcept {
        return (std::uint64_t{language} << 32) | static_cast<std::uint32_t>(iniID);
    }
    qj::FlatMap<std::uint32_t> map_;
};

// The texts that can answer (the first per language and number), one after
// the other, each behind its 4-byte length; a text is known by its offset.
// Keeps the lookup tables small and the texts in file order.
class TextStore {
public:
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    void reserve(std::size_t bytes) { bytes_.reserve(bytes); }
    [[nodiscard]] std::uint32_t next_Offset() const { return static_cast<std::uint32_t>(bytes_.size()); }
    std::uint32_t add(const std::string& text) {
        if (bytes_.size() + 4 + text.size() >= kNone)
            throw std::length_error("too much text for the lookup tables");
        const auto at = static_cast<std::uint32_t>(bytes_.size());
        const auto size = static_cast<std::uint32_t>(text.size());
        bytes_.append(reinterpret_cast<const char*>(&size), 4).append(text);
        return at;
    }
    // The text converted from the code page straight into the store.
    std::uint32_t add_Decoded(const Codepage& cp, std::string_view in) {
        const std::size_t at = bytes_.size();
        bytes_.append(4, '\0');
        cp.decode_Append(in, bytes_);
        if (bytes_.size() >= kNone) {
            bytes_.resize(at);
            throw std::length_error("too much text for the lookup tables");
        }
        const auto size = static_cast<std::uint32_t>(bytes_.size() - at - 4);
        std::memcpy(bytes_.data() + at, &size, 4);
        return static_cast<std::uint32_t>(at);
    }
    [[nodiscard]] std::string get(std::uint32_t at) const {
        if (at == kNone) return {};
        std::uint32_t size;
        std::memcpy(&size, bytes_.data() + at, 4);
        return std::string(bytes_.data() + at + 4, size);
    }
    void clear() { bytes_ = {}; }

private:
    std::string bytes_;
};

}  // namespace QJ_Language::runtime
