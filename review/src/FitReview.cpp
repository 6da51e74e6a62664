/*
 * Counts, per language, how many translations were checked against the recorded room of their
 * control and how many of those were flagged. Every language declared in the record gets a slot
 * first, in record order and even with zero counts; a language seen only in translations is
 * appended when first met. The parameter of a translation comes from the first index carrying its
 * number, and otherwise from the translation's own object name.
 */
#include "qj_review/FitReview.h"

#include <cstdint>
#include <unordered_map>

#include "QJ_Language/Records.h"

namespace qj::review {

std::vector<LanguageFit> fit_Of(const QJ_Language::ConfigurationFile& record, const RoomTable& rooms,
                                TextMeasurer& measurer) {
    std::vector<LanguageFit> out;
    std::unordered_map<std::string, std::size_t, TextHash, SameText> at;
    for (const QJ_Language::Languages& l : record.Languages)
        if (at.emplace(l.Name, out.size()).second) out.push_back({l.Name});
    // With no rooms nothing can be checked, so every declared language reports zeros.
    if (rooms.empty()) return out;
    // A translation names its text by number; the parameter is the index's.
    // Keys the file chose: a seeded table (the first index of a number names it).
    FlatMap<const std::string*> parameter_of;
    parameter_of.reserve(record.indexes.size());
    for (const QJ_Language::indexes& i : record.indexes) {
        const std::string*& name = parameter_of.get(static_cast<std::uint32_t>(i.iniID));
        // Only the first index with a given number names it; later indexes sharing the number are
        // ignored.
        if (!name) name = &i.Name;
    }
    for (const QJ_Language::Translations& t : record.Translations) {
        const std::string* const* named = parameter_of.find(static_cast<std::uint32_t>(t.Object.iniID));
        // A number with no index falls back to the name the translation carries.
        const std::string& parameter = named && *named ? **named : t.Object.Name;
        const ControlRoom* room = rooms.find(parameter);
        if (!room) continue;
        const FitResult result = check_Fit(*room, property_OfParameter(parameter), t.value, measurer);
        // NotChecked results count toward neither checked nor flagged, and do not add a language
        // on their own.
        if (result.fit == Fit::NotChecked) continue;
        auto it = at.find(t.Language.Name);
        if (it == at.end()) {
            it = at.emplace(t.Language.Name, out.size()).first;
            out.push_back({t.Language.Name});
        }
        ++out[it->second].checked;
        if (result.flagged()) ++out[it->second].flagged;
    }
    return out;
}

}  // namespace qj::review
