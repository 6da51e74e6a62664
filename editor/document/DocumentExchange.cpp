// Translations coming back from other translators' tools (PO, XLIFF), as
// one recorded change. Built where the exchange library is (not for Windows).
#include <optional>
#include <set>
#include <unordered_set>

#include "Document.h"
#include "qj_exchange/Catalogue.h"
#include "qj_exchange/Formats.h"

namespace Babelbox {

QJ_Language::Result<qj::exchange::ImportReport> Document::import_Catalogue(
    const qj::exchange::Catalogue& catalogue, const std::string& language) {
    // The language of each entry, as the import will write it.
    auto chosen = qj::exchange::entry_Languages(db_, catalogue, language);
    if (!chosen) return std::move(chosen.error());
    const std::vector<std::string>& languages = chosen.value();
    // A language the file lacks would need a new column: Add new language
    // first, so that the import stays one change of texts.
    std::unordered_set<std::string> checked;
    std::set<std::pair<std::int32_t, std::string>> keys;
    std::vector<std::pair<std::int32_t, std::string>> touched;
    for (std::size_t i = 0; i < catalogue.entries.size(); ++i) {
        const std::string& into = languages[i];
        if (checked.insert(into).second && !exists_Language(into))
            return QJ_Language::fail(QJ_Language::Category::Usage,
                                     "the language file has no language \"" + into + "\": add it first");
        const std::int32_t id = catalogue.entries[i].index;
        if (id > 0 && keys.emplace(id, into).second) touched.emplace_back(id, into);
    }
    std::vector<TextState> before;
    before.reserve(touched.size());
    for (const auto& [id, into] : touched) before.push_back(state_Of(id, into));
    keep_Loaded();
    begin_Recording();
    std::optional<QJ_Language::Result<qj::exchange::ImportReport>> applied;
    try {
        applied.emplace(qj::exchange::apply_Catalogue(edit(), catalogue, language, pages_.library_Choice()));
    } catch (...) {
        (void)end_Recording();
        throw;
    }
    if (!*applied) {
        (void)end_Recording();
        return std::move(*applied);
    }
    const qj::exchange::ImportReport& report = applied->value();
    for (std::size_t i = 0; i < touched.size(); ++i) {
        const auto& [id, into] = touched[i];
        const TextState after = state_Of(id, into);
        if (after == before[i]) continue;
        show_Translation(id, into, after.text);
        record(id, into, std::move(before[i]));
    }
    // Inside a caller's recording the changes stay for it to take.
    (void)end_Recording();
    if (report.changed + report.review_changed > 0) Cell_Modified();
    return std::move(*applied);
}

}  // namespace Babelbox
