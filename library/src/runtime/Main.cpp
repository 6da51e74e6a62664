#include "QJ_Language/Main.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "QJ_Language/Codepage.h"
#include "QJ_Language/CodepagesFile.h"
#include "QJ_Language/Database.h"
#include "QJ_Language/LanguageFile.h"
#include "QJ_Language/ParameterName.h"
#include "QJ_Language/Version.h"
#include "database/DatabaseCore.h"
#include "database/LinearStore.h"
#include "lan/LanFormat.h"
#include "lan/FileCodepages.h"
#include "qj/FileIO.h"
#include "runtime/LookupTables.h"
#include "text/VbNumber.h"

namespace QJ_Language {

namespace {

using runtime::hashed;
using runtime::HashedName;
using runtime::HashedNameEqual;
using runtime::HashedNameHash;
using runtime::StringHash;
using runtime::TextStore;
using runtime::TranslationTable;

constexpr std::uint32_t kNoLanguage = std::numeric_limits<std::uint32_t>::max();

bool to_Long(std::string_view s, std::int32_t& out) {
    return convert_Long(s, out) == LongConversion::Ok;
}

}  // namespace

struct Main::Impl {
    std::string language_in_use;
    std::optional<Failure> last_failure;
    ConfigurationFile db;

    // Lookup tables over `db`, rebuilt by every load; name views point into
    // db.indexes. The translations themselves live on only in `texts` (db's
    // copy is released after the build; nothing else reads it).
    bool has_translations = false;
    TextStore texts;
    std::unordered_map<std::string, std::uint32_t, StringHash, std::equal_to<>> language_ids;
    TranslationTable table;
    // Each language's answering texts (number, text) in array order, CSR by language id.
    struct Answer {
        std::int32_t iniID;
        std::uint32_t text;
    };
    std::vector<std::uint32_t> language_start;
    std::vector<Answer> answers;
    // Texts by number 0..dense_last per language, fallback included, for files
    // whose numbers are dense enough (dense_last -1: none).
    std::int64_t dense_last = -1;
    mutable std::vector<std::unique_ptr<std::vector<std::uint32_t>>> dense;
    mutable std::vector<char> dense_tried;
    std::uint32_t in_use_id = kNoLanguage;        // id of language_in_use
    std::uint32_t default_name_id = kNoLanguage;  // id of the default language's name, even when empty
    std::uint32_t fallback_id = kNoLanguage;      // the same, only when that name is not empty
    bool has_fallback = false;
    // First index entry by exact name (form caption and tag).
    std::unordered_map<HashedName, std::int32_t, HashedNameHash, HashedNameEqual> first_by_name;
    // Index entries by every dotted prefix of their name: a control's entries
    // are those whose name starts with "Project.Form.Control." (group members
    // in array order, CSR layout).
    struct Member {
        std::uint32_t entry;        // position in db.indexes
        std::uint32_t property_at;  // where the property name starts
    };
    std::unordered_map<HashedName, std::uint32_t, HashedNameHash, HashedNameEqual> group_of;
    std::vector<std::uint32_t> group_start;
    std::vector<Member> members;

    [[nodiscard]] std::uint32_t language_Id(std::string_view name) const noexcept {
        const auto it = language_ids.find(name);
        return it == language_ids.end() ? kNoLanguage : it->second;
    }

    // Rebuilds every table from db (whose translations it then drops).
    void build_Tables();
    // The same piece by piece, for loading straight from a file: begin, each
    // translation in array order, end, then the names.
    void begin_Translations(std::size_t count);
    std::uint32_t language_For(std::string_view name);
    template <class AddText>
    void add_Translation(std::uint32_t language, std::int32_t iniID, AddText add_text) {
        // Only the first translation of a (language, number) can ever answer.
        if (!table.insert_First(language, iniID, texts.next_Offset())) return;
        const std::uint32_t text = add_text();
        found.push_back({language, Answer{iniID, text}});
        largest = std::max<std::int64_t>(largest, iniID);
    }
    void end_Translations();
    void build_Names();
    // Staging of end_Translations: (language, answer) in array order.
    std::vector<std::pair<std::uint32_t, Answer>> found;
    std::int64_t largest = -1;

