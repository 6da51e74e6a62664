// The document's translations as the undo history sees them: recording what
// an edit changed, putting it back, the review flag.
#include <unordered_set>

#include "Document.h"
#include "QJ_Language/Codepage.h"
#include "QJ_Language/LanguageCodepages.h"

namespace Babelbox {

namespace {
// Joins an index and a language into one key, for example 42 and "French" give "42\nFrench"; the
// newline keeps the digits from running into the language name.
std::string key_Of(std::int32_t id, const std::string& language) {
    return std::to_string(id) + '\n' + language;
}
}  // namespace

// Finds the translation's position through find_Translation and answers an unset TextState when
// there is none, else its text and whether its review flag is set.
TextState Document::state_Of(std::int32_t id, const std::string& language) const {
    const std::int32_t at = db_.find_Translation(id, language);
    if (at < 0) return {};
    const auto& t = db_.record().Translations[static_cast<std::size_t>(at)];
    return {true, t.value, t.modified != QJ_Language::False};
}

// The caller takes `before` ahead of its change; only a change that altered the text, its
// existence or its flag is kept, and nothing is kept outside a recording.
void Document::record(std::int32_t id, const std::string& language, TextState before) {
    if (recording_ == 0) return;
    TextState after = state_Of(id, language);
    if (after == before) return;
    recorded_.push_back({id, language, std::move(before), std::move(after)});
}

// Only the outermost call clears what was recorded before; nested calls just deepen the count.
void Document::begin_Recording() {
    if (recording_++ == 0) recorded_.clear();
}

// Inner ends and an end without a begin answer nothing; the outermost end hands over the whole
// list.
std::vector<TextChange> Document::end_Recording() {
    if (recording_ == 0 || --recording_ > 0) return {};
    return std::move(recorded_);
}

// A translation whose index or language has no row or column (a deleted key, say) changes the
// database but no cell.
void Document::show_Translation(std::int32_t id, const std::string& language, std::string_view text) {
    const auto r = row_of_id_.find(id);
    const auto c = col_of_language_.find(language);
    if (r == row_of_id_.end() || c == col_of_language_.end()) return;
    set_Cell(r->second, c->second, std::string(text));
}

void Document::apply_Changes(const std::vector<TextChange>& changes, bool undo) {
    if (changes.empty()) return;
    keep_Loaded();
    // Translations that must not exist are removed together at the end: one
    // pass over the database, whatever their number.
    std::unordered_set<std::string> remove;
    // Undo walks the list backwards so that the earliest `before` wins: for A→B then B→C, undo
    // writes B, then A.
    auto step = [&](const TextChange& c) {
        const TextState& target = undo ? c.before : c.after;
        if (!target.exists) {
            remove.insert(key_Of(c.id, c.language));
            show_Translation(c.id, c.language, {});
            return;
        }
        // A later step may bring back a translation an earlier step marked for removal, so the
        // mark is dropped.
        remove.erase(key_Of(c.id, c.language));
        QJ_Language::Database& db = edit();
        db.update_Slot(std::to_string(c.id), target.text, c.language);
        // The position is looked up after update_Slot, since the slot may just have been appended.
        db.set_TranslationModified(db.find_Translation(c.id, c.language),
                                   target.needs_review ? QJ_Language::True : QJ_Language::False);
        show_Translation(c.id, c.language, target.text);
    };
    if (undo)
        for (auto it = changes.rbegin(); it != changes.rend(); ++it) step(*it);
    else
        for (const TextChange& c : changes) step(c);
    // The record is taken out and put back once, so all removals cost a single pass.
    if (!remove.empty()) {
        QJ_Language::ConfigurationFile db = take_Record();
        std::erase_if(db.Translations, [&](const QJ_Language::Translations& t) {
            return remove.contains(key_Of(t.Object.iniID, t.Language.Name));
        });
        assign_Record(std::move(db));
    }
    modified_ = true;
    state_Changed();
}

std::int32_t Document::translation_At(int row, int col) const {
    if (row < 1 || col < 2 || !grid_.valid(row, col)) return -1;
    if (origins_current_) {
        // Nothing changed since the grid was filled: its cell knows, and no
        // lookup table need be built for it.
        const std::uint32_t origin = grid_.origin(row, col);
        return origin == GridCells::kNoOrigin ? -1 : static_cast<std::int32_t>(origin);
    }
    // After any change the cells' positions are stale, so the row's index and the column's header
    // are looked up instead.
    return db_.find_Translation(index_At(row), std::string(grid_.text(0, col)));
}

bool Document::needs_Review(int row, int col) const {
    const std::int32_t at = translation_At(row, col);
    return at >= 0 && db_.record().Translations[static_cast<std::size_t>(at)].modified != QJ_Language::False;
}

bool Document::mark_Reviewed(int row, int col) {
    if (!needs_Review(row, col)) return false;
    const std::int32_t at = translation_At(row, col);
    const auto& t = db_.record().Translations[static_cast<std::size_t>(at)];
    const std::int32_t id = t.Object.iniID;
    const std::string language = t.Language.Name;
    // LoadedDB is kept before the edit, and `before` is taken first, so the recording sees the
    // flag go from set to cleared.
    keep_Loaded();
    TextState before = state_Of(id, language);
    edit().set_TranslationModified(at, QJ_Language::False);
    record(id, language, std::move(before));
    if (listener_) listener_->cell_Changed(row, col);
    Cell_Modified();
    return true;
}

int Document::default_Col() const {
    // get_Col may answer 0 or 1 when the default language matches a key column's header; both
    // count as none.
    const int col = get_Col(default_Language());
    return col >= 2 ? col : 0;
}

const QJ_Language::Codepage* Document::codepage_For(const std::string& language) const {
    // The language's own code page under this file's choices (a Russian
    // column is checked against windows-1251): what the library is handed.
    return pages_.of(language).page;
}

}  // namespace Babelbox
