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
#include "QJ_Language/Failure.h"
#include "QJ_Language/Records.h"

namespace QJ_Language {

// Streams the record element by element (no second tree in memory).
QJ_LANGUAGE_EXPORT void write_RecordJson(const ConfigurationFile& db, std::ostream& out);

// Parses the JSON form; a failure says where in its message
// ("Translations[3].value: expected a string"), and names no file.
QJ_LANGUAGE_EXPORT Result<ConfigurationFile> read_RecordJson(std::string_view text);

}  // namespace QJ_Language
