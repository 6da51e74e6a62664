#pragma once
// One target language of a language file as the entries another translator's
// tool works on: each text of the default language (the source) with its
// translation, identified by its index number and parameter name. Export
// builds a catalogue from the database; import applies one back, changing
// only the texts that differ and saying what it could not match.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "QJ_Language/Failure.h"

namespace QJ_Language {
class Database;
}

namespace qj::exchange {

struct Entry {
    std::int32_t index = 0;
    std::string parameter;  // the index's name in the language file
    std::string source;     // the text in the default language
    std::string target;     // the translation; empty when there is none
    bool needs_review = false;
};

struct Catalogue {
    std::string source_language;  // language names as the language file writes them
    std::string target_language;
    std::string origin;  // the language file's name, for the reader's information
    std::vector<Entry> entries;
};

// Every index with a text in the default language, in the file's index
// order. A Usage failure when the file has no such target language or it is
// the default language itself.
[[nodiscard]] QJ_Language::Result<Catalogue> catalogue_Of(const QJ_Language::Database& db,
                                                          const std::string& target_language);

// An entry that import left alone, and why.
struct Unmatched {
    std::int32_t index = 0;  // 0 when the entry named none
    std::string parameter;
    std::string reason;
};

struct ImportReport {
    std::size_t changed = 0;    // translations written
    std::size_t unchanged = 0;  // already held that text
    std::size_t empty = 0;      // no translation in the entry: the file's text is kept
    std::vector<Unmatched> unmatched;
};

// Writes each entry's translation into `language` (the catalogue's target
// language when empty) where it differs from the file's. An entry is not
// matched when its index is missing, names another parameter, or its source
// is no longer the default language's text (the original changed since the
// export: its translation would be stale). A Usage failure, changing
// nothing, when no target language is named or it is the default language.
[[nodiscard]] QJ_Language::Result<ImportReport> apply_Catalogue(QJ_Language::Database& db,
                                                                const Catalogue& catalogue,
                                                                std::string language = {});

}  // namespace qj::exchange
