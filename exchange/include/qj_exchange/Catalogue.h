#pragma once
// One target language of a language file as the entries another translator's
// tool works on: each text of the default language (the source) with its
// translation, identified by its index number and parameter name. Export
// builds a catalogue from the database; import applies one back, changing
// only the texts that differ and saying what it could not match.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "QJ_Language/Failure.h"
#include "QJ_Language/LanguageCodepages.h"

namespace QJ_Language {
class Database;
}

namespace qj::exchange {

struct Entry {
    Entry() = default;
    Entry(std::int32_t index_, std::string parameter_, std::string source_, std::string target_, bool review)
        : index(index_),
          parameter(std::move(parameter_)),
          source(std::move(source_)),
          target(std::move(target_)),
          needs_review(review) {}

    std::int32_t index = 0;
    std::string parameter;  // the index's name in the language file
    std::string source;     // the text in the default language
    std::string target;     // the translation; empty when there is none
    bool needs_review = false;
    // The language of this entry's translation where the file says it per
    // part (an XLIFF file of several <file>s): a name as language files write
    // them, else the part's language tag ("de"). Empty: the catalogue's.
    std::string language;
    std::string language_tag;
    // Why the entry cannot be taken as it is (a plural entry, a text the file
    // format cut): import reports it instead of guessing.
    std::string refused;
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
    std::size_t changed = 0;          // translations written
    std::size_t unchanged = 0;        // already held that text and review mark
    std::size_t review_changed = 0;   // the text was held; only its review mark changed
    std::size_t empty = 0;            // no translation in the entry: the file's text is kept
    std::size_t breaks_restored = 0;  // translations whose LF line breaks became CR LF again
    std::vector<Unmatched> unmatched;

    // Whether any entry of the file met a text of the language file.
    [[nodiscard]] bool matched_Any() const { return changed + unchanged + review_changed + empty > 0; }
};

// Writes each entry's translation into its language (`language` when given,
// else the entry's own or the catalogue's target language) where it differs
// from the file's, and its review mark: an entry the file marks as needing
// review (PO fuzzy, an XLIFF target not approved) sets the translation's
// `modified` flag, a confirmed one clears it. An entry is not matched when
// its index is missing, names another parameter, its source is no longer the
// default language's text (the original changed since the export: its
// translation would be stale), it repeats an index already taken from the
// file, the reader refused it, or its translation is longer than a language
// file holds in its language's code page (of `codepages`, those the file is
// read and written in). A translation whose source breaks lines with CR LF and that
// came back with bare LF (as PO editors write them) gets its CR LF back: VB6
// multi-line text boxes need them. A Usage failure, changing nothing, when
// no target language is known, it is the default language, or `language`
// is given for a file that holds several languages.
[[nodiscard]] QJ_Language::Result<ImportReport> apply_Catalogue(QJ_Language::Database& db,
                                                                const Catalogue& catalogue,
                                                                std::string language = {},
                                                                const QJ_Language::CodepageChoice& codepages = {});

// The target language each entry of `catalogue` is written into by
// apply_Catalogue(db, catalogue, language), in entry order (failing as it does).
[[nodiscard]] QJ_Language::Result<std::vector<std::string>> entry_Languages(const QJ_Language::Database& db,
                                                                            const Catalogue& catalogue,
                                                                            const std::string& language = {});

}  // namespace qj::exchange
