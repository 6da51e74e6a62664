#include "qj_exchange/Catalogue.h"

#include <string>

#include "QJ_Language/Database.h"

namespace qj::exchange {

namespace {

// The text of an index in a language, or nullptr when it has none.
const std::string* text_Of(const QJ_Language::Database& db, std::int32_t index, const std::string& language) {
    const std::int32_t at = db.find_Translation(index, language);
    return at < 0 ? nullptr : &db.record().Translations[static_cast<std::size_t>(at)].value;
}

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
    out.origin = record.LanguageFileName;
    if (out.source_language.empty()) return refused("the language file holds no language");
    if (db.exists_Language(target_language) == QJ_Language::False)
        return refused("the language file has no language \"" + target_language + "\"");
    if (target_language == out.source_language)
        return refused("\"" + target_language + "\" is the default language, the source of every text");
    out.entries.reserve(record.indexes.size());
    for (const QJ_Language::indexes& index : record.indexes) {
        const std::string* source = text_Of(db, index.iniID, out.source_language);
        if (!source || source->empty()) continue;  // nothing to translate
        Entry entry{index.iniID, index.Name, *source, {}, false};
        const std::int32_t at = db.find_Translation(index.iniID, target_language);
        if (at >= 0) {
            const QJ_Language::Translations& t = record.Translations[static_cast<std::size_t>(at)];
            entry.target = t.value;
            entry.needs_review = t.modified != QJ_Language::False;
        }
        out.entries.push_back(std::move(entry));
    }
    return out;
}

QJ_Language::Result<ImportReport> apply_Catalogue(QJ_Language::Database& db, const Catalogue& catalogue,
                                                  std::string language) {
    if (language.empty()) language = catalogue.target_language;
    if (language.empty()) return refused("the file names no target language: choose one");
    const std::string source_language = db.get_DefaultLanguage();
    if (language == source_language)
        return refused("\"" + language + "\" is the default language, the source of every text");
    ImportReport report;
    for (const Entry& entry : catalogue.entries) {
        auto unmatched = [&](std::string reason) {
            report.unmatched.push_back({entry.index, entry.parameter, std::move(reason)});
        };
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
        if (!entry.parameter.empty() && entry.parameter != name) {
            unmatched("index " + std::to_string(entry.index) + " is \"" + name + "\" in the language file");
            continue;
        }
        const std::string* source = text_Of(db, entry.index, source_language);
        if (!source || *source != entry.source) {
            unmatched("the original text changed since the export");
            continue;
        }
        if (entry.target.empty()) {
            ++report.empty;
            continue;
        }
        const std::string* held = text_Of(db, entry.index, language);
        if (held && *held == entry.target) {
            ++report.unchanged;
            continue;
        }
        db.update_Slot(std::to_string(entry.index), entry.target, language);
        const std::string* now = text_Of(db, entry.index, language);
        if (!now || *now != entry.target) {  // a record without a file name takes no texts
            unmatched("the language file did not take the text");
            continue;
        }
        ++report.changed;
    }
    return report;
}

}  // namespace qj::exchange