    // get_Translated with the default-language fallback, on ids: the text's
    // place in `texts`, or TextStore::kNone.
    [[nodiscard]] std::uint32_t find_Translated(std::uint32_t language, std::int32_t iniID) const noexcept {
        if (!has_translations) return TextStore::kNone;
        if (iniID >= 0 && iniID <= dense_last)
            if (const std::vector<std::uint32_t>* by_number = dense_For(language))
                return (*by_number)[static_cast<std::size_t>(iniID)];
        if (language != kNoLanguage)
            if (const auto t = table.find(language, iniID)) return *t;
        if (has_fallback && fallback_id != kNoLanguage)
            if (const auto t = table.find(fallback_id, iniID)) return *t;
        return TextStore::kNone;
    }

    // The dense table of a language, built on its first use when it holds
    // enough texts to pay for it (so all tables together stay linear in the
    // number of translations); null otherwise.
    [[nodiscard]] const std::vector<std::uint32_t>* dense_For(std::uint32_t language) const noexcept {
        if (language == kNoLanguage) {
            // A language no text has: only the default language can answer.
            if (!has_fallback || fallback_id == kNoLanguage) return nullptr;
            language = fallback_id;
        }
        if (dense_tried[language]) return dense[language].get();
        dense_tried[language] = 1;
        const std::size_t own = language_start[language + 1] - language_start[language];
        const std::size_t size = static_cast<std::size_t>(dense_last) + 1;
        if (own * 8 < size) return nullptr;
        try {
            auto by_number = std::make_unique<std::vector<std::uint32_t>>(size, TextStore::kNone);
            auto fill = [&](std::uint32_t from) {
                for (std::uint32_t k = language_start[from]; k < language_start[from + 1]; ++k) {
                    const Answer& a = answers[k];
                    if (a.iniID < 0 || a.iniID > dense_last) continue;
                    auto& slot = (*by_number)[static_cast<std::size_t>(a.iniID)];
                    if (slot == TextStore::kNone) slot = a.text;
                }
            };
            fill(language);
            if (has_fallback && fallback_id != kNoLanguage && fallback_id != language) fill(fallback_id);
            dense[language] = std::move(by_number);
        } catch (...) {
            // Out of memory: the hash answers the same, only slower.
        }
        return dense[language].get();
    }

