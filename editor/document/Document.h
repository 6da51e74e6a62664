#pragma once
// The editor's document: the working database (MyDB), the copy taken at
// loading (LoadedDB), the Modified flag, the last search text, and the grid
// that shows the database, one row per index and one column per language.
// The grid is a view that edits update cell by cell; only loading, Revert,
// adding a language, deleting keys and Refresh rebuild it. Lookups of a row
// by ID and of a column by language are hash maps, so a rebuild is linear.
// The document is the one owner of the record: it lives in one indexed
// database, whose lookup tables are built at the first use that needs them
// (any change, the counts, an export), or when the view calls build_Lookups
// after showing a file just opened. An edit is addressed by its cell; the
// document knows which index and language the cell stands for.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ColumnCodepages.h"
#include "GridCells.h"
#include "QJ_Language/Admin.h"
#include "QJ_Language/Database.h"
#include "QJ_Language/Failure.h"
#include "QJ_Language/Records.h"
#include "TextChange.h"

namespace QJ_Language {
class Codepage;
}
namespace qj::exchange {
struct Catalogue;
struct ImportReport;
}  // namespace qj::exchange

namespace Babelbox {

class BackgroundRead;

inline constexpr const char* kHeaderKey = "Component.Property";
inline constexpr const char* kHeaderID = "ID";
// Column widths in twips, as the grid's layout fixes them.
inline constexpr int kWidthKey = 5500, kWidthID = 600, kWidthLanguage = 3000;

class Document {
public:
    // What a view needs to hear; a rebuild is one reset, an edit one cell.
    struct Listener {
        virtual ~Listener() = default;
        virtual void grid_AboutToReset() {}
        virtual void grid_Reset() {}
        virtual void cell_Changed(int /*row*/, int /*col*/) {}
        virtual void row_AboutToAppend(int /*row*/) {}
        virtual void row_Appended(int /*row*/) {}
        virtual void state_Changed() {}  // title, counts, menus
        // The column's code page changed: its header and marks are read again.
        virtual void column_Changed(int /*col*/) {}
    };

    explicit Document(QJ_Language::Admin& admin);
    ~Document();
    void set_Listener(Listener* listener) { listener_ = listener; }
    QJ_Language::Admin& admin() { return admin_; }

    // --- state -----------------------------------------------------------
    [[nodiscard]] const QJ_Language::ConfigurationFile& MyDB() const { return db_.record(); }
    [[nodiscard]] QJ_Language::ConfigurationFile get_MyDB() const { return db_.record(); }
    void set_MyDB(const QJ_Language::ConfigurationFile& DB);
    // The file as it was opened. Copied from the working database at the
    // first change only: opening a large file does not wait for the copy.
    [[nodiscard]] const QJ_Language::ConfigurationFile& LoadedDB() const {
        return loaded_kept_ ? loaded_ : db_.record();
    }
    [[nodiscard]] bool Modified() const { return modified_; }
    void Cell_Modified();
    // Undo back to the state last saved makes the document clean again.
    void set_Modified(bool modified);
    // The working database (its lookups are built at their first use).
    [[nodiscard]] const QJ_Language::Database& database() const { return db_; }
    // Builds the database's lookup tables over a file just opened; nothing
    // when they exist. Whoever shows the file calls it once the grid has
    // painted, so that the first rows do not wait for them.
    void build_Lookups();
    [[nodiscard]] bool has_Lookups() const { return db_.has_Lookups(); }
    // The eight document menu entries are enabled while this is true.
    [[nodiscard]] bool is_Open() const { return open_; }
    // The window caption: set_Title of the Modified flag.
    [[nodiscard]] std::string title() const;
    // The file shown: set by a successful open, emptied by Close.
    [[nodiscard]] const std::string& Text_FileName() const { return file_name_; }
    // Changes whenever another file is opened or the document is closed, so
    // what was bound to the file before (the translation dialog) can tell.
    [[nodiscard]] std::uint64_t generation() const { return generation_; }
    // Changes with the generation and on Revert: the edits recorded before
    // (the undo history) no longer apply to what is shown.
    [[nodiscard]] std::uint64_t history() const { return history_; }
    [[nodiscard]] const std::string& Text_Objects() const { return text_objects_; }
    [[nodiscard]] const std::string& Text_Languages() const { return text_languages_; }
    [[nodiscard]] const std::vector<std::string>& Combo_Languages() const { return combo_items_; }
    [[nodiscard]] const std::string& Combo_Text() const { return combo_text_; }
    // Grows whenever the combo's list is rebuilt, so a view refills it only then.
    [[nodiscard]] std::uint64_t Combo_Generation() const { return combo_generation_; }
    std::string FindText;

