#include "QJ_Language/Main.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "QJ_Language/Admin.h"
#include "QJ_Language/ParameterName.h"
#include "qj/HashTable.h"
#include "text/VbNumber.h"

namespace QJ_Language {

namespace {

constexpr std::uint32_t kNoLanguage = std::numeric_limits<std::uint32_t>::max();

bool to_Long(std::string_view s, std::int32_t& out) {
    return convert_Long(s, out) == LongConversion::Ok;
}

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
HashedName hashed(std::string_view s) {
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
    // No language gets the id kNoLanguage, so the map's empty key never occurs.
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

}  // namespace

struct Main::Impl {
    std::string languageInUse;
    std::unique_ptr<Admin> admin;  // created on first need
    ConfigurationFile db;

    // Lookup tables over `db`, rebuilt by every load; name views point into
    // db.indexes. The translations themselves live on only in `texts` (db's
    // copy is released after the build; nothing else reads it).
    bool hasTranslations = false;
    TextStore texts;
    std::unordered_map<std::string, std::uint32_t, StringHash, std::equal_to<>> languageIds;
    TranslationTable table;
    // Each language's answering texts (number, text) in array order, CSR by language id.
    struct Answer {
        std::int32_t iniID;
        std::uint32_t text;
    };
    std::vector<std::uint32_t> languageStart;
    std::vector<Answer> answers;
    // Texts by number 0..denseLast per language, fallback included, for files
    // whose numbers are dense enough (denseLast -1: none).
    std::int64_t denseLast = -1;
    mutable std::vector<std::unique_ptr<std::vector<std::uint32_t>>> dense;
    mutable std::vector<char> denseTried;
    std::uint32_t inUseId = kNoLanguage;        // id of languageInUse
    std::uint32_t defaultNameId = kNoLanguage;  // id of the default language's name, even when empty
    std::uint32_t fallbackId = kNoLanguage;     // the same, only when that name is not empty
    bool hasFallback = false;
    // First index entry by exact name (form caption and tag).
    std::unordered_map<HashedName, std::int32_t, HashedNameHash, HashedNameEqual> firstByName;
    // Index entries by every dotted prefix of their name: a control's entries
    // are those whose name starts with "Project.Form.Control." (group members
    // in array order, CSR layout).
    struct Member {
        std::uint32_t entry;       // position in db.indexes
        std::uint32_t propertyAt;  // where the property name starts
    };
    std::unordered_map<HashedName, std::uint32_t, HashedNameHash, HashedNameEqual> groupOf;
    std::vector<std::uint32_t> groupStart;
    std::vector<Member> members;

    Admin& get_Admin() {
        if (!admin) admin = std::make_unique<Admin>();
        return *admin;
    }

    [[nodiscard]] std::uint32_t language_Id(std::string_view name) const noexcept {
        const auto it = languageIds.find(name);
        return it == languageIds.end() ? kNoLanguage : it->second;
    }

    void build_Tables();

    // get_Translated with the default-language fallback, on ids: the text's
    // place in `texts`, or TextStore::kNone.
    [[nodiscard]] std::uint32_t find_Translated(std::uint32_t language, std::int32_t iniID) const noexcept {
        if (!hasTranslations) return TextStore::kNone;
        if (iniID >= 0 && iniID <= denseLast)
            if (const std::vector<std::uint32_t>* by_number = dense_For(language))
                return (*by_number)[static_cast<std::size_t>(iniID)];
        if (language != kNoLanguage)
            if (const auto t = table.find(language, iniID)) return *t;
        if (hasFallback && fallbackId != kNoLanguage)
            if (const auto t = table.find(fallbackId, iniID)) return *t;
        return TextStore::kNone;
    }

    // The dense table of a language, built on its first use when it holds
    // enough texts to pay for it (so all tables together stay linear in the
    // number of translations); null otherwise.
    [[nodiscard]] const std::vector<std::uint32_t>* dense_For(std::uint32_t language) const noexcept {
        if (language == kNoLanguage) {
            // A language no text has: only the default language can answer.
            if (!hasFallback || fallbackId == kNoLanguage) return nullptr;
            language = fallbackId;
        }
        if (denseTried[language]) return dense[language].get();
        denseTried[language] = 1;
        const std::size_t own = languageStart[language + 1] - languageStart[language];
        const std::size_t size = static_cast<std::size_t>(denseLast) + 1;
        if (own * 8 < size) return nullptr;
        try {
            auto by_number = std::make_unique<std::vector<std::uint32_t>>(size, TextStore::kNone);
            auto fill = [&](std::uint32_t from) {
                for (std::uint32_t k = languageStart[from]; k < languageStart[from + 1]; ++k) {
                    const Answer& a = answers[k];
                    if (a.iniID < 0 || a.iniID > denseLast) continue;
                    auto& slot = (*by_number)[static_cast<std::size_t>(a.iniID)];
                    if (slot == TextStore::kNone) slot = a.text;
                }
            };
            fill(language);
            if (hasFallback && fallbackId != kNoLanguage && fallbackId != language) fill(fallbackId);
            dense[language] = std::move(by_number);
        } catch (...) {
            // Out of memory: the hash answers the same, only slower.
        }
        return dense[language].get();
    }

