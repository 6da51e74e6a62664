#pragma once
// One translation as an edit left it and as it was before: what the undo
// history keeps, instead of copies of the database. Deleted keys keep their
// entries with the positions they had.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "QJ_Language/Records.h"

namespace Babelbox {

struct TextState {
    bool exists = false;  // the language file holds a translation (perhaps empty)
    std::string text;
    bool needs_review = false;  // its `modified` flag
    bool operator==(const TextState&) const = default;
};

struct TextChange {
    std::int32_t id = 0;
    std::string language;
    TextState before, after;
};

struct RemovedKeys {
    std::vector<std::pair<std::size_t, QJ_Language::indexes>> indexes;
    std::vector<std::pair<std::size_t, QJ_Language::Translations>> translations;
    [[nodiscard]] bool empty() const { return indexes.empty() && translations.empty(); }
};

}  // namespace Babelbox
