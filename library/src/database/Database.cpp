#include "QJ_Language/Database.h"

#include <algorithm>
#include <utility>

#include "database/DatabaseCore.h"
#include "database/PositionIndex.h"

namespace QJ_Language {

using detail::FlatMap;
using detail::Interner;
using detail::pair_Key;
using detail::PositionTable;

// The record plus tables that answer every first-match lookup. Names are
// numbered (parameter names and language names apart, so that languages get
// small numbers); keys of two parts, such as (Object.iniID, Language.Name),
// become (row, column) cells of a PositionTable. Entry names and language
// entries never change once appended, so by-name tables keep only the first
// position; index numbers (set_Index renumbers) and translations (append_Info
// and update_Slot rewrite them) keep every position.
class Database::Impl {
public:
    ConfigurationFile db;

    Impl() = default;
    // The tables are built at the first use that needs them.
    explicit Impl(ConfigurationFile record) : db(std::move(record)) {}

    // Whether the tables answer for the record as it stands.
    bool built = false;
    void ensure() {
        if (!built) rebuild();
    }

    void rebuild() {
        built = true;
        names_ = Interner();
        languages_ = Interner();
        object_cache_ = NameCache();
        language_cache_ = NameCache();
        index_by_name_.clear();
        index_by_id_.clear();
        index_heap_.clear();
        language_by_name_.clear();
        language_by_id_.clear();
        language_largest_ = 0;
        translation_by_object_.clear();
        translation_by_name_.clear();
        translation_object_id_.clear();
        translation_language_id_.clear();
        pool_.clear();

        names_.reserve(db.indexes.size() + 16);
        translation_object_id_.reserve(db.Translations.size());
        translation_language_id_.reserve(db.Translations.size());
        for (std::size_t i = 0; i < db.indexes.size(); ++i) add_index(static_cast<std::int32_t>(i));
        for (std::size_t i = 0; i < db.Languages.size(); ++i) add_language(static_cast<std::int32_t>(i));
        for (std::size_t i = 0; i < db.Translations.size(); ++i)
            add_translation(static_cast<std::int32_t>(i));
    }

    void reserve(std::size_t more) {
        db.indexes.reserve(db.indexes.size() + more);
        db.Translations.reserve(db.Translations.size() + more);
        translation_object_id_.reserve(db.Translations.size() + more);
        translation_language_id_.reserve(db.Translations.size() + more);
    }

    // --- store interface (DatabaseCore.h) -------------------------------
    [[nodiscard]] const ConfigurationFile& rec() const { return db; }

    [[nodiscard]] std::int32_t first_IndexNamed(std::string_view name) const {
        const std::uint32_t id = find_name(names_, name, object_cache_);
        return id < index_by_name_.size() ? index_by_name_[id] : -1;
    }
    [[nodiscard]] std::int32_t first_IndexNumbered(std::int32_t iniID) const {
        return index_by_id_.first(0, static_cast<std::uint32_t>(iniID));
    }
    [[nodiscard]] std::int32_t first_AvailableIndex() const {
        // Numbers no entry carries any more leave the top of the heap here.
        while (!index_heap_.empty() &&
               index_by_id_.first(0, static_cast<std::uint32_t>(index_heap_.front())) < 0) {
            std::pop_heap(index_heap_.begin(), index_heap_.end());
            index_heap_.pop_back();
        }
        return detail::next_Number(!index_heap_.empty(), index_heap_.empty() ? 0 : index_heap_.front());
    }
    [[nodiscard]] std::int32_t first_LanguageNamed(std::string_view name) const {
        const std::uint32_t id = find_name(languages_, name, language_cache_);
        return id < language_by_name_.size() ? language_by_name_[id] : -1;
    }
    [[nodiscard]] std::int32_t first_LanguageNumbered(std::int32_t iniID) const {
        const std::int32_t* p = language_by_id_.find(static_cast<std::uint32_t>(iniID));
        return p ? *p : -1;
    }
    [[nodiscard]] std::int32_t first_AvailableLanguage() const {
        return detail::next_Number(!db.Languages.empty(), language_largest_);
    }
    [[nodiscard]] std::int32_t first_TranslationOf(std::int32_t object, std::string_view language) const {
        const std::uint32_t l = find_name(languages_, language, language_cache_);
        if (l == Interner::kNone) return -1;
        return translation_by_object_.first(l, static_cast<std::uint32_t>(object));
    }
    [[nodiscard]] std::int32_t first_TranslationNamed(std::string_view object,
                                                      std::string_view language) const {
        const std::uint32_t o = find_name(names_, object, object_cache_);
        if (o == Interner::kNone) return -1;
        const std::uint32_t l = find_name(languages_, language, language_cache_);
        if (l == Interner::kNone) return -1;
        return translation_by_name_.first(l, o);
    }

