/*
 * Builds an exchange catalogue from a language database for one target language, and applies an
 * imported catalogue back into the database. catalogue_Of pairs every index that has a
 * default-language text with the target language's current text, and turns that text's modified
 * flag into needs_review. On import, entry_Languages first settles one database language per
 * entry. apply_Catalogue then checks each entry against the database: index present, parameter
 * matching, no repeat, source text unchanged, stored size within the limit. Only then does it
 * write the entry with update_Slot and set its modified flag. A failing entry is recorded in the
 * report's unmatched list and the import goes on, while a language problem refuses the whole file
 * before anything is written.
 */
#include "qj_exchange/Catalogue.h"

#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "QJ_Language/Codepage.h"
#include "QJ_Language/Database.h"
#include "QJ_Language/LanguageCodepages.h"
#include "QJ_Language/LanguageFile.h"
#include "qj/Ascii.h"

namespace qj::exchange {

namespace {

// The text of an index in a language, or nullptr when it has none.
const std::string* text_Of(const QJ_Language::Database& db, std::int32_t index, const std::string& language) {
    // find_Translation answers a negative number when the index has no text in that language;
    // otherwise it answers a position in record().Translations.
    const std::int32_t at = db.find_Translation(index, language);
    return at < 0 ? nullptr : &db.record().Translations[static_cast<std::size_t>(at)].value;
}

// Wraps a message as a Usage failure, the kind every refusal in this file returns.
QJ_Language::Failure refused(std::string why) {
    return QJ_Language::fail(QJ_Language::Category::Usage, std::move(why));
}

}  // namespace

QJ_Language::Result<Catalogue> catalogue_Of(const QJ_Language::Database& db,
                                            const std::string& target_language) {
    const QJ_Language::ConfigurationFile& record = db.record();
    Catalogue out;
    out.source_language = db.get_DefaultLanguage();
    out.target_language = target_language;
    // The file's name, not its path: an export goes to other people, and the
    // folders of the translator's machine are none of theirs.
    out.origin = std::filesystem::path(record.LanguageFileName).filename().string();
    // A database with no default language has no source to export from.
    if (out.source_language.empty()) return refused("the language file holds no language");
    if (db.exists_Language(target_language) == QJ_Language::False)
        return refused("the language file has no language \"" + target_language + "\"");
    // Exporting into the default language would make each target its own source.
    if (target_language == out.source_language)
        return refused("\"" + target_language + "\" is the default language, the source of every text");
    // One entry per index at most; fewer when an index has no default-language text.
    out.entries.reserve(record.indexes.size());
    for (const QJ_Language::indexes& index : record.indexes) {
        const std::string* source = text_Of(db, index.iniID, out.source_language);
        // Only texts with a non-empty source are exported, and apply_Catalogue later accepts an
        // entry only when this same source text is still held.
        if (!source || source->empty()) continue;  // nothing to translate
        // The target stays empty and needs_review false unless the target language already holds a
        // text for the index.
        Entry entry{index.iniID, index.Name, *source, {}, false};
        const std::int32_t at = db.find_Translation(index.iniID, target_language);
        if (at >= 0) {
            const QJ_Language::Translations& t = record.Translations[static_cast<std::size_t>(at)];
            entry.target = t.value;
            // Any flag other than False marks the text for review; the PO writer then marks such
            // an entry fuzzy when its target is not empty.
            entry.needs_review = t.modified != QJ_Language::False;
        }
        out.entries.push_back(std::move(entry));
    }
    return out;
}

namespace {

// A language tag of the file as one of the language file's languages: the
// one whose tag it is, or whose tag is the file's without its region.
QJ_Language::Result<std::string> language_OfTag(const QJ_Language::Database& db, const std::string& tag) {
    // The primary part is the tag up to its first '-' or '_': "pt-BR" gives "pt", and a tag with
    // neither separator is used whole.
    const std::string primary = tag.substr(0, tag.find_first_of("-_"));
    std::string by_primary;
    // An exact tag match returns at once, wherever it stands in the list. A primary match is kept
    // only from the first language that has it, and is used when no exact match is found. So
    // "de-AT" finds a language tagged "de".
    for (const QJ_Language::Languages& l : db.record().Languages) {
        const std::string_view own = QJ_Language::language_Tag(l.Name);
        // A language with no known tag can never match.
        if (own.empty()) continue;
        if (qj::equals_NoCase(own, tag)) return l.Name;
        if (by_primary.empty() && qj::equals_NoCase(own, primary)) by_primary = l.Name;
    }
    if (by_primary.empty())
        return refused("the file's language \"" + tag + "\" is none of the language file's: choose one");
    return by_primary;
}

// The bytes the text of `language` takes in the language file: a code
// page never needs more bytes than UTF-8, so only a long text is converted.
std::size_t stored_Bytes(const std::string& text, const std::string& language,
                         const QJ_Language::CodepageChoice& codepages) {
    // A text within the limit in UTF-8 passes without encoding, because its code-page form is no
    // longer. Only a longer text is encoded, which can bring it under the limit: a text a few
    // bytes over in UTF-8 may still fit in a single-byte code page.
    if (text.size() <= QJ_Language::kMaxLanguageFileTextBytes) return text.size();
    return QJ_Language::language_Codepage(language, codepages).encode(text).size();
}

// CR LF for each bare LF of `target` when its source breaks lines with CR LF
// only; false when nothing was to restore (a source of mixed or LF breaks is
// the translator's model, and is left alone).
bool restore_Breaks(const std::string& source, std::string& target) {
    // A source with no CR LF has nothing to restore.
    if (source.find("\r\n") == std::string::npos) return false;
    // Any LF in the source that does not follow a CR means mixed or LF breaks, so the target is
    // left as the translator wrote it.
    for (std::size_t at = source.find('\n'); at != std::string::npos; at = source.find('\n', at + 1))
        if (at == 0 || source[at - 1] != '\r') return false;
    bool bare = false;
    // The scan stops at the first bare LF; a target whose every LF already follows a CR needs
    // nothing.
    for (std::size_t at = target.find('\n'); at != std::string::npos && !bare; at = target.find('\n', at + 1))
        bare = at == 0 || target[at - 1] != '\r';
    if (!bare) return false;
    std::string out;
    out.reserve(target.size() + target.size() / 16);
    for (std::size_t i = 0; i < target.size(); ++i) {
        // A CR is added only before a bare LF, so existing pairs stay single: "a\nb\r\nc" becomes
        // "a\r\nb\r\nc".
        if (target[i] == '\n' && (i == 0 || target[i - 1] != '\r')) out += '\r';
        out += target[i];
    }
    target = std::move(out);
    return true;
}

}  // namespace

// Answers one language per entry, in entry order, so that apply_Catalogue can look it up by the
// entry's position.
QJ_Language::Result<std::vector<std::string>> entry_Languages(const QJ_Language::Database& db,
                                                              const Catalogue& catalogue,
                                                              const std::string& language) {
    std::vector<std::string> out;
    out.reserve(catalogue.entries.size());
    if (!language.empty()) {
        // One language chosen for the whole file: only a file of one language.
        const Entry* first = nullptr;
        for (const Entry& e : catalogue.entries) {
            // An entry naming neither a language nor a tag does not count. The first entry that
            // names either sets the pair that every later naming entry must match in both fields.
            if (e.language.empty() && e.language_tag.empty()) continue;
            if (!first) first = &e;
            if (e.language != first->language || e.language_tag != first->language_tag)
                return refused("the file holds the texts of several languages (" +
                               (first->language.empty() ? first->language_tag : first->language) + ", " +
                               (e.language.empty() ? e.language_tag : e.language) +
                               "): import it without choosing a language");
        }
        // Every entry goes into the chosen language, including entries that named none.
        out.assign(catalogue.entries.size(), language);
        return out;
    }
    // Each distinct tag is resolved against the database once; an unknown tag fails the whole call
    // at the first entry that carries it.
    std::unordered_map<std::string, std::string> of_tag;
    for (const Entry& e : catalogue.entries) {
        // Each entry uses its own language name first, then its tag, then the catalogue's target
        // language; an entry with none of these refuses the whole file.
        if (!e.language.empty()) {
            out.push_back(e.language);
        } else if (!e.language_tag.empty()) {
            auto it = of_tag.find(e.language_tag);
            if (it == of_tag.end()) {
                auto named = language_OfTag(db, e.language_tag);
                if (!named) return std::move(named.error());
                it = of_tag.emplace(e.language_tag, std::move(named).value()).first;
            }
            out.push_back(it->second);
        } else if (!catalogue.target_language.empty()) {
            out.push_back(catalogue.target_language);
        } else {
            return refused("the file names no target language: choose one");
        }
    }
    return out;
}

QJ_Language::Result<ImportReport> apply_Catalogue(QJ_Language::Database& db, const Catalogue& catalogue,
                                                  std::string language,
                                                  const QJ_Language::CodepageChoice& codepages) {
    // With no chosen language, an empty catalogue gives entry_Languages nothing to refuse, so this
    // check is what refuses a file that names no language at all.
    if (language.empty() && catalogue.entries.empty() && catalogue.target_language.empty())
        return refused("the file names no target language: choose one");
    auto chosen = entry_Languages(db, catalogue, language);
    if (!chosen) return std::move(chosen.error());
    const std::vector<std::string>& languages = chosen.value();
    const std::string source_language = db.get_DefaultLanguage();
    // An entry resolving to the default language refuses the whole file before any text is
    // written.
    for (const std::string& l : languages)
        if (l == source_language)
            return refused("\"" + l + "\" is the default language, the source of every text");
    ImportReport report;
    // The key is the index number, a newline and the language name, so one index may be taken once
    // for each language.
    std::unordered_set<std::string> taken;  // index and language of each entry taken
    for (std::size_t i = 0; i < catalogue.entries.size(); ++i) {
        const Entry& entry = catalogue.entries[i];
        const std::string& into = languages[i];
        auto unmatched = [&](std::string reason) {
            report.unmatched.push_back({entry.index, entry.parameter, std::move(reason)});
        };
        // A refusal set by the codec, such as a PO plural entry, is carried over as the reason.
        if (!entry.refused.empty()) {
            unmatched(entry.refused);
            continue;
        }
        // An entry whose context or reference gave no positive index cannot be placed.
        if (entry.index <= 0) {
            unmatched("names no index number");
            continue;
        }
        const std::int32_t at = db.find_Index(entry.index);
        if (at < 0) {
            unmatched("the language file has no index " + std::to_string(entry.index));
            continue;
        }
        const std::string& name = db.record().indexes[static_cast<std::size_t>(at)].Name;
        // An empty parameter, as read_Index leaves one, skips the name check; any other parameter
        // must equal the index's name.
        if (!entry.parameter.empty() && entry.parameter != name) {
            unmatched("index " + std::to_string(entry.index) + " is \"" + name + "\" in the language file");
            continue;
        }
        // The repeat check comes after the index and parameter checks, so only an entry that would
        // otherwise qualify is counted as a repeat, and the first such entry wins.
        if (!taken.insert(std::to_string(entry.index) + '\n' + into).second) {
            unmatched("index " + std::to_string(entry.index) +
                      " appears more than once in the file: only its first entry was taken");
            continue;
        }
        const std::string* source = text_Of(db, entry.index, source_language);
        // Bytes must match exactly; a source edited since the export would pair the translation
        // with a different text.
        if (!source || *source != entry.source) {
            unmatched("the original text changed since the export");
            continue;
        }
        // An empty target is counted and never written, so an import never erases a held
        // translation.
        if (entry.target.empty()) {
            ++report.empty;
            continue;
        }
        std::string target = entry.target;
        // Breaks are restored before the size check and the comparison: the added CRs count toward
        // the limit, and a held text that already has CR LF compares equal.
        const bool restored = restore_Breaks(*source, target);
        if (const std::size_t bytes = stored_Bytes(target, into, codepages);
            bytes > QJ_Language::kMaxLanguageFileTextBytes) {
            unmatched("the translation takes " + std::to_string(bytes) + " bytes, more than the " +
                      std::to_string(QJ_Language::kMaxLanguageFileTextBytes) + " a language file holds");
            continue;
        }
        const QJ_Language::Flag mark = entry.needs_review ? QJ_Language::True : QJ_Language::False;
        std::int32_t held_at = db.find_Translation(entry.index, into);
        if (held_at >= 0) {
            const QJ_Language::Translations& held =
                db.record().Translations[static_cast<std::size_t>(held_at)];
            // When the held text is the same, at most the review flag changes, and neither
            // update_Slot nor the changed count is touched.
            if (held.value == target) {
                if ((held.modified != QJ_Language::False) == entry.needs_review) {
                    ++report.unchanged;
                } else {
                    db.set_TranslationModified(held_at, mark);
                    ++report.review_changed;
                }
                continue;
            }
        }
        db.update_Slot(std::to_string(entry.index), target, into);
        // The translation is looked up again after the write, because the write may add a new one.
        // Its value is compared to confirm that the write took.
        held_at = db.find_Translation(entry.index, into);
        if (held_at < 0 || db.record().Translations[static_cast<std::size_t>(held_at)].value != target) {
            unmatched("the language file did not take the text");  // a record without a file name takes none
            continue;
        }
        // The imported review mark is set after the write, so the stored flag follows the file.
        db.set_TranslationModified(held_at, mark);
        ++report.changed;
        // Restored breaks are counted only for entries actually written.
        if (restored) ++report.breaks_restored;
    }
    return report;
}

}  // namespace qj::exchange
