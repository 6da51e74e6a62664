#include "Document.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <future>
#include <span>
#include <unordered_set>
#include <utility>

#include "BackgroundRead.h"
#include "QJ_Language/Codepage.h"
#include "QJ_Language/CodepagesFile.h"
#include "QJ_Language/LanguageFile.h"
#include "qj/Ascii.h"

namespace Babelbox {

using QJ_Language::ConfigurationFile;

bool parse_ID(std::string_view text, std::int32_t& out) {
    if (text.empty() || text.size() > 11) return false;
    std::int32_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    // Only the canonical text: "007" or "+7" never appears in column 1.
    if (std::to_string(n) != text) return false;
    out = n;
    return true;
}

Document::Document(QJ_Language::Admin& admin) : admin_(admin) {
    init_Grid();
}

Document::~Document() = default;

void Document::expect_Read(std::unique_ptr<BackgroundRead> read) {
    early_read_ = std::move(read);
}

void Document::set_MyDB(const ConfigurationFile& DB) {
    keep_Loaded();
    assign_Record(DB);
    unvalidated_ = true;
}

void Document::build_Lookups() {
    if (db_.has_Lookups()) return;
    // The texts are copied while the user reads what was painted, not at
    // the first edit.
    grid_.keep_Borrowed();
    db_.build_Lookups();
}

QJ_Language::Database& Document::edit() {
    grid_.keep_Borrowed();
    origins_current_ = false;
    return db_;
}

ConfigurationFile Document::take_Record() {
    return edit().release();
}

void Document::assign_Record(ConfigurationFile db) {
    edit().assign(std::move(db));
}

void Document::Cell_Modified() {
    modified_ = true;
    state_Changed();
}

void Document::set_Modified(bool modified) {
    if (modified_ == modified) return;
    modified_ = modified;
    state_Changed();
}

std::string Document::title() const {
    std::string t = "Babelbox for QJ_Language v. " + admin_.version();
    if (modified_) t += "*";
    return t;
}

void Document::set_Cell(int row, int col, std::string text) {
    if (!grid_.valid(row, col)) return;
    grid_.set(row, col, std::move(text));
    if (listener_) listener_->cell_Changed(row, col);
}

int Document::column_Width(int col) {
    return col == 0 ? kWidthKey : col == 1 ? kWidthID : kWidthLanguage;
}

int Document::get_Col(std::string_view Language) const {
    if (grid_.cols() > 0 && grid_.text(0, 0) == Language) return 0;
    if (grid_.cols() > 1 && grid_.text(0, 1) == Language) return 1;
    const auto it = col_of_language_.find(std::string(Language));
    return it == col_of_language_.end() ? 0 : it->second;
}

int Document::get_Row(std::string_view ID) const {
    if (grid_.rows() > 0 && grid_.text(0, 1) == ID) return 0;
    std::int32_t id = 0;
    if (!parse_ID(ID, id)) return 0;
    const auto it = row_of_id_.find(id);
    return it == row_of_id_.end() ? 0 : it->second;
}

void Document::init_Grid() {
    begin_Rebuild(1, 2);
    end_Rebuild();
}

// A rebuild of the whole grid: the view is told before and after, and the
// lookups and the widest ID start again with it.
void Document::begin_Rebuild(int rows, int cols) {
    if (listener_) listener_->grid_AboutToReset();
    grid_.reset(rows, cols);
    grid_.fill(0, 0, kHeaderKey);
    grid_.fill(0, 1, kHeaderID);
    row_of_id_.clear();
    col_of_language_.clear();
    longest_id_ = 0;
    longest_key_row_ = 0;
}

void Document::end_Rebuild() {
    grid_.seal();
    if (listener_) listener_->grid_Reset();
}

QJ_Language::Status Document::open_LanguageFile(const std::string& name, ColumnCodepages::Choices chosen) {
    const std::string trimmed = QJ_Language::trim_Blanks(name);
    // The pages saved with the file, as every other reader takes them; a
    // side file that cannot be read opens nothing (the texts would be misread).
    auto saved = QJ_Language::read_CodepagesFile(trimmed);
    if (!saved) return std::move(saved.error());
    ColumnCodepages pages;
    pages.reset(*QJ_Language::Codepage::current(), std::move(chosen), std::move(saved).value());
    // The library's load with validation, read straight into the working
    // copy: the Admin's held database is not needed by the editor and would
    // be one more copy of a large file.
    // The read begun while the window was built serves only that file, and
    // only when no page was remembered or saved for it: it read in the default pages.
    const std::unique_ptr<BackgroundRead> early = std::move(early_read_);
    auto read = early && early->path() == trimmed && pages.chosen().empty() && pages.saved().empty()
                    ? early->take()
                    : QJ_Language::read_LanguageFile(trimmed, {pages.library_Choice(), true});
    if (!read) return std::move(read.error());
    ConfigurationFile loaded = std::move(read).value();
    // The guess of the pages nobody named only reads the texts: it runs while
    // the grid is filled, and on the rare file where a guess stands the texts
    // are read again and the grid filled again before anything is shown.
    // The vectors' elements stay where they are when the record moves.
    auto guess = std::async(std::launch::async,
                            [texts = std::span<const QJ_Language::Translations>(loaded.Translations),
                             languages = std::span<const QJ_Language::Languages>(loaded.Languages),
                             pages] { return guess_Codepages(texts, languages, pages); });
    loaded_ = ConfigurationFile{};
    loaded_kept_ = false;
    // Held at once; its lookup tables are built after it is shown.
    assign_Record(std::move(loaded));
    // The details and the flag describe the file now shown, before the view
    // hears of it.
    file_name_ = trimmed;
    unvalidated_ = false;
    pages_ = pages;
    opened_pages_ = std::move(pages);
    open_ = true;
    modified_ = false;
    ++generation_;
    ++history_;
    refresh_Grid();
    GuessedCodepages guessed;
    try {
        guessed = guess.get();
    } catch (...) {
        // Out of memory in the guess: the file is not half open.
        init_Grid();
        reset();
        throw;
    }
    if (!guessed.empty()) {
        ConfigurationFile db = take_Record();
        apply_Guesses(db, pages_, guessed);
        assign_Record(std::move(db));
        opened_pages_ = pages_;
        refresh_Grid();
    }
    return QJ_Language::Ok{};
}

void Document::refresh_Grid() {
    const ConfigurationFile& db = db_.record();
    text_objects_ = std::to_string(db.indexes.size());
    text_languages_ = std::to_string(db.Languages.size());
    begin_Rebuild(static_cast<int>(db.indexes.size()) + 1, static_cast<int>(db.Languages.size()) + 2);
    reserve_Cells();
    const bool rows_unique = fill_Indexes();
    const bool columns_unique = fill_Languages();
    fill_Translations(rows_unique);
    // The cells' origins answer translation_At only where each row's ID and
    // each column's language lead to that row and column alone, and where
    // every position fits one.
    origins_current_ = rows_unique && columns_unique && db.Translations.size() < GridCells::kNoOrigin;
    if (!origins_current_) build_Lookups();
    end_Rebuild();
    state_Changed();
}

void Document::reserve_Cells() {
    const ConfigurationFile& db = db_.record();
    std::size_t bytes = 0;
    for (const auto& e : db.indexes) bytes += e.Name.size() + 11;  // and the ID's digits
    for (const auto& l : db.Languages) bytes += l.Name.size();
    if (db_.has_Lookups())  // else the texts are borrowed (fill_Translations)
        for (const auto& t : db.Translations) bytes += t.value.size();
    grid_.reserve(bytes, db.Translations.size());
}

bool Document::fill_Indexes() {
    const auto& idx = db_.record().indexes;
    row_of_id_.reserve(idx.size());
    row_ids_.resize(idx.size());
    bool unique = true;
    for (std::size_t i = 0; i < idx.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        grid_.fill(row, 0, idx[i].Name);
        row_ids_[i] = idx[i].iniID;
        if (longest_key_row_ == 0 ||
            idx[i].Name.size() > idx[static_cast<std::size_t>(longest_key_row_ - 1)].Name.size())
            longest_key_row_ = row;
        const std::string id = std::to_string(idx[i].iniID);
        longest_id_ = std::max(longest_id_, id.size());
        grid_.fill(row, 1, id);
        if (!row_of_id_.try_emplace(idx[i].iniID, row).second) unique = false;
    }
    return unique;
}

bool Document::fill_Languages() {
    const auto& langs = db_.record().Languages;
    const auto L = static_cast<std::int32_t>(langs.size());
    // The combo lists languages by number, each the first language of its
    // number, as the library looks them up; one pass, not a scan per number.
    std::unordered_map<std::int32_t, std::size_t> first_numbered;
    first_numbered.reserve(langs.size());
    for (std::size_t p = 0; p < langs.size(); ++p) first_numbered.try_emplace(langs[p].iniID, p);
    const auto name_Numbered = [&](std::int32_t number) {
        const auto it = first_numbered.find(number);
        return it == first_numbered.end() ? std::string() : langs[it->second].Name;
    };
    combo_items_.clear();
    ++combo_generation_;
    combo_text_ = name_Numbered(1);
    for (std::int32_t i = 1; i <= L; ++i) combo_items_.push_back(name_Numbered(i));
    bool unique = true;
    for (std::int32_t i = 1; i <= L; ++i) {
        const auto& name = langs[static_cast<std::size_t>(i - 1)].Name;
        grid_.fill(0, i + 1, name);
        if (name == kHeaderKey || name == kHeaderID || !col_of_language_.try_emplace(name, i + 1).second)
            unique = false;
    }
    return unique;
}

void Document::fill_Translations(bool rows_unique) {
    // A translation whose ID has no row or whose language has no column is
    // skipped: the lookups answer 0, which would land on a header or a key.
    // Translations come in runs (a language at a time, key after key): the
    // last one's column and the row after the last one's are tried before
    // the hash maps. The row after counts only where each ID has one row.
    const ConfigurationFile& db = db_.record();
    const auto& idx = db.indexes;
    // A file just opened is shown without a copy of its texts: the cells
    // borrow them until the record changes or its tables are built.
    const bool borrow = !db_.has_Lookups();
    std::string_view language;
    int col = 0;
    bool have_language = false;
    std::size_t next_row = 1;
    for (std::size_t i = 0; i < db.Translations.size(); ++i) {
        const auto& t = db.Translations[i];
        if (!have_language || t.Language.Name != language) {
            const auto c = col_of_language_.find(t.Language.Name);
            col = c == col_of_language_.end() ? 0 : c->second;
            language = t.Language.Name;
            have_language = true;
        }
        if (col == 0) continue;
        std::size_t row = next_row;
        if (!rows_unique || row > idx.size() || idx[row - 1].iniID != t.Object.iniID) {
            const auto r = row_of_id_.find(t.Object.iniID);
            if (r == row_of_id_.end()) continue;
            row = static_cast<std::size_t>(r->second);
        }
        next_row = row + 1;
        if (borrow)
            grid_.borrow(static_cast<int>(row), col, db_, static_cast<std::uint32_t>(i));
        else
            grid_.fill(static_cast<int>(row), col, t.value, static_cast<std::uint32_t>(i));
    }
}

QJ_Language::Status Document::save_Document() {
    keep_Loaded();
    const QJ_Language::CodepageChoice codepages = pages_.library_Choice();
    const double now = QJ_Language::Admin::current_LocalDate();
    if (unvalidated_) {
        // A record handed in whole may lose entries to the save's validation:
        // a copy is saved, so that a failed save leaves the working database
        // as it was.
        ConfigurationFile copy = db_.record();
        if (QJ_Language::Status saved = QJ_Language::save_LanguageFile(copy, now, codepages); !saved) return saved;
        assign_Record(std::move(copy));
        unvalidated_ = false;
    } else {
        // Every change since the validated open keeps the record valid: the
        // library stamps it in place, its tables stay, and a failed save
        // gives the stamp back.
        const double date = db_.record().UpdateDate;
        const std::string version = db_.record().version;
        QJ_Language::Database& saving = edit();
        if (QJ_Language::Status saved = QJ_Language::save_LanguageFile(saving, now, codepages); !saved) {
            saving.set_UpdateDate(date);
            saving.set_version(version);
            return saved;
        }
    }
    modified_ = false;
    state_Changed();
    return QJ_Language::Ok{};
}

void Document::revert() {
    ++history_;
    if (loaded_kept_) assign_Record(loaded_);  // else nothing changed since the open
    pages_ = opened_pages_;
    refresh_Grid();
}

void Document::reset() {
    assign_Record(ConfigurationFile{});
    loaded_ = ConfigurationFile{};
    loaded_kept_ = true;
    admin_.set_ConfigurationFile(ConfigurationFile{});
    pages_ = ColumnCodepages{};
    opened_pages_ = pages_;
    init_Grid();
    open_ = false;
    file_name_.clear();
    text_objects_.clear();
    text_languages_.clear();
    combo_text_.clear();
    combo_items_.clear();
    ++combo_generation_;
    modified_ = false;
    ++generation_;
    ++history_;
    state_Changed();
}

bool Document::add_Key(const std::string& value) {
    keep_Loaded();
    QJ_Language::Database& db = edit();
    const std::int32_t id = db.get_FirstAvailableIniIndex();
    const std::string language = db.get_DefaultLanguage();
    db.append_Slot(std::to_string(id), value, language);
    const QJ_Language::indexes rec = db.get_IndexBYindex(id);
    if (rec.iniID == 0) return false;  // nothing was stored
    const int row = grid_.rows();
    if (listener_) listener_->row_AboutToAppend(row);
    grid_.append_Row();
    row_ids_.push_back(rec.iniID);
    grid_.set(row, 0, rec.Name);
    if (rec.Name.size() > longest_Key().size()) longest_key_row_ = row;
    std::string id_text = std::to_string(rec.iniID);
    longest_id_ = std::max(longest_id_, id_text.size());
    grid_.set(row, 1, std::move(id_text));
    row_of_id_.try_emplace(rec.iniID, row);
    const int col = get_Col(db.get_DefaultLanguage());
    if (col >= 2) grid_.set(row, col, value);
    if (listener_) listener_->row_Appended(row);
    Cell_Modified();
    return true;
}

bool Document::exists_Language(const std::string& name) const {
    return db_.exists_Language(name) == QJ_Language::True;
}

void Document::add_Language(const std::string& name) {
    keep_Loaded();
    edit().set_Language(name);
    modified_ = true;  // a change like any other: Exit must ask before losing it
    refresh_Grid();
}

RemovedKeys Document::delete_Keys(const std::vector<std::int32_t>& ids) {
    keep_Loaded();
    RemovedKeys removed;
    if (ids.empty()) return removed;
    // One pass for many keys: the same filtering as deleting them one by
    // one, then one validation instead of one per key. What goes is kept
    // with its position.
    const std::unordered_set<std::int32_t> gone(ids.begin(), ids.end());
    ConfigurationFile db = take_Record();
    for (std::size_t i = 0; i < db.indexes.size(); ++i)
        if (gone.contains(db.indexes[i].iniID)) removed.indexes.emplace_back(i, db.indexes[i]);
    for (std::size_t i = 0; i < db.Translations.size(); ++i)
        if (gone.contains(db.Translations[i].Object.iniID))
            removed.translations.emplace_back(i, std::move(db.Translations[i]));
    std::erase_if(db.indexes, [&](const QJ_Language::indexes& e) { return gone.contains(e.iniID); });
    std::erase_if(db.Translations,
                  [&](const QJ_Language::Translations& t) { return gone.contains(t.Object.iniID); });
    assign_Record(QJ_Language::validate_ConfigurationFile(std::move(db)));
    modified_ = true;
    refresh_Grid();
    return removed;
}

namespace {
// Puts entries back at the positions they were taken from: ascending
// positions into the shortened array rebuild the original order, linearly.
template <class T>
void merge_Back(std::vector<T>& into, const std::vector<std::pair<std::size_t, T>>& removed) {
    if (removed.empty()) return;
    std::vector<T> out;
    out.reserve(into.size() + removed.size());
    std::size_t next = 0;
    for (const auto& [position, entry] : removed) {
        while (out.size() < position && next < into.size()) out.push_back(std::move(into[next++]));
        out.push_back(entry);
    }
    while (next < into.size()) out.push_back(std::move(into[next++]));
    into = std::move(out);
}
}  // namespace

void Document::restore_Keys(const RemovedKeys& removed) {
    keep_Loaded();
    if (removed.empty()) return;
    ConfigurationFile db = take_Record();
    merge_Back(db.indexes, removed.indexes);
    merge_Back(db.Translations, removed.translations);
    assign_Record(std::move(db));
    modified_ = true;
    refresh_Grid();
}

void Document::remove_Language(const std::string& name) {
    keep_Loaded();
    ConfigurationFile db = take_Record();
    std::erase_if(db.Languages, [&](const QJ_Language::Languages& l) { return l.Name == name; });
    std::erase_if(db.Translations,
                  [&](const QJ_Language::Translations& t) { return t.Language.Name == name; });
    assign_Record(std::move(db));
    modified_ = true;
    refresh_Grid();
}

using qj::ascii_Lower;
using qj::is_Ascii;

int Document::find_Next(int from_row, int col, std::string_view text) const {
    if (text.empty() || col < 0 || col >= grid_.cols()) return 0;
    const std::string needle = QJ_Language::lower_Case(text);
    const bool needle_ascii = is_Ascii(needle);
    for (int r = std::max(from_row, 0) + 1; r < grid_.rows(); ++r) {
        const std::string_view cell = grid_.text(r, col);
        if (is_Ascii(cell)) {
            // ASCII cells are compared in place; a needle with other letters
            // cannot occur in them.
            if (!needle_ascii || cell.size() < needle.size()) continue;
            const auto hit = std::search(cell.begin(), cell.end(), needle.begin(), needle.end(),
                                         [](char a, char b) { return ascii_Lower(a) == b; });
            if (hit != cell.end()) return r;
        } else if (QJ_Language::lower_Case(cell).find(needle) != std::string::npos) {
            return r;
        }
    }
    return 0;
}

void Document::set_Translation(int row, int col, const std::string& text, bool confirms) {
    if (!open_ || row < 1 || col < 2 || !grid_.valid(row, col)) return;  // the dialog outlived a Close
    const std::int32_t id = index_At(row);
    const std::string language(grid_.text(0, col));
    keep_Loaded();
    const TextState before = state_Of(id, language);
    // The first one's value in place, or a new translation on the key's own
    // index entry (append_Slot would add a second, "#reserved" one). A blank
    // text is no new translation.
    QJ_Language::Database& db = edit();
    if (before.exists || !QJ_Language::trim_Blanks(text).empty()) db.update_Slot(std::to_string(id), text, language);
    // A translation written by hand is a confirmed one: a change of its
    // original has been seen. A new one may have copied another language's
    // flag: it starts clear.
    const std::int32_t at = db.find_Translation(id, language);
    const bool keeps_flag = !confirms && before.needs_review;
    if (at >= 0) db.set_TranslationModified(at, keeps_flag ? QJ_Language::True : QJ_Language::False);
    record(id, language, before);
    set_Cell(row, col, text);
    Cell_Modified();
}

std::size_t Document::grid_Memory_Bytes() const {
    return grid_.memory_Bytes() + row_of_id_.size() * 32 + row_of_id_.bucket_count() * sizeof(void*) +
           col_of_language_.size() * 64;
}

}  // namespace Babelbox
