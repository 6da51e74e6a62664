#include "GridCells.h"

#include <algorithm>

namespace Babelbox {

namespace {
// Offsets and lengths are 32-bit; a text that would not fit in the arena
// (never with files under the library's size limit) becomes an edited cell.
constexpr std::uint64_t kArenaLimit = 0xFFFFFFFFull;
}  // namespace

void GridCells::reset(int rows, int cols) {
    rows_ = rows < 0 ? 0 : rows;
    cols_ = cols < 0 ? 0 : cols;
    header_.assign(static_cast<std::size_t>(cols_), Span{});
    keys_.assign(rows_ > 0 ? static_cast<std::size_t>(rows_ - 1) * kKeyCols : 0, Span{});
    std::vector<std::vector<Cell>>(static_cast<std::size_t>(std::max(cols_ - kKeyCols, 0))).swap(columns_);
    arena_.clear();
    source_ = nullptr;
    own_.clear();
}

void GridCells::reserve(std::size_t text_bytes, std::size_t language_cells) {
    arena_.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(text_bytes, kArenaLimit)));
    // Files give most keys a text in every language.
    if (!columns_.empty())
        for (auto& column : columns_)
            column.reserve(std::min(language_cells / columns_.size(), static_cast<std::size_t>(rows_)));
}

void GridCells::seal() {
    // The arena grew by doubling; the rebuild is done, so its slack goes.
    if (arena_.capacity() > arena_.size() + arena_.size() / 4) arena_.shrink_to_fit();
    // Each column by row, the later text of two fills of one cell kept with
    // the earlier origin; a column filled in row order is left as it is.
    auto by_row = [](const Cell& a, const Cell& b) { return a.row < b.row; };
    for (auto& column : columns_) {
        if (std::adjacent_find(column.begin(), column.end(),
                               [](const Cell& a, const Cell& b) { return a.row >= b.row; }) == column.end()) {
            if (column.capacity() > column.size() + column.size() / 4) column.shrink_to_fit();
            continue;
        }
        std::stable_sort(column.begin(), column.end(), by_row);
        std::size_t out = 0;
        for (std::size_t i = 0; i < column.size(); ++i) {
            const std::uint32_t origin = column[i].origin;
            while (i + 1 < column.size() && column[i + 1].row == column[i].row) ++i;
            column[out] = column[i];
            column[out++].origin = origin;
        }
        column.resize(out);
        column.shrink_to_fit();
    }
}

void GridCells::append_Row() {
    keys_.resize(keys_.size() + kKeyCols);
    ++rows_;
}

const GridCells::Cell* GridCells::find_Cell(int r, int c) const {
    const auto& column = columns_[static_cast<std::size_t>(c - kKeyCols)];
    // A sealed column holds each row at most once, rows from 1: row r's cell
    // is at most at position r - 1, and at least at r - 1 less the rows the
    // column has no text in. A column with a text in most rows is searched
    // over a few cells, whatever the number of rows.
    const auto n = column.size();
    const auto row = static_cast<std::size_t>(r);
    const std::size_t shown = static_cast<std::size_t>(rows_) - 1;
    const std::size_t missing = shown > n ? shown - n : 0;
    const auto first =
        column.begin() + static_cast<std::ptrdiff_t>(std::min(row - 1 > missing ? row - 1 - missing : 0, n));
    const auto last = column.begin() + static_cast<std::ptrdiff_t>(std::min(row, n));
    if (first >= last) return nullptr;
    const auto it = std::lower_bound(first, last, static_cast<std::uint32_t>(r),
                                     [](const Cell& a, std::uint32_t v) { return a.row < v; });
    return it != last && it->row == static_cast<std::uint32_t>(r) ? &*it : nullptr;
}

std::string_view GridCells::text(int r, int c) const {
    if (!valid(r, c)) return {};
    if (!own_.empty()) {
        if (const auto it = own_.find(key(r, c)); it != own_.end()) return it->second;
    }
    if (r == 0) return arena_Text(header_[static_cast<std::size_t>(c)]);
    if (c < kKeyCols)
        return arena_Text(keys_[static_cast<std::size_t>(r - 1) * kKeyCols + static_cast<std::size_t>(c)]);
    const Cell* cell = find_Cell(r, c);
    return cell ? arena_Text(cell->span) : std::string_view{};
}

std::uint32_t GridCells::origin(int r, int c) const {
    if (!valid(r, c) || r == 0 || c < kKeyCols) return kNoOrigin;
    const Cell* cell = find_Cell(r, c);
    return cell ? cell->origin : kNoOrigin;
}

GridCells::Span GridCells::keep(int r, int c, std::string_view text) {
    if (arena_.size() + text.size() >= kArenaLimit) {
        set(r, c, std::string(text));
        return Span{};  // the cell keeps its own text
    }
    const Span span{static_cast<std::uint32_t>(arena_.size()), static_cast<std::uint32_t>(text.size())};
    arena_.append(text);
    return span;
}

void GridCells::borrow(int r, int c, const QJ_Language::Database& source, std::uint32_t origin) {
    if (!valid(r, c) || c < kKeyCols || r == 0 || origin >= source.record().Translations.size()) return;
    if (!own_.empty()) own_.erase(key(r, c));
    source_ = &source;
    source_revision_ = source.revision();
    columns_[static_cast<std::size_t>(c - kKeyCols)].push_back(
        Cell{static_cast<std::uint32_t>(r), Span{origin, kBorrowed}, origin});
}

void GridCells::keep_Borrowed() {
    if (!source_) return;
    std::size_t bytes = arena_.size();
    for (const auto& column : columns_)
        for (const auto& cell : column)
            if (cell.span.length == kBorrowed) bytes += borrowed_Text(cell.span.offset).size();
    arena_.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(bytes, kArenaLimit)));
    for (std::size_t i = 0; i < columns_.size(); ++i)
        for (auto& cell : columns_[i])
            if (cell.span.length == kBorrowed)
                cell.span = keep(static_cast<int>(cell.row), static_cast<int>(i) + kKeyCols,
                                 borrowed_Text(cell.span.offset));
    source_ = nullptr;
}

void GridCells::fill(int r, int c, std::string_view text, std::uint32_t origin) {
    if (!valid(r, c)) return;
    if (!own_.empty()) own_.erase(key(r, c));
    const Span span = keep(r, c, text);
    if (r == 0)
        header_[static_cast<std::size_t>(c)] = span;
    else if (c < kKeyCols)
        keys_[static_cast<std::size_t>(r - 1) * kKeyCols + static_cast<std::size_t>(c)] = span;
    else
        columns_[static_cast<std::size_t>(c - kKeyCols)].push_back(
            Cell{static_cast<std::uint32_t>(r), span, origin});
}

void GridCells::set(int r, int c, std::string text) {
    if (!valid(r, c)) return;
    own_[key(r, c)] = std::move(text);
}

std::size_t GridCells::memory_Bytes() const {
    std::size_t bytes = (header_.capacity() + keys_.capacity()) * sizeof(Span) +
                        columns_.capacity() * sizeof(std::vector<Cell>) + arena_.capacity();
    for (const auto& column : columns_) bytes += column.capacity() * sizeof(Cell);
    for (const auto& [k, text] : own_) bytes += sizeof(k) + sizeof(text) + 16 + text.capacity();
    return bytes;
}

}  // namespace Babelbox