    // The language Translate uses: the argument, else the one in use, else the default.
    [[nodiscard]] std::uint32_t translate_Language(std::string_view LanguageToUse) const noexcept {
        if (!LanguageToUse.empty()) return language_Id(LanguageToUse);
        if (!languageInUse.empty()) return inUseId;
        return defaultNameId;
    }
};

void Main::Impl::build_Tables() {
    hasTranslations = false;
    texts.clear();
    languageIds.clear();
    table.clear();
    languageStart.clear();
    answers.clear();
    denseLast = -1;
    dense.clear();
    denseTried.clear();
    firstByName.clear();
    groupOf.clear();
    groupStart.clear();
    members.clear();

    const auto& translations = db.Translations;
    if (!translations.empty()) {
        hasTranslations = true;
        table.build(translations.size());
        std::size_t bytes = 0;
        for (const auto& t : translations) bytes += 4 + t.value.size();
        texts.reserve(bytes);
        // Translations usually come grouped by language: skip the hash when
        // the name repeats.
        const std::string* last_name = nullptr;
        std::uint32_t last_id = kNoLanguage;
        std::vector<std::pair<std::uint32_t, Answer>> found;  // (language, answer), array order
        found.reserve(translations.size());
        std::int64_t largest = -1;
        for (const auto& t : translations) {
            const std::string& name = t.Language.Name;
            if (!last_name || name != *last_name) {
                if (languageIds.size() >= kNoLanguage - 1) throw std::length_error("too many languages");
                const auto [it, added] =
                    languageIds.try_emplace(name, static_cast<std::uint32_t>(languageIds.size()));
                last_name = &name;
                last_id = it->second;
            }
            const std::int32_t id = t.Object.iniID;
            // Only the first translation of a (language, number) can ever answer.
            const std::uint32_t text = texts.next_Offset();
            if (!table.insert_First(last_id, id, text)) continue;
            texts.add(t.value);
            found.push_back({last_id, Answer{id, text}});
            largest = std::max<std::int64_t>(largest, id);
        }
        // Counting sort by language; stable, so each list keeps array order.
        languageStart.assign(languageIds.size() + 1, 0);
        for (const auto& f : found) ++languageStart[f.first + 1];
        for (std::size_t l = 1; l < languageStart.size(); ++l) languageStart[l] += languageStart[l - 1];
        answers.resize(found.size());
        std::vector<std::uint32_t> fill(languageStart.begin(), languageStart.end() - 1);
        for (const auto& f : found) answers[fill[f.first]++] = f.second;
        // Sparse numbers (a foreign writer's 2000000000) stay with the hash.
        if (largest <= static_cast<std::int64_t>(found.size()) * 4 + 1024) denseLast = largest;
        dense.resize(languageIds.size());
        denseTried.assign(languageIds.size(), 0);
        db.Translations = {};
    }
    const std::string default_name = db.Languages.empty() ? std::string() : db.Languages[0].Name;
    defaultNameId = language_Id(default_name);
    hasFallback = !default_name.empty();
    fallbackId = hasFallback ? defaultNameId : kNoLanguage;
    inUseId = language_Id(languageInUse);

    std::vector<std::pair<std::uint32_t, Member>> grouped;
    const auto& entries = db.indexes;
    if (entries.size() < kNoLanguage) {
        firstByName.reserve(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::string_view name = entries[i].Name;
            std::uint64_t h = qj::hash_Begin();
            for (std::size_t k = 0; k < name.size(); ++k) {
                if (name[k] == '.' && k < std::numeric_limits<std::uint32_t>::max()) {
                    const HashedName prefix{name.substr(0, k), h};
                    const auto [it, added] =
                        groupOf.try_emplace(prefix, static_cast<std::uint32_t>(groupOf.size()));
                    grouped.push_back({it->second, Member{static_cast<std::uint32_t>(i),
                                                          static_cast<std::uint32_t>(k + 1)}});
                }
                h = qj::hash_Extend(h, name.substr(k, 1));
            }
            firstByName.try_emplace(HashedName{name, h}, entries[i].iniID);
        }
    }
    // Counting sort by group; stable, so each group stays in array order.
    groupStart.assign(groupOf.size() + 1, 0);
    for (const auto& g : grouped) ++groupStart[g.first + 1];
    for (std::size_t g = 1; g < groupStart.size(); ++g) groupStart[g] += groupStart[g - 1];
    members.resize(grouped.size());
    std::vector<std::uint32_t> fill(groupStart.begin(), groupStart.end() - 1);
    for (const auto& g : grouped) members[fill[g.first]++] = g.second;
}

Main::Main() : impl_(std::make_unique<Impl>()) {}
Main::~Main() = default;
Main::Main(Main&&) noexcept = default;
Main& Main::operator=(Main&&) noexcept = default;

std::string Main::version() const {
    try {
        return impl_->get_Admin().version();
    } catch (...) {
        return {};
    }
}

std::string Main::Translate(std::string_view Index, std::string_view LanguageToUse) const {
    try {
        if (Index == "0") return {};
        std::int32_t n = 0;
        if (!impl_->hasTranslations || !to_Long(Index, n)) return {};
        return impl_->texts.get(impl_->find_Translated(impl_->translate_Language(LanguageToUse), n));
    } catch (...) {
        return {};
    }
}

void Main::set_Language(std::string_view LanguageToUse) {
    if (LanguageToUse.find_first_not_of(' ') == std::string_view::npos) return;
    try {
        impl_->languageInUse.assign(LanguageToUse);
        impl_->inUseId = impl_->language_Id(impl_->languageInUse);
    } catch (...) {
    }
}

const std::string& Main::get_LanguageInUse() const {
    return impl_->languageInUse;
}

void Main::load_LanguageFile(const std::string& LanguageFileName, Flag ValidateLanguageFile) {
    try {
        Admin& admin = impl_->get_Admin();
        // A failed load leaves the Admin's database, and so ours, as it was.
        if (!admin.load_LanguageFile(LanguageFileName, ValidateLanguageFile)) return;
        ConfigurationFile loaded = admin.get_ConfigurationFile("", ValidateLanguageFile);
        // The Admin is private to this object and only ever loads: its copy of
        // the file would double the memory a running application keeps.
        admin.set_ConfigurationFile(ConfigurationFile{});
        impl_->db = std::move(loaded);
        impl_->build_Tables();
    } catch (...) {
        // Tables half built over a new database would answer wrongly: start empty.
        try {
            impl_->db = ConfigurationFile{};
            impl_->build_Tables();
        } catch (...) {
        }
    }
}

std::string Main::last_Error() const {
    try {
        return impl_->admin ? impl_->admin->last_Error() : std::string();
    } catch (...) {
        return {};
    }
}

void Main::TranslateComponent(std::string_view ProjectName, FormModel& FormToTranslate,
                              std::string_view LanguageToUse) const {
    const Impl& m = *impl_;
    try {
        const std::string form_name = FormToTranslate.Name();

        // Form caption and tag: through Translate with the entry's number, set only when not empty.
        const std::uint32_t form_language = m.translate_Language(LanguageToUse);
        auto form_text = [&](std::string_view property) -> std::string {
            const std::string param = parameter_Name(ProjectName, form_name, {}, property);
            const auto it = m.firstByName.find(hashed(param));
            const std::int32_t iniID = it == m.firstByName.end() ? 0 : it->second;
            if (iniID == 0) return {};
            return m.texts.get(m.find_Translated(form_language, iniID));
        };
        if (const std::string caption = form_text("Caption"); !caption.empty())
            FormToTranslate.set_Caption(caption);
        if (const std::string tag = form_text("Tag"); !tag.empty()) FormToTranslate.set_Tag(tag);

        if (m.groupOf.empty()) return;
        // Control texts: the argument, else the language in use (possibly
        // empty: the fallback then gives the default language's texts).
        const std::uint32_t control_language =
            m.language_Id(!LanguageToUse.empty() ? LanguageToUse : std::string_view(m.languageInUse));
        const std::size_t count = FormToTranslate.count_Controls();
        for (std::size_t c = 0; c < count; ++c) {
            ControlModel& control = FormToTranslate.get_Control(c);
            std::optional<long> index;
            try {
                index = control.Index();
            } catch (...) {
                // Reading Index fails outside a control array.
            }
            const std::string name = control_Name(control.Name(), index);
            if (name.empty()) continue;  // the writer names no text after such a control
            // The control's names all start with its parameter name prefix
            // (the property left empty), built as the writer builds names.
            const std::string prefix = parameter_Name(ProjectName, form_name, name, {});
            const auto g = m.groupOf.find(hashed(std::string_view(prefix).substr(0, prefix.size() - 1)));
            if (g == m.groupOf.end()) continue;
            for (std::uint32_t k = m.groupStart[g->second]; k < m.groupStart[g->second + 1]; ++k) {
                const Impl::Member& member = m.members[k];
                const indexes& entry = m.db.indexes[member.entry];
                const std::string text = m.texts.get(m.find_Translated(control_language, entry.iniID));
                try {
                    control.set_Property(std::string_view(entry.Name).substr(member.propertyAt), text);
                } catch (...) {
                    // A property the control lacks or cannot set: go on.
                }
            }
        }
    } catch (...) {
        // Anything else ends the walk; what was set stays set.
    }
}

std::string Main::get_DefaultLanguage() const {
    try {
        return impl_->get_Admin().get_DefaultLanguage(impl_->db);
    } catch (...) {
        return {};
    }
}

std::int32_t Main::get_NumberOfLanguages() const {
    try {
        return impl_->get_Admin().get_NumberOfLanguages(impl_->db);
    } catch (...) {
        return 0;
    }
}

std::string Main::get_LanguageName(std::int32_t Index) const {
    try {
        return impl_->get_Admin().get_LanguageName(Index, impl_->db);
    } catch (...) {
        return {};
    }
}

}  // namespace QJ_Language