    void append_Index(indexes e) {
        db.indexes.push_back(std::move(e));
        add_index(static_cast<std::int32_t>(db.indexes.size() - 1));
    }
    void renumber_Index(std::int32_t pos, std::int32_t iniID) {
        indexes& e = db.indexes[static_cast<std::size_t>(pos)];
        if (e.iniID == iniID) return;
        index_by_id_.erase(pool_, 0, static_cast<std::uint32_t>(e.iniID), pos);
        e.iniID = iniID;
        index_by_id_.insert(pool_, 0, static_cast<std::uint32_t>(iniID), pos);
        note_index_id(iniID);
    }
    void append_Language(Languages e) {
        db.Languages.push_back(std::move(e));
        add_language(static_cast<std::int32_t>(db.Languages.size() - 1));
    }
    void append_Translation(Translations t) {
        db.Translations.push_back(std::move(t));
        add_translation(static_cast<std::int32_t>(db.Translations.size() - 1));
    }
    void assign_Translation(std::int32_t pos, Translations t) {
        Translations& old = db.Translations[static_cast<std::size_t>(pos)];
        const bool same_object = old.Object.Name == t.Object.Name;
        if (old.Object.iniID != t.Object.iniID || !same_object || old.Language.Name != t.Language.Name) {
            const std::uint32_t object_id =
                same_object ? translation_object_id_[static_cast<std::size_t>(pos)] : Interner::kNone;
            remove_translation_keys(pos);
            old = std::move(t);
            add_translation(pos, object_id);
        } else {
            old = std::move(t);
        }
    }
    // A copy of translation c in another language: the number of c's Object
    // name is known already.
    void append_TranslationLike(std::int32_t c, Languages language, std::string value) {
        const auto from = static_cast<std::size_t>(c);
        Translations t;
        t.Language = std::move(language);
        t.Object = db.Translations[from].Object;
        t.modified = db.Translations[from].modified;
        t.value = std::move(value);
        db.Translations.push_back(std::move(t));
        add_translation(static_cast<std::int32_t>(db.Translations.size() - 1), translation_object_id_[from]);
    }

private:
    // One operation looks the same parameter and language names up several
    // times, and runs of translations share their language: one remembered
    // answer per table saves most of the hashing.
    struct NameCache {
        std::string name;
        std::uint32_t id = Interner::kNone;
        bool valid = false;
    };
    static std::uint32_t find_name(const Interner& table, std::string_view name, NameCache& cache) {
        if (cache.valid && cache.name == name) return cache.id;
        // Ordered work (the controls of a form, a language filled text by
        // text) asks for the names just after the last one: try those before
        // hashing, as they sit next to it in memory.
        std::uint32_t id = Interner::kNone;
        if (cache.valid && cache.id != Interner::kNone)
            for (std::uint32_t next = cache.id + 1; next <= cache.id + 2 && next < table.count(); ++next)
                if (table.text(next) == name) {
                    id = next;
                    break;
                }
        cache.id = id != Interner::kNone ? id : table.find(name);
        cache.name.assign(name);
        cache.valid = true;
        return cache.id;
    }
    static std::uint32_t intern_name(Interner& table, std::string_view name, NameCache& cache) {
        if (cache.valid && cache.id != Interner::kNone && cache.name == name) return cache.id;
        cache.id = table.intern(name);  // also corrects a remembered "none"
        cache.name.assign(name);
        cache.valid = true;
        return cache.id;
    }
    static std::int32_t& dense_slot(std::vector<std::int32_t>& v, std::uint32_t id) {
        if (id >= v.size()) v.resize(std::max<std::size_t>(id + 1, v.size() * 2), -1);
        return v[id];
    }

