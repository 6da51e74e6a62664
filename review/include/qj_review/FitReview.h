#pragma once
// The fit of every translation of a language file whose control's room its
// side file records: the count per language qjlang's stats gives, and the
// walk the benchmark times.
#include <cstddef>
#include <string>
#include <vector>

#include "qj_review/FitFile.h"

namespace QJ_Language {
struct ConfigurationFile;
}

namespace qj::review {

struct LanguageFit {
    std::string name;
    std::size_t checked = 0;  // texts whose room is known
    std::size_t flagged = 0;  // of those, too wide or too tall
};

// One pass over the translations; each language once, in the order of the
// file's languages.
[[nodiscard]] std::vector<LanguageFit> fit_Of(const QJ_Language::ConfigurationFile& record,
                                              const RoomTable& rooms, TextMeasurer& measurer);

}  // namespace qj::review
