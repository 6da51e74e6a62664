#include "qj_review/Progress.h"

#include <unordered_map>
#include <unordered_set>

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
    std::unordered_set<std::int32_t> numbers;
    for (const QJ_Language::indexes& i : record.indexes) numbers.insert(i.iniID);
    out.numbers = numbers.size();

    const std::string default_language = db.get_DefaultLanguage();
    // A number counts once per language: the first non-empty text decides.
    std::unordered_set<std::uint64_t> counted;
    for (const QJ_Language::Translations& t : record.Translations) {
        if (t.value.empty()) continue;
        const auto l = language_at.find(t.Language.Name);
        if (l == language_at.end() || !numbers.contains(t.Object.iniID)) continue;
        const std::uint64_t key =
            (std::uint64_t{static_cast<std::uint32_t>(t.Object.iniID)} << 32) | l->second;
        if (!counted.insert(key).second) continue;
        LanguageProgress& p = out.languages[l->second];
        ++p.translated;
        const bool is_default = t.Language.Name == default_language;
        if (!is_default && t.modified != QJ_Language::False) ++p.needs_review;
        std::string_view source = t.value;
        if (!is_default) {
            const std::int32_t at = db.find_Translation(t.Object.iniID, default_language);
            source = at < 0 ? std::string_view()
                            : std::string_view(record.Translations[static_cast<std::size_t>(at)].value);
        }
        if (check_Text(source, t.value, codepages[l->second]) != 0) ++p.with_warnings;
    }
    return out;
}

}  // namespace qj::review
