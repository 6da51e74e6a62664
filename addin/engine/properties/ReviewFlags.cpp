#include "engine/properties/ReviewFlags.h"

#include <QJ_Language/Database.h>

namespace QJ_Language_AddIn {

long flag_ForReview(QJ_Language::Database& db, std::int32_t iniID, const std::string& language) {
    // Positions, not names: the database's own rule decides which language
    // entry is the project's, so a name in another letter case is not taken
    // for a language of its own.
    const std::int32_t own = db.find_Translation(iniID, language);
    long flagged = 0;
    // A few languages per file: one lookup each.
    for (std::size_t i = 0; i < db.record().Languages.size(); ++i) {
        const std::int32_t at = db.find_Translation(iniID, db.record().Languages[i].Name);
        if (at < 0 || at == own) continue;
        if (db.record().Translations[static_cast<std::size_t>(at)].modified != QJ_Language::False) continue;
        db.set_TranslationModified(at, QJ_Language::True);
        ++flagged;
    }
    return flagged;
}

}  // namespace QJ_Language_AddIn
