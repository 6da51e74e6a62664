/*
 * LinearView answers every lookup by scanning one array of a ConfigurationFile from its start,
 * returning the position of the first match or -1, so with duplicate keys the earliest entry
 * always wins. LinearStore adds writes through a second, non-const pointer to the same record, so
 * a view lookup sees each write at once. Positions found by the view are the ones renumber_Index,
 * assign_Translation and append_TranslationLike expect.
 */
#pragma once
// The store of DatabaseCore.h over a plain record: every lookup scans in
// array order, exactly as the operations' results are defined. Admin uses it
// for the records its callers pass in.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "QJ_Language/Records.h"
#include "database/DatabaseCore.h"

namespace QJ_Language::detail {

// Holds only a pointer to the record it was built from: that record must outlive the view.
class LinearView {
public:
    explicit LinearView(const ConfigurationFile& db) : db_(&db) {}
    [[nodiscard]] const ConfigurationFile& rec() const { return *db_; }

    [[nodiscard]] std::int32_t first_IndexNamed(std::string_view name) const {
        return first(db_->indexes, [&](const indexes& e) { return e.Name == name; });
    }
    [[nodiscard]] std::int32_t first_IndexNumbered(std::int32_t id) const {
        return first(db_->indexes, [&](const indexes& e) { return e.iniID == id; });
    }
    [[nodiscard]] std::int32_t first_AvailableIndex() const { return next(db_->indexes); }

    [[nodiscard]] std::int32_t first_LanguageNamed(std::string_view name) const {
        return first(db_->Languages, [&](const Languages& e) { return e.Name == name; });
    }
    [[nodiscard]] std::int32_t first_LanguageNumbered(std::int32_t id) const {
        return first(db_->Languages, [&](const Languages& e) { return e.iniID == id; });
    }
    [[nodiscard]] std::int32_t first_AvailableLanguage() const { return next(db_->Languages); }

    // Two entries with the same object number and language name resolve to the lower position.
    [[nodiscard]] std::int32_t first_TranslationOf(std::int32_t object, std::string_view language) const {
        return first(db_->Translations, [&](const Translations& t) {
            return t.Object.iniID == object && t.Language.Name == language;
        });
    }
    [[nodiscard]] std::int32_t first_TranslationNamed(std::string_view object,
                                                      std::string_view language) const {
        return first(db_->Translations, [&](const Translations& t) {
            return t.Language.Name == language && t.Object.Name == object;
        });
    }

private:
    template <class V, class P>
    static std::int32_t first(const V& v, P pred) {
        const auto it = std::find_if(v.begin(), v.end(), pred);
        // A match at the third entry returns 2; no match returns -1.
        return it == v.end() ? -1 : static_cast<std::int32_t>(it - v.begin());
    }
    template <class V>
    static std::int32_t next(const V& v) {
        // Starts at 0, so an entry numbered below 1 never lowers the result; an empty array passes
        // 0 with false.
        std::int32_t largest = 0;
        for (const auto& e : v) largest = std::max(largest, e.iniID);
        return next_Number(!v.empty(), largest);
    }

    const ConfigurationFile* db_;
};

class LinearStore : public LinearView {
public:
    explicit LinearStore(ConfigurationFile& db) : LinearView(db), mut_(&db) {}

    void append_Index(indexes e) { mut_->indexes.push_back(std::move(e)); }
    // pos must be a current position, such as one from first_IndexNumbered: the index is not
    // range-checked.
    void renumber_Index(std::int32_t pos, std::int32_t id) {
        mut_->indexes[static_cast<std::size_t>(pos)].iniID = id;
    }
    void append_Language(Languages e) { mut_->Languages.push_back(std::move(e)); }
    void append_Translation(Translations t) { mut_->Translations.push_back(std::move(t)); }
    void assign_Translation(std::int32_t pos, Translations t) {
        mut_->Translations[static_cast<std::size_t>(pos)] = std::move(t);
    }

    void append_TranslationLike(std::int32_t pos, Languages language, std::string value) {
        // Copied rather than referenced, since the push_back below may reallocate the array and
        // leave a reference into it dangling.
        Translations t = mut_->Translations[static_cast<std::size_t>(pos)];
        t.Language = std::move(language);
        t.value = std::move(value);
        mut_->Translations.push_back(std::move(t));
    }

private:
    ConfigurationFile* mut_;
};

}  // namespace QJ_Language::detail