    // --- the grid --------------------------------------------------------
    [[nodiscard]] const GridCells& grid() const { return grid_; }
    [[nodiscard]] int rows() const { return grid_.rows(); }
    [[nodiscard]] int cols() const { return grid_.cols(); }
    [[nodiscard]] std::string_view cell(int row, int col) const { return grid_.text(row, col); }
    void set_Cell(int row, int col, std::string text);
    [[nodiscard]] static int column_Width(int col);  // twips

    // Characters of the longest ID text, so the view can size its column.
    [[nodiscard]] std::size_t longest_ID() const { return longest_id_; }
    // The longest parameter name (in bytes), so the view can fit its column.
    [[nodiscard]] std::string_view longest_Key() const { return grid_.text(longest_key_row_, 0); }
    [[nodiscard]] std::string get_ID(int Row) const { return std::string(grid_.text(Row, 1)); }
    // The index number a row stands for; 0 for the header and outside the grid.
    [[nodiscard]] std::int32_t index_At(int row) const {
        return row >= 1 && static_cast<std::size_t>(row) <= row_ids_.size()
                   ? row_ids_[static_cast<std::size_t>(row) - 1]
                   : 0;
    }
    [[nodiscard]] std::string get_Language(int Col) const { return std::string(grid_.text(0, Col)); }
    // First column whose header equals Language (columns 0 and 1 included), else 0.
    [[nodiscard]] int get_Col(std::string_view Language) const;
    // First row whose ID text equals ID (row 0 included), else 0.
    [[nodiscard]] int get_Row(std::string_view ID) const;

    // --- operations --------------------------------------------------------
    void init_Grid();
    // Loads and validates the file (name trimmed of blanks) and shows it,
    // clean, reading each language in the page `chosen` (remembered for the
    // file) gives it, else the table's, else a guess from its stored texts,
    // else the file default. On failure nothing changes and the failure
    // says why and where.
    [[nodiscard]] QJ_Language::Status open_LanguageFile(const std::string& name,
                                                        ColumnCodepages::Choices chosen = {});
    // A read of a file already under way (the one named on the command
    // line): the next open takes its result when it opens that very file
    // with no page remembered for it, and drops it otherwise.
    void expect_Read(std::unique_ptr<BackgroundRead> read);
    void refresh_Grid();
    // Stamps, validates and writes MyDB to its file; then clean. On failure
    // MyDB, the flag and the grid stay as they were and the failure says why.
    [[nodiscard]] QJ_Language::Status save_Document();
    void revert();
    void reset();

    // Add key: the text in the default language under the first free number,
    // then one new row. False, changing nothing, when the library stored
    // nothing (a blank text).
    bool add_Key(const std::string& value);
    void add_Language(const std::string& name);
    [[nodiscard]] bool exists_Language(const std::string& name) const;
    [[nodiscard]] std::string default_Language() const { return db_.get_DefaultLanguage(); }
    // Deletes these IDs with their translations, then rebuilds; answers
    // what went, so that restore_Keys can put it back where it was.
    RemovedKeys delete_Keys(const std::vector<std::int32_t>& ids);
    void restore_Keys(const RemovedKeys& removed);
    // Takes back an Add new language that no text was given in since.
    void remove_Language(const std::string& name);
    // The first row below `from_row` whose text in `col` contains `text`,
    // compared in lower case; 0 when none.
    [[nodiscard]] int find_Next(int from_row, int col, std::string_view text) const;

    // A translation typed into a language cell: overwrites the translation of
    // the cell's index and language in place or appends it, writes the cell
    // and sets Modified. O(1): no rebuild, no copy of the database. Nothing
    // for a header or key cell.
    // A text written by hand confirms the translation (its review flag is
    // cleared); a bulk replace passes `confirms` false and keeps the flag.
    void set_Translation(int row, int col, const std::string& text, bool confirms = true);

    // --- translations as the undo history sees them (DocumentEdits.cpp) -----
    // Every translation text or review flag written between the two calls
    // is recorded; nested calls join the outer recording.
    void begin_Recording();
    [[nodiscard]] std::vector<TextChange> end_Recording();
    // Puts back the state before (undo) or after (redo) the changes, cell
    // by cell; translations that did not exist are removed in one pass.
    void apply_Changes(const std::vector<TextChange>& changes, bool undo);
    // The translation shown in a language cell: its position in the
    // database, or -1 (a header, a key cell, a text not given yet).
    [[nodiscard]] std::int32_t translation_At(int row, int col) const;
    // Its `modified` flag is set: the original changed after it was written.
    [[nodiscard]] bool needs_Review(int row, int col) const;
    // Clears the flag (recorded); false when it was not set.
    bool mark_Reviewed(int row, int col);
    // The column of the default language, the source of the checks; 0 when none.
    [[nodiscard]] int default_Col() const;
    // The code page the texts of `language` are saved in.
    [[nodiscard]] const QJ_Language::Codepage* codepage_For(const std::string& language) const;

