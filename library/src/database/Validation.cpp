// Validation of a language database: drops unnumbered and duplicate index
// entries, unnumbered and duplicate translations (the first one stays). One
// pass per array; duplicates are found in O(1) per entry.
//
// Texts are kept as they are, double quotes included: a source literal is
// stored as its value (enclosing quotes removed, doubled quotes made single),
// so a quote in a text is one the application shows or a translator typed.
// A file saved by an earlier version holds no quotes: it loads and saves unchanged.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "QJ_Language/Database.h"
#include "database/PositionIndex.h"

namespace QJ_Language {
namespace {

// Keys (row, column) seen so far. Like the position tables of Database:
// small columns in a bitmap per row (index numbers are mostly 1..n, so this
// stays in cache), the rest hashed; a key is seen when either part has it.
class SeenSet {
public:
    // True when the key is new.
    bool add(std::uint32_t row, std::uint32_t column) {
        if (row < 64) {
            if (row >= dense_.size()) {
                dense_.resize(row + 1);
                added_.resize(row + 1, 0);
            }
            auto& bits = dense_[row];
            const std::size_t bound = 4 * ++added_[row] + 1024;
            if (column >= bits.size() && column < bound)
                bits.resize(std::min(bound, std::max<std::size_t>(column + 1, bits.size() * 2)), 0);
            if (column < bits.size()) {
                if (bits[column]) return false;
                if (sparse_.size() != 0 && sparse_.find(detail::pair_Key(column, row))) return false;
                bits[column] = 1;
                return true;
            }
        }
        bool fresh = false;
        sparse_.get(detail::pair_Key(column, row), &fresh);
        return fresh;
    }

private:
    std::vector<std::vector<std::uint8_t>> dense_;
    std::vector<std::size_t> added_;
    detail::FlatMap<std::uint8_t> sparse_;
};

template <class V>
void keep_Marked(V& v, const std::vector<std::uint8_t>& keep) {
    std::size_t w = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!keep[i]) continue;
        if (w != i) v[w] = std::move(v[i]);
        ++w;
    }
    v.resize(w);
}

}  // namespace

ConfigurationFile validate_ConfigurationFile(ConfigurationFile db, ValidationReport* report) {
    ValidationReport r;

    // indexes: unnumbered, then numbers already kept.
    std::vector<std::uint8_t> keep_index(db.indexes.size(), 0);
    std::size_t kept_indexes = 0;
    {
        SeenSet seen;
        for (std::size_t i = 0; i < db.indexes.size(); ++i) {
            const std::int32_t id = db.indexes[i].iniID;
            if (id < 1) {
                ++r.unnumbered_indexes;
                continue;
            }
            if (!seen.add(0, static_cast<std::uint32_t>(id))) {
                ++r.duplicate_indexes;
                continue;
            }
            keep_index[i] = 1;
            ++kept_indexes;
        }
    }

    // Translations: unnumbered, then (Object.iniID, Language.Name) already kept.
    std::vector<std::uint8_t> keep_translation(db.Translations.size(), 0);
    std::size_t numbered_translations = 0;
    {
        detail::Interner languages;
        std::string_view last_name;
        std::uint32_t last_id = 0;
        bool have_last = false;
        SeenSet seen;
        for (std::size_t i = 0; i < db.Translations.size(); ++i) {
            const Translations& t = db.Translations[i];
            if (t.Object.iniID < 1) {
                ++r.unnumbered_translations;
                continue;
            }
            ++numbered_translations;
            if (t.value.find('"') != std::string::npos) ++r.values_with_quotes;
            const std::string_view name = t.Language.Name;
            if (!have_last || name != last_name) {
                last_id = languages.intern(name);
                last_name = name;
                have_last = true;
            }
            if (!seen.add(last_id, static_cast<std::uint32_t>(t.Object.iniID))) {
                ++r.duplicate_translations;
                continue;
            }
            keep_translation[i] = 1;
        }
    }

    // Validation does not apply to an undimensioned array, nor shrinks one to
    // nothing: the input comes back unchanged.
    r.applied =
        !db.indexes.empty() && !db.Translations.empty() && kept_indexes > 0 && numbered_translations > 0;
    if (r.applied) {
        // A database that was valid (every save after the first) is walked only once.
        if (kept_indexes < db.indexes.size()) keep_Marked(db.indexes, keep_index);
        if (r.unnumbered_translations + r.duplicate_translations > 0)
            keep_Marked(db.Translations, keep_translation);
    }
    if (report) *report = r;
    return db;
}

}  // namespace QJ_Language
