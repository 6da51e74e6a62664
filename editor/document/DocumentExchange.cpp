// Translations coming back from other translators' tools (PO, XLIFF), as
// one recorded change. Built where the exchange library is (not for Windows).
#include <unordered_set>

#include "Document.h"
#include "qj_exchange/Catalogue.h"
#include "qj_exchange/Formats.h"

namespace Babelbox {

qj::exchange::ImportReport Document::import_Catalogue(const qj::exchange::Catalogue& catalogue,
                                                      const std::string& language) {
    const std::string target = language.empty() ? catalogue.target_language : language;
    // A language the file lacks would need a new column: Add new language
    // first, so that the import stays one change of texts.
    if (!target.empty() && !exists_Language(target))
        throw qj::exchange::ExchangeError("the language file has no language \"" + target +
                                          "\": add it first");
    std::vector<std::pair<std::int32_t, TextState>> before;
    std::unordered_set<std::int32_t> seen;
    for (const auto& entry : catalogue.entries)
        if (entry.index > 0 && seen.insert(entry.index).second)
            before.emplace_back(entry.index, state_Of(entry.index, target));
    keep_Loaded();
    begin_Recording();
    qj::exchange::ImportReport report;
    try {
        report = qj::exchange::apply_Catalogue(db(), catalogue, target);
    } catch (...) {
        (void)end_Recording();
        throw;
    }
    for (auto& [id, state] : before) {
        const TextState after = state_Of(id, target);
        if (after == state) continue;
        show_Translation(id, target, after.text);
        record(id, target, std::move(state));
    }
    // Inside a caller's recording the changes stay for it to take.
    (void)end_Recording();
    if (report.changed > 0) Cell_Modified();
    return report;
}

}  // namespace Babelbox