    // --- code pages of the languages (DocumentCodepages.cpp) -----------------
    [[nodiscard]] const ColumnCodepages& codepages() const { return pages_; }
    // A language column's page and where it came from; the file default for
    // the two key columns.
    [[nodiscard]] ColumnCodepage column_Codepage(int col) const;
    // "Russian — code page windows-1251 (from the language table)"; empty
    // for the key columns.
    [[nodiscard]] std::string describe_Column(int col) const;
    // The translator chose `page` for `language`: the texts of the language
    // that are as the file holds them are read again from the file in that
    // page; texts edited since stay as they are. The file is not touched
    // until saved, which then writes the language in `page`. `changes`
    // receives the texts changed (for the undo history). On failure (the
    // file cannot be read) nothing changes.
    [[nodiscard]] QJ_Language::Status change_Codepage(const std::string& language,
                                                      const QJ_Language::Codepage& page,
                                                      std::vector<TextChange>& changes);
    // Puts back the choices of an earlier state (undo); texts are not touched.
    void set_Codepages(const ColumnCodepages& pages);
    // Every text a save would refuse: its language's page lacks a character.
    [[nodiscard]] std::vector<QJ_Language::UnstorableText> unstorable_Texts() const;
    // Writes a catalogue's translations and review marks into `language`
    // (empty: each entry's own language, as the file says) by the rules of
    // apply_Catalogue, recorded, and shows them; fails, changing nothing, as
    // apply_Catalogue does, and for a language the file lacks.
    [[nodiscard]] QJ_Language::Result<qj::exchange::ImportReport> import_Catalogue(
        const qj::exchange::Catalogue& catalogue, const std::string& language);

    // Heap bytes of the grid and its lookups (for the memory figure).
    [[nodiscard]] std::size_t grid_Memory_Bytes() const;

private:
    // The database for a change: the grid's cells first stop borrowing its
    // texts, and stop answering for its positions.
    QJ_Language::Database& edit();
    // The record taken out to be changed as a whole, then put back by assign_Record.
    [[nodiscard]] QJ_Language::ConfigurationFile take_Record();
    void assign_Record(QJ_Language::ConfigurationFile db);
    void begin_Rebuild(int rows, int cols);
    void end_Rebuild();
    void reserve_Cells();
    // Each answers whether its rows (IDs) or columns (languages) are unique.
    bool fill_Indexes();
    bool fill_Languages();
    void fill_Translations(bool rows_unique);
    void state_Changed() {
        if (listener_) listener_->state_Changed();
    }
    // The translation of (id, language) as it stands, for the recording.
    [[nodiscard]] TextState state_Of(std::int32_t id, const std::string& language) const;
    void record(std::int32_t id, const std::string& language, TextState before);
    void show_Translation(std::int32_t id, const std::string& language, std::string_view text);

    QJ_Language::Admin& admin_;
    QJ_Language::Database db_;
    // The grid's cells know the positions of their translations while
    // nothing changed the database since the grid was filled (and each row's
    // ID and each column's language lead to that row and column alone).
    bool origins_current_ = false;
    // set_MyDB took a record that no validation has seen since.
    bool unvalidated_ = false;
    QJ_Language::ConfigurationFile loaded_;
    bool loaded_kept_ = true;  // false: loaded_ is still the working database itself
    void keep_Loaded() {
        if (loaded_kept_) return;
        loaded_ = db_.record();
        loaded_kept_ = true;
    }
    bool modified_ = false;
    bool open_ = false;
    std::uint64_t generation_ = 0;
    std::uint64_t history_ = 0;
    int recording_ = 0;
    std::vector<TextChange> recorded_;
    void columns_Changed();
    ColumnCodepages pages_;
    ColumnCodepages opened_pages_;  // as the file was opened, for Revert
    std::string file_name_, text_objects_, text_languages_, combo_text_;
    std::vector<std::string> combo_items_;
    std::uint64_t combo_generation_ = 0;
    GridCells grid_;
    std::size_t longest_id_ = 0;
    int longest_key_row_ = 0;
    std::vector<std::int32_t> row_ids_;                     // the ID of each row from 1
    std::unordered_map<std::int32_t, int> row_of_id_;       // first row of each ID
    std::unordered_map<std::string, int> col_of_language_;  // first column of each language (from 2)
    Listener* listener_ = nullptr;
    std::unique_ptr<BackgroundRead> early_read_;
};

// The decimal text of a number when `text` is exactly that text, else false.
bool parse_ID(std::string_view text, std::int32_t& out);

}  // namespace Babelbox
