#pragma once
// A text of the project's language that a run changes under an index already
// stored: the translations of every other language were made from the old
// text, so each is marked as needing review (its `modified` flag), which
// the editor shows and a translator clears.
#include <cstdint>
#include <string>

namespace QJ_Language {
class Database;
}

namespace QJ_Language_AddIn {

// Marks the translations of index `iniID` in every language but `language`;
// answers how many were not marked before.
long flag_ForReview(QJ_Language::Database& db, std::int32_t iniID, const std::string& language);

}  // namespace QJ_Language_AddIn
