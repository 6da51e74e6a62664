#include "qj_review/Progress.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "QJ_Language/Database.h"

namespace qj::review {

Progress progress_Of(const QJ_Language::Database& db, const CodepageFor& codepage_for) {
    const QJ_Language::ConfigurationFile& record = db.record();
    Progress out;
    std::unordered_map<std::string, std::size_t> language_at;
    std::vector<const QJ_Language::Codepage*> codepages;
    for (const QJ_Language::Languages& l : record.Languages) {
        if (!language_at.emplace(l.Name, out.languages.size()).second) continue;
        out.languages.push_back({l.Name});
        codepages.push_back(codepage_for ? codepage_for(l.Name) : nullptr);
    }
    // Each distinct number gets a dense slot: what is known per number and
    // language is then an array, not a hash set of a million keys.
    std::unordered_map<std::int32_t, std::size_t> slot_of;
    slot_of.reserve(record.indexes.size());
    for (const QJ_Language::indexes& i : record.indexes) slot_of.try_emplace(i.iniID, slot_of.size());
    out.numbers = slot_of.size();

    const std::string default_language = db.get_DefaultLanguage();
    // The default language's text of each number: its first translation, as
    // find_Translation answers.
    std::vector<const std::string*> source(slot_of.size(), nullptr);
    // Translations come in runs of one language: the last lookup is kept.
    const std::string* last_name = nullptr;
    std::size_t last_language = 0;
    bool last_known = false;
    auto language_Of = [&](const std::string& name, std::size_t& at) {
        if (!last_name || *last_name != name) {
            const auto l = language_at.find(name);
            last_name = &name;
            last_known = l != language_at.end();
            last_language = last_known ? l->second : 0;
        }
        at = last_language;
        return last_known;
    };
    for (const QJ_Language::Translations& t : record.Translations) {
        if (t.Language.Name != default_language) continue;
        const auto s = slot_of.find(t.Object.iniID);
        if (s != slot_of.end() && !source[s->second]) source[s->second] = &t.value;
    }

    // A number counts once per language: the first non-empty text decides.
    std::vector<std::uint8_t> counted(slot_of.size() * out.languages.size(), 0);
    for (const QJ_Language::Translations& t : record.Translations) {
        if (t.value.empty()) continue;
        std::size_t l = 0;
        if (!language_Of(t.Language.Name, l)) continue;
        const auto s = slot_of.find(t.Object.iniID);
        if (s == slot_of.end()) continue;
        std::uint8_t& seen = counted[s->second * out.languages.size() + l];
        if (seen) continue;
        seen = 1;
        LanguageProgress& p = out.languages[l];
        ++p.translated;
        const bool is_default = t.Language.Name == default_language;
        if (!is_default && t.modified != QJ_Language::False) ++p.needs_review;
        const std::string_view text_source =
            is_default ? std::string_view(t.value)
                       : (source[s->second] ? std::string_view(*source[s->second]) : std::string_view());
        if (check_Text(text_source, t.value, codepages[l]) != 0) ++p.with_warnings;
    }
    return out;
}

}  // namespace qj::review