    void add_index(std::int32_t pos) {
        const indexes& e = db.indexes[static_cast<std::size_t>(pos)];
        std::int32_t& first = dense_slot(index_by_name_, intern_name(names_, e.Name, object_cache_));
        if (first < 0) first = pos;  // names never change, so the first stays first
        index_by_id_.insert(pool_, 0, static_cast<std::uint32_t>(e.iniID), pos);
        note_index_id(e.iniID);
    }
    void note_index_id(std::int32_t iniID) {
        if (!index_heap_.empty() && index_heap_.front() == iniID) return;
        index_heap_.push_back(iniID);
        std::push_heap(index_heap_.begin(), index_heap_.end());
    }
    void add_language(std::int32_t pos) {
        const Languages& e = db.Languages[static_cast<std::size_t>(pos)];
        std::int32_t& by_name =
            dense_slot(language_by_name_, intern_name(languages_, e.Name, language_cache_));
        if (by_name < 0) by_name = pos;
        bool fresh = false;
        std::int32_t& by_id = language_by_id_.get(static_cast<std::uint32_t>(e.iniID), &fresh);
        if (fresh) by_id = pos;
        if (pos == 0 || e.iniID > language_largest_) language_largest_ = e.iniID;
    }
    // object_id: the number of the translation's Object name when known.
    void add_translation(std::int32_t pos, std::uint32_t object_id = Interner::kNone) {
        const Translations& t = db.Translations[static_cast<std::size_t>(pos)];
        const std::uint32_t l = intern_name(languages_, t.Language.Name, language_cache_);
        const std::uint32_t o =
            object_id != Interner::kNone ? object_id : intern_name(names_, t.Object.Name, object_cache_);
        const auto at = static_cast<std::size_t>(pos);
        if (at == translation_object_id_.size()) {
            translation_object_id_.push_back(o);
            translation_language_id_.push_back(l);
        } else {
            translation_object_id_[at] = o;
            translation_language_id_[at] = l;
        }
        translation_by_object_.insert(pool_, l, static_cast<std::uint32_t>(t.Object.iniID), pos);
        translation_by_name_.insert(pool_, l, o, pos);
    }
    void remove_translation_keys(std::int32_t pos) {
        const auto at = static_cast<std::size_t>(pos);
        const Translations& t = db.Translations[at];
        const std::uint32_t l = translation_language_id_[at];
        translation_by_object_.erase(pool_, l, static_cast<std::uint32_t>(t.Object.iniID), pos);
        translation_by_name_.erase(pool_, l, translation_object_id_[at], pos);
    }

