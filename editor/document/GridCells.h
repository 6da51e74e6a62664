#pragma once
// The texts of the editor's grid: row 0 holds the headers, columns 0 and 1 a
// key's parameter name and ID, then one column per language. Memory follows
// what the database holds, never rows x columns: the headers and the two key
// columns are dense (one per language, two per key), the language cells keep
// only the texts there are, per column sorted by row: a file stores its
// translations a language at a time, so a column fills in order and a
// rebuild seldom has anything to sort. A rebuild writes every
// text into one arena; the few cells edited afterwards keep their own. A
// language cell also remembers where its text came from (the position of
// the translation it was filled from), so that the cells shown can be traced
// back to the database before any lookup table over it exists.
// A file just opened is shown before its texts are copied: its language
// cells borrow them from the database's translations (borrow()) until the
// owner calls keep_Borrowed(), which it must before that database changes.
// The rule is checked: a borrowed cell of a database that changed since
// (its revision moved on) reads as empty, never as freed memory, and
// keep_Borrowed() then keeps nothing of it.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "QJ_Language/Database.h"

namespace Babelbox {

class GridCells {
public:
    static constexpr std::uint32_t kNoOrigin = 0xFFFFFFFFu;

    // rows x cols empty cells; the arena and the edited texts are dropped.
    // Begins a rebuild: fill() the texts, then seal().
    void reset(int rows, int cols);
    // Room for the rebuild's texts and language cells, so that filling a
    // large file never copies what it filled so far.
    void reserve(std::size_t text_bytes, std::size_t language_cells);
    // Sorts each language column filled out of order since reset() by row;
    // until then its cells may not be found. Linear for columns in order.
    void seal();
    void append_Row();

    [[nodiscard]] int rows() const { return rows_; }
    [[nodiscard]] int cols() const { return cols_; }
    [[nodiscard]] bool valid(int r, int c) const { return r >= 0 && c >= 0 && r < rows_ && c < cols_; }

    // Empty outside the grid.
    [[nodiscard]] std::string_view text(int r, int c) const;
    // The bulk path of a rebuild: appends to the arena. Of two fills of one
    // cell the later text is kept, and the earlier origin (the first match,
    // as the database's own lookups answer).
    void fill(int r, int c, std::string_view text, std::uint32_t origin = kNoOrigin);
    // The origin a language cell was filled with; kNoOrigin for any other cell.
    [[nodiscard]] std::uint32_t origin(int r, int c) const;
    // A language cell showing translation `origin` of `source` without a
    // copy; every borrowed cell of a rebuild borrows from the same source,
    // as it stands now.
    void borrow(int r, int c, const QJ_Language::Database& source, std::uint32_t origin);
    // Copies the borrowed texts into the arena: the source may change after.
    void keep_Borrowed();
    [[nodiscard]] bool borrows() const { return source_ != nullptr; }
    // The edit path: the cell keeps its own text.
    void set(int r, int c, std::string text);

    [[nodiscard]] std::size_t memory_Bytes() const;

private:
    struct Span {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    // The length of a borrowed span, whose offset is a position in source_:
    // no arena text is that long.
    static constexpr std::uint32_t kBorrowed = 0xFFFFFFFFu;
    struct Cell {  // a language cell of one column
        std::uint32_t row = 0;
        Span span;
        std::uint32_t origin = kNoOrigin;
    };
    static constexpr int kKeyCols = 2;
    [[nodiscard]] std::size_t key(int r, int c) const {
        return static_cast<std::size_t>(r) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(c);
    }
    [[nodiscard]] std::string_view arena_Text(Span s) const {
        if (s.length == kBorrowed) return borrowed_Text(s.offset);
        return std::string_view(arena_).substr(s.offset, s.length);
    }
    // Empty once the source changed: its texts may be gone.
    [[nodiscard]] std::string_view borrowed_Text(std::uint32_t origin) const {
        if (!source_ || source_->revision() != source_revision_) return {};
        return source_->record().Translations[origin].value;
    }
    // Where `text` is kept: in the arena, or (past its limit) as the cell's own.
    Span keep(int r, int c, std::string_view text);
    [[nodiscard]] const Cell* find_Cell(int r, int c) const;

    int rows_ = 0, cols_ = 0;
    std::vector<Span> header_;                // row 0, one per column
    std::vector<Span> keys_;                  // columns 0 and 1 of rows 1 and up
    std::vector<std::vector<Cell>> columns_;  // language column c at c - kKeyCols, sorted by row once sealed
    std::string arena_;
    const QJ_Language::Database* source_ = nullptr;  // of the borrowed cells
    std::uint64_t source_revision_ = 0;              // its revision when they were borrowed
    std::unordered_map<std::size_t, std::string> own_;   // edited cells by key()
};

}  // namespace Babelbox