    // The language Translate uses: the argument, else the one in use, else the default.
    [[nodiscard]] std::uint32_t translate_Language(std::string_view LanguageToUse) const noexcept {
        if (!LanguageToUse.empty()) return language_Id(LanguageToUse);
        if (!language_in_use.empty()) return in_use_id;
        return default_name_id;
    }
};

void Main::Impl::build_Tables() {
    has_translations = false;
    texts.clear();
    language_ids.clear();
    table.clear();
    language_start.clear();
    answers.clear();
    dense_last = -1;
    dense.clear();
    dense_tried.clear();
    first_by_name.clear();
    group_of.clear();
    group_start.clear();
    members.clear();
    found.clear();
    largest = -1;

    const auto& translations = db.Translations;
    begin_Translations(translations.size());
    if (has_translations) {
        std::size_t bytes = 0;
        for (const auto& t : translations) bytes += 4 + t.value.size();
        texts.reserve(bytes);
        // Translations usually come grouped by language: skip the hash when
        // the name repeats.
        const std::string* last_name = nullptr;
        std::uint32_t last_id = kNoLanguage;
        for (const auto& t : translations) {
            if (!last_name || t.Language.Name != *last_name) {
                last_name = &t.Language.Name;
                last_id = language_For(t.Language.Name);
            }
            add_Translation(last_id, t.Object.iniID, [&] { return texts.add(t.value); });
        }
        db.Translations = {};
    }
    end_Translations();
    build_Names();
}

void Main::Impl::begin_Translations(std::size_t count) {
    if (count == 0) return;
    has_translations = true;
    table.build(count);
    found.reserve(count);
}

std::uint32_t Main::Impl::language_For(std::string_view name) {
    if (const auto it = language_ids.find(name); it != language_ids.end()) return it->second;
    if (language_ids.size() >= kNoLanguage - 1) throw std::length_error("too many languages");
    const auto id = static_cast<std::uint32_t>(language_ids.size());
    language_ids.emplace(std::string(name), id);
    return id;
}

void Main::Impl::end_Translations() {
    if (!has_translations) return;
    // Counting sort by language; stable, so each list keeps array order.
    language_start.assign(language_ids.size() + 1, 0);
    for (const auto& f : found) ++language_start[f.first + 1];
    for (std::size_t l = 1; l < language_start.size(); ++l) language_start[l] += language_start[l - 1];
    answers.resize(found.size());
    std::vector<std::uint32_t> fill(language_start.begin(), language_start.end() - 1);
    for (const auto& f : found) answers[fill[f.first]++] = f.second;
    // Sparse numbers (a foreign writer's 2000000000) stay with the hash.
    if (largest <= static_cast<std::int64_t>(found.size()) * 4 + 1024) dense_last = largest;
    dense.resize(language_ids.size());
    dense_tried.assign(language_ids.size(), 0);
    found = {};
}

void Main::Impl::build_Names() {
    const std::string default_name = db.Languages.empty() ? std::string() : db.Languages[0].Name;
    default_name_id = language_Id(default_name);
    has_fallback = !default_name.empty();
    fallback_id = has_fallback ? default_name_id : kNoLanguage;
    in_use_id = language_Id(language_in_use);

    std::vector<std::pair<std::uint32_t, Member>> grouped;
    const auto& entries = db.indexes;
    if (entries.size() < kNoLanguage) {
        first_by_name.reserve(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::string_view name = entries[i].Name;
            std::uint64_t h = qj::hash_Begin();
            for (std::size_t k = 0; k < name.size(); ++k) {
                if (name[k] == '.' && k < std::numeric_limits<std::uint32_t>::max()) {
                    const HashedName prefix{name.substr(0, k), h};
                    const auto [it, added] =
                        group_of.try_emplace(prefix, static_cast<std::uint32_t>(group_of.size()));
                    grouped.push_back({it->second, Member{static_cast<std::uint32_t>(i),
                                                          static_cast<std::uint32_t>(k + 1)}});
                }
                h = qj::hash_Extend(h, name.substr(k, 1));
            }
            first_by_name.try_emplace(HashedName{name, h}, entries[i].iniID);
        }
    }
    // Counting sort by group; stable, so each group stays in array order.
    group_start.assign(group_of.size() + 1, 0);
    for (const auto& g : grouped) ++group_start[g.first + 1];
    for (std::size_t g = 1; g < group_start.size(); ++g) group_start[g] += group_start[g - 1];
    members.resize(grouped.size());
    std::vector<std::uint32_t> fill(group_start.begin(), group_start.end() - 1);
    for (const auto& g : grouped) members[fill[g.first]++] = g.second;
}

namespace {

// Loads a language file straight into the lookup tables: the indexes and
// Languages arrays become records (TranslateComponent and the language
// queries read them), each translation goes into the tables as it is read,
// its text converted from the code page once, into the text store itself.
class TableBuilder final : public lan::RecordVisitor {
public:
    TableBuilder(Main::Impl& m, const CodepageChoice& choice) : m_(m), pages_(choice), cp_(pages_.names()) {}

