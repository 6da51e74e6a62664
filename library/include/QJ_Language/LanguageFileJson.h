#pragma once
// The JSON form of a language database record, for tools and tests:
// {"LanguageFileName": s, "UpdateDate": n, "version": s, "indexes": [...],
// "Languages": [...], "Translations": [...]}, strings in UTF-8, one array
// element per line. Reading it back requires every key and refuses unknown
// ones; a `modified` may be true/false or a whole number (a client's own
// flag value).
#include <ostream>
#include <string>
#include <string_view>

#include "QJ_Language/Export.h"
#include "QJ_Language/Records.h"

namespace QJ_Language {

// Streams the record element by element (no second tree in memory).
QJ_LANGUAGE_EXPORT void write_RecordJson(const ConfigurationFile& db, std::ostream& out);

// Parses the JSON form; on failure `error` says where ("Translations[3].value:
// expected a string") and `out` stays as it was.
QJ_LANGUAGE_EXPORT bool read_RecordJson(std::string_view text, ConfigurationFile& out, std::string& error);

}  // namespace QJ_Language
