#pragma once
// The indexes behind Database: sets of array positions that know their
// smallest member (the "first match"), positions by (row, column) in dense
// rows or the shared hash map, and an interner that turns names into small
// numbers so that composite keys (text, language) pack into one 64-bit word.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qj/HashTable.h"

namespace QJ_Language::detail {

using qj::FlatMap;

inline std::uint64_t pair_Key(std::uint32_t a, std::uint32_t b) {
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

// The positions holding one key. Most keys have one position, kept inline;
// the rest live in a pooled, sorted list.
struct PosSet {
    std::int32_t first = -1;  // smallest position, -1 when empty
    std::int32_t more = -1;   // list in PosPool, -1 when none
};

class PosPool {
public:
    void insert(PosSet& s, std::int32_t pos) {
        if (s.first < 0) {
            s.first = pos;
            return;
        }
        if (pos < s.first) std::swap(pos, s.first);
        if (s.more < 0) s.more = allocate();
        auto& list = lists_[static_cast<std::size_t>(s.more)];
        list.insert(std::upper_bound(list.begin(), list.end(), pos), pos);
    }

    // False when pos is not in the set.
    bool erase(PosSet& s, std::int32_t pos) {
        if (s.first < 0) return false;
        if (s.first == pos) {
            if (s.more < 0) {
                s.first = -1;
                return true;
            }
            auto& list = lists_[static_cast<std::size_t>(s.more)];
            s.first = list.front();
            list.erase(list.begin());
            if (list.empty()) release(s);
            return true;
        }
        if (s.more < 0) return false;
        auto& list = lists_[static_cast<std::size_t>(s.more)];
        const auto it = std::lower_bound(list.begin(), list.end(), pos);
        if (it == list.end() || *it != pos) return false;
        list.erase(it);
        if (list.empty()) release(s);
        return true;
    }

    void clear() {
        lists_.clear();
        free_.clear();
    }

private:
    std::int32_t allocate() {
        if (!free_.empty()) {
            const std::int32_t i = free_.back();
            free_.pop_back();
            return i;
        }
        lists_.emplace_back();
        return static_cast<std::int32_t>(lists_.size() - 1);
    }
    void release(PosSet& s) {
        lists_[static_cast<std::size_t>(s.more)].shrink_to_fit();
        free_.push_back(s.more);
        s.more = -1;
    }

    std::vector<std::vector<std::int32_t>> lists_;
    std::vector<std::int32_t> free_;
};

// Positions by (row, column): the row a small number (a language), the
// column a 32-bit number (an index number or a name number). Columns that are
// small for their row's size live in a dense array per row, which keeps
// ordered work (loading, filling one language after another) sequential in
// memory; the rest live in a hash map. A key's positions may sit in both parts
// (its column can become dense later), so its first position is the smaller.
class PositionTable {
public:
    static constexpr std::uint32_t kDenseRows = 64;

    [[nodiscard]] std::int32_t first(std::uint32_t row, std::uint32_t column) const {
        std::int32_t found = -1;
        if (row < dense_.size() && column < dense_[row].size()) found = dense_[row][column].first;
        if (sparse_.size() != 0) {
            if (const PosSet* s = sparse_.find(pair_Key(column, row));
                s && s->first >= 0 && (found < 0 || s->first < found))
                found = s->first;
        }
        return found;
    }

    void insert(PosPool& pool, std::uint32_t row, std::uint32_t column, std::int32_t pos) {
        if (row < kDenseRows) {
            if (row >= dense_.size()) {
                dense_.resize(row + 1);
                inserted_.resize(row + 1, 0);
            }
            auto& cells = dense_[row];
            // The dense part of a row stays within a few times the positions
            // it was given, so scattered numbers cannot blow it up.
            const std::size_t bound = 4 * ++inserted_[row] + 1024;
            if (column >= cells.size() && column < bound)
                cells.resize(std::min(bound, std::max<std::size_t>(column + 1, cells.size() * 2)));
            if (column < cells.size()) {
                pool.insert(cells[column], pos);
                return;
            }
        }
        pool.insert(sparse_.get(pair_Key(column, row)), pos);
    }

    void erase(PosPool& pool, std::uint32_t row, std::uint32_t column, std::int32_t pos) {
        if (row < dense_.size() && column < dense_[row].size() && pool.erase(dense_[row][column], pos))
            return;
        if (PosSet* s = sparse_.find(pair_Key(column, row))) pool.erase(*s, pos);
    }

    void clear() {
        dense_.clear();
        inserted_.clear();
        sparse_.clear();
    }

private:
    std::vector<std::vector<PosSet>> dense_;
    std::vector<std::size_t> inserted_;
    FlatMap<PosSet> sparse_;
};

// Names to dense numbers (0, 1, 2, ... in order of first sight), the texts
// side by side in one buffer: names met in order are compared in order,
// which keeps big loads cache-friendly.
class Interner {
public:
    static constexpr std::uint32_t kNone = qj::IdIndex::kNone;

    [[nodiscard]] std::uint32_t find(std::string_view s) const {
        if (starts_.size() <= 1) return kNone;
        return index_.find(hash_Of(s), [&](std::uint32_t id) { return text(id) == s; });
    }

    std::uint32_t intern(std::string_view s) {
        const auto id = static_cast<std::uint32_t>(count());
        const std::uint32_t found = index_.insert(
            hash_Of(s), id, [&](std::uint32_t other) { return text(other) == s; }, rehash());
        if (found != id) return found;
        texts_.append(s);
        starts_.push_back(texts_.size());
        return id;
    }

    [[nodiscard]] std::string_view text(std::uint32_t id) const {
        return std::string_view(texts_).substr(starts_[id], starts_[id + 1] - starts_[id]);
    }
    [[nodiscard]] std::size_t count() const { return starts_.size() - 1; }

    void reserve(std::size_t n) {
        index_.reserve(n, rehash());
        starts_.reserve(n + 1);
    }

private:
    // Eight bytes a step: a large load hashes every name of the file.
    static std::uint64_t hash_Of(std::string_view s) { return qj::TextHash{}(s); }
    struct Rehash {
        const Interner* self;
        std::uint64_t operator()(std::uint32_t id) const { return hash_Of(self->text(id)); }
    };
    [[nodiscard]] Rehash rehash() const { return Rehash{this}; }

    qj::IdIndex index_;
    std::string texts_;
    std::vector<std::size_t> starts_{0};  // text i is [starts_[i], starts_[i + 1])
};

}  // namespace QJ_Language::detail