    void header(std::string_view, double, std::string_view) override {}
    void begin_Array(lan::Array which, std::size_t count) override {
        if (which == lan::Array::indexes)
            m_.db.indexes.reserve(count);
        else if (which == lan::Array::Languages)
            m_.db.Languages.reserve(count);
        else
            m_.begin_Translations(count);
    }
    void entry(lan::Array which, const lan::EntryView& e) override {
        if (which == lan::Array::indexes) {
            fill(m_.db.indexes.emplace_back(), e);
            return;
        }
        // A language's name is in its own code page.
        Languages& l = m_.db.Languages.emplace_back();
        l.iniID = e.iniID;
        l.Name = pages_.of_Stored(e.Name).name;
        l.modified = e.modified;
    }
    void translation(const lan::TranslationView& t) override {
        if (!has_last_ || t.Language.Name != last_name_) {
            has_last_ = true;
            last_name_ = t.Language.Name;
            const lan::StoredLanguage& stored = pages_.of_Stored(t.Language.Name);
            page_ = stored.page;
            language_ = m_.language_For(stored.name);
        }
        m_.add_Translation(language_, t.Object.iniID, [&] { return m_.texts.add_Decoded(*page_, t.value); });
    }

private:
    template <typename Entry>
    void fill(Entry& out, const lan::EntryView& e) const {
        out.iniID = e.iniID;
        cp_.decode_Append(e.Name, out.Name);
        out.modified = e.modified;
    }