    Interner names_;      // index names and Object names
    Interner languages_;  // language names
    mutable NameCache object_cache_;
    mutable NameCache language_cache_;
    std::vector<std::int32_t> index_by_name_;  // name number -> first position
    PositionTable index_by_id_;                // (0, iniID) -> positions
    // Every number given to an index entry, largest on top; a number that
    // lost its last entry is dropped when it reaches the top.
    mutable std::vector<std::int32_t> index_heap_;
    std::vector<std::int32_t> language_by_name_;  // language number -> first position
    FlatMap<std::int32_t> language_by_id_;        // iniID -> first position
    std::int32_t language_largest_ = 0;
    PositionTable translation_by_object_;               // (language, Object.iniID) -> positions
    PositionTable translation_by_name_;                 // (language, Object name) -> positions
    std::vector<std::uint32_t> translation_object_id_;  // name numbers per position
    std::vector<std::uint32_t> translation_language_id_;
    detail::PosPool pool_;
};

Database::Database() : impl_(std::make_unique<Impl>()) {}
Database::Database(ConfigurationFile db) : impl_(std::make_unique<Impl>(std::move(db))) {}
Database::Database(const Database& other) : impl_(std::make_unique<Impl>(other.impl_->db)) {}
// A moved-from database is an empty one, never a dangling handle.
Database::Database(Database&& other) noexcept : impl_(std::move(other.impl_)) {
    ++other.revision_;
    other.impl_ = std::make_unique<Impl>();
}
Database& Database::operator=(const Database& other) {
    ++revision_;
    if (this != &other) impl_ = std::make_unique<Impl>(other.impl_->db);
    return *this;
}
Database& Database::operator=(Database&& other) noexcept {
    ++revision_;
    if (this != &other) {
        impl_ = std::move(other.impl_);
        ++other.revision_;
        other.impl_ = std::make_unique<Impl>();
    }
    return *this;
}
Database::~Database() = default;

const ConfigurationFile& Database::record() const noexcept {
    return impl_->db;
}

void Database::assign(ConfigurationFile db) {
    ++revision_;
    impl_->db = std::move(db);
    impl_->built = false;
}

void Database::build_Lookups() const {
    impl_->ensure();
}

bool Database::has_Lookups() const noexcept {
    return impl_->built;
}

Database::Impl& Database::indexed() const {
    impl_->ensure();
    return *impl_;
}

Database::Impl& Database::changing() {
    ++revision_;
    impl_->ensure();
    return *impl_;
}

ConfigurationFile Database::release() {
    ++revision_;
    ConfigurationFile out = std::move(impl_->db);
    impl_ = std::make_unique<Impl>();
    return out;
}

void Database::set_LanguageFileName(std::string name) {
    ++revision_;
    impl_->db.LanguageFileName = std::move(name);
}
void Database::set_UpdateDate(double date) {
    ++revision_;
    impl_->db.UpdateDate = date;
}
void Database::set_version(std::string version) {
    ++revision_;
    impl_->db.version = std::move(version);
}

void Database::set_TranslationModified(std::int32_t position, Flag modified) {
    if (position < 0 || static_cast<std::size_t>(position) >= impl_->db.Translations.size()) return;
    ++revision_;
    impl_->db.Translations[static_cast<std::size_t>(position)].modified = modified;
}

void Database::reserve(std::size_t more) {
    ++revision_;
    impl_->reserve(more);
}

void Database::validate(ValidationReport* report) {
    ++revision_;
    ValidationReport r;
    impl_->db = validate_ConfigurationFile(std::move(impl_->db), &r);
    // Only dropped entries move the others: then the tables are built again
    // at their next use.
    const std::size_t dropped =
        r.unnumbered_indexes + r.duplicate_indexes + r.unnumbered_translations + r.duplicate_translations;
    if (r.applied && dropped > 0) impl_->built = false;
    if (report) *report = r;
}

const ConfigurationFile& Database::delete_Index(std::int32_t iniID) {
    ++revision_;
    impl_->db = detail::delete_Index_record(iniID, std::move(impl_->db));
    impl_->built = false;
    return impl_->db;
}

Flag Database::exists_Language(const std::string& Language) const {
    return indexed().first_LanguageNamed(Language) >= 0 ? True : False;
}

std::string Database::get_IndexesName() const {
    return detail::listing_Indexes(impl_->db);
}

Flag Database::exists_Translation(const std::string& Parameter,
                                  const std::string& LanguageToTranslate) const {
    return indexed().first_TranslationNamed(Parameter, LanguageToTranslate) >= 0 ? True : False;
}

std::string Database::get_Translations() const {
    return detail::listing_Translations(impl_->db);
}

Flag Database::exists_TranslationObjectIndex(std::int32_t ObjectIndex,
                                             const std::string& LanguageToTranslate) const {
    return indexed().first_TranslationOf(ObjectIndex, LanguageToTranslate) >= 0 ? True : False;
}

std::int32_t Database::get_FirstAvailableLanguageIniIndex() const {
    return indexed().first_AvailableLanguage();
}

const ConfigurationFile& Database::set_Language(const std::string& Language) {
    detail::set_Language(changing(), Language);
    return impl_->db;
}

const ConfigurationFile& Database::append_Info(const std::string& VBProject, const std::string& VBComponent,
                                               const std::string& VBControl, const std::string& Property,
                                               const std::string& value, const std::string& Language) {
    detail::append_Info(changing(), VBProject, VBComponent, VBControl, Property, value, Language);
    return impl_->db;
}

const ConfigurationFile& Database::set_Index(const std::string& Parameter, std::int32_t Index) {
    detail::set_Index(changing(), Parameter, Index);
    return impl_->db;
}

std::int32_t Database::get_ArrayUbound_Indexes() const {
    return detail::count_Of(impl_->db.indexes.size()) - 1;
}

const ConfigurationFile& Database::append_Slot(const std::string& Slot, const std::string& value,
                                               const std::string& Language) {
    detail::append_Slot(changing(), Slot, value, Language);
    return impl_->db;
}

const ConfigurationFile& Database::update_Slot(const std::string& Slot, const std::string& value,
                                               const std::string& Language) {
    detail::update_Slot(changing(), Slot, value, Language);
    return impl_->db;
}

std::string Database::get_ParameterComponent(const std::string& VBProject, const std::string& VBComponent,
                                             const std::string& VBControl, const std::string& Property) {
    return parameter_Name(VBProject, VBComponent, VBControl, Property);
}

indexes Database::get_Index(const std::string& Parameter) const {
    return detail::get_Index(indexed(), Parameter);
}

indexes Database::get_IndexBYindex(std::int32_t iniID) const {
    return detail::get_IndexBYindex(indexed(), iniID);
}

std::int32_t Database::get_FirstAvailableIniIndex() const {
    return indexed().first_AvailableIndex();
}

std::int32_t Database::get_NumberOfLanguages() const {
    return detail::count_Of(impl_->db.Languages.size());
}
std::int32_t Database::get_NumberOfTranslations() const {
    return detail::count_Of(impl_->db.Translations.size());
}
std::int32_t Database::get_NumberOfIndexes() const {
    return detail::count_Of(impl_->db.indexes.size());
}

std::string Database::get_ObjectName(std::int32_t Index) const {
    return detail::get_IndexBYindex(indexed(), Index).Name;
}

std::string Database::get_LanguageName(std::int32_t Index) const {
    return detail::get_LanguageName(indexed(), Index);
}

std::string Database::get_Translated(const std::string& Language, std::int32_t Index,
                                     Flag GetDefaultLanguageValue) const {
    return detail::get_Translated(indexed(), Language, Index, GetDefaultLanguageValue);
}

std::string Database::get_DefaultLanguage() const {
    return detail::default_Language(impl_->db);
}

std::int32_t Database::get_TranslationIndex(std::int32_t ObjectIndex, const std::string& Language) const {
    return std::max(indexed().first_TranslationOf(ObjectIndex, Language), 0);
}

std::int32_t Database::get_TranslationID(const std::string& Parameter, const std::string& Language) const {
    return std::max(indexed().first_TranslationNamed(Parameter, Language), 0);
}

Flag Database::IncludeProperty(const std::string& PropertyName) {
    return detail::include_Property(PropertyName);
}

std::int32_t Database::find_Translation(std::int32_t ObjectIndex, const std::string& Language) const {
    return indexed().first_TranslationOf(ObjectIndex, Language);
}

std::int32_t Database::find_Index(std::int32_t iniID) const {
    return indexed().first_IndexNumbered(iniID);
}

}  // namespace QJ_Language