    Main::Impl& m_;
    lan::FileCodepages pages_;
    const Codepage& cp_;
    bool has_last_ = false;
    std::string_view last_name_;
    const Codepage* page_ = nullptr;
    std::uint32_t language_ = kNoLanguage;
};

}  // namespace

namespace {

// What a moved-from Main answers from: an empty database.
const Main::Impl& empty_State() {
    static const Main::Impl empty;
    return empty;
}

}  // namespace

Main::Main() : impl_(std::make_unique<Impl>()) {}
Main::~Main() = default;
Main::Main(Main&&) noexcept = default;
Main& Main::operator=(Main&&) noexcept = default;

const Main::Impl& Main::state() const {
    return impl_ ? *impl_ : empty_State();
}

Main::Impl& Main::state() {
    if (!impl_) impl_ = std::make_unique<Impl>();
    return *impl_;
}

std::string Main::version() const {
    return kVersion;
}

std::string Main::Translate(std::string_view Index, std::string_view LanguageToUse) const {
    try {
        const Impl& m = state();
        if (Index == "0") return {};
        std::int32_t n = 0;
        if (!m.has_translations || !to_Long(Index, n)) return {};
        return m.texts.get(m.find_Translated(m.translate_Language(LanguageToUse), n));
    } catch (...) {
        return {};
    }
}

void Main::set_Language(std::string_view LanguageToUse) {
    if (LanguageToUse.find_first_not_of(' ') == std::string_view::npos) return;
    try {
        Impl& m = state();
        m.language_in_use.assign(LanguageToUse);
        m.in_use_id = m.language_Id(m.language_in_use);
    } catch (...) {
    }
}

const std::string& Main::get_LanguageInUse() const {
    return state().language_in_use;
}

bool Main::load_LanguageFile(const std::string& LanguageFileName, Flag ValidateLanguageFile) {
    Impl* m = nullptr;
    bool replaced = false;
    try {
        m = &state();
        if (ValidateLanguageFile != True) {
            // Straight into fresh tables: a failure leaves the current ones.
            auto bytes =
                qj::read_File(LanguageFileName, kMaxLanguageFileBytes, nullptr, qj::HandedPipes::Read);
            if (!bytes) {
                m->last_failure = std::move(bytes.error());
                return false;
            }
            // The pages saved beside the file, as every reader takes them.
            CodepageChoice codepages = codepages_;
            if (Status saved = load_SavedCodepages(LanguageFileName, codepages); !saved) {
                m->last_failure = std::move(saved.error());
                return false;
            }
            auto fresh = std::make_unique<Impl>();
            fresh->language_in_use = m->language_in_use;
            TableBuilder builder(*fresh, codepages);
            if (auto scanned = lan::scan(bytes.value(), builder); !scanned) {
                m->last_failure = std::move(scanned.error());
                m->last_failure->file = LanguageFileName;
                return false;
            }
            bytes = std::string();
            fresh->end_Translations();
            fresh->build_Names();
            fresh->db.LanguageFileName = LanguageFileName;
            impl_ = std::move(fresh);
            return true;
        }
        // A failed read leaves the database as it was.
        auto read = read_LanguageFile(LanguageFileName, {codepages_, true});
        if (!read) {
            m->last_failure = std::move(read.error());
            return false;
        }
        ConfigurationFile loaded = std::move(read).value();
        replaced = true;
        m->db = std::move(loaded);
        m->build_Tables();
        m->last_failure.reset();
        return true;
    } catch (const std::bad_alloc&) {
        if (m)
            m->last_failure =
                fail(Category::TooLarge, "not enough memory to load the language file", LanguageFileName);
    } catch (const std::exception& e) {
        if (m) m->last_failure = fail(Category::Io, e.what(), LanguageFileName);
    } catch (...) {
        if (m)
            m->last_failure = fail(Category::Io, "the language file could not be loaded", LanguageFileName);
    }
    // Tables half built over a new database would answer wrongly: start empty.
    if (m && replaced) {
        try {
            m->db = ConfigurationFile{};
            m->build_Tables();
        } catch (...) {
        }
    }
    return false;
}

std::string Main::last_Error() const {
    const std::optional<Failure> f = last_Failure();
    return f ? f->describe() : std::string();
}

std::optional<Failure> Main::last_Failure() const {
    try {
        return state().last_failure;
    } catch (...) {
        return std::nullopt;
    }
}

void Main::TranslateComponent(std::string_view ProjectName, FormModel& FormToTranslate,
                              std::string_view LanguageToUse) const {
    const Impl& m = state();
    try {
        const std::string form_name = FormToTranslate.Name();

        // Form caption and tag: through Translate with the entry's number, set only when not empty.
        const std::uint32_t form_language = m.translate_Language(LanguageToUse);
        auto form_text = [&](std::string_view property) -> std::string {
            const std::string param = parameter_Name(ProjectName, form_name, {}, property);
            const auto it = m.first_by_name.find(hashed(param));
            const std::int32_t iniID = it == m.first_by_name.end() ? 0 : it->second;
            if (iniID == 0) return {};
            return m.texts.get(m.find_Translated(form_language, iniID));
        };
        if (const std::string caption = form_text("Caption"); !caption.empty())
            FormToTranslate.set_Caption(caption);
        if (const std::string tag = form_text("Tag"); !tag.empty()) FormToTranslate.set_Tag(tag);

        if (m.group_of.empty()) return;
        // Control texts: the argument, else the language in use (possibly
        // empty: the fallback then gives the default language's texts).
        const std::uint32_t control_language =
            m.language_Id(!LanguageToUse.empty() ? LanguageToUse : std::string_view(m.language_in_use));
        // A control's names all start with "PROJECT.FORM.CONTROL", the
        // writer's parameter name with the control and without the property
        // (parameter_Name only trims blanks at the ends, and this one ends in
        // the control's name, so the form's part is built once and hashed once).
        std::string prefix = parameter_Name(ProjectName, form_name, {}, {});
        const std::size_t base_size = prefix.size();
        const std::uint64_t base_hash = qj::hash_Extend(qj::hash_Begin(), prefix);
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
            prefix.resize(base_size);
            prefix += name;
            const auto g = m.group_of.find(HashedName{prefix, qj::hash_Extend(base_hash, name)});
            if (g == m.group_of.end()) continue;
            for (std::uint32_t k = m.group_start[g->second]; k < m.group_start[g->second + 1]; ++k) {
                const Impl::Member& member = m.members[k];
                const indexes& entry = m.db.indexes[member.entry];
                const std::string text = m.texts.get(m.find_Translated(control_language, entry.iniID));
                try {
                    control.set_Property(std::string_view(entry.Name).substr(member.property_at), text);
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
        return detail::default_Language(state().db);
    } catch (...) {
        return {};
    }
}

std::int32_t Main::get_NumberOfLanguages() const {
    return detail::count_Of(state().db.Languages.size());
}

std::string Main::get_LanguageName(std::int32_t Index) const {
    try {
        return detail::get_LanguageName(detail::LinearView(state().db), Index);
    } catch (...) {
        return {};
    }
}

}  // namespace QJ_Language
