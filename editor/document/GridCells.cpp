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
    row_start_.assign(static_cast<std::size_t>(rows_) + 1, 0);
    std::vector<Cell>().swap(cells_);
    std::vector<Pending>().swap(pending_);
    arena_.clear();
    own_.clear();
}

void GridCells::reserve(std::size_t text_bytes, std::size_t language_cells) {
    arena_.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(text_bytes, kArenaLimit)));
    pending_.reserve(language_cells);
}

void GridCells::seal() {
    // The arena grew by doubling; the rebuild is done, so its slack goes.
    if (arena_.capacity() > arena_.size() + arena_.size() / 4) arena_.shrink_to_fit();
    if (pending_.empty()) return;
    // Counting sort by row keeps the order of filling within a row.
    std::fill(row_start_.begin(), row_start_.end(), 0);
    for (const Pending& p : pending_) ++row_start_[p.row + 1];
    for (std::size_t r = 1; r < row_start_.size(); ++r) row_start_[r] += row_start_[r - 1];
    std::vector<std::size_t> next(row_start_.begin(), row_start_.end() - 1);
    cells_.resize(pending_.size());
    for (const Pending& p : pending_) cells_[next[p.row]++] = p.cell;
    std::vector<Pending>().swap(pending_);  // `= {}` would keep the capacity
    std::vector<std::size_t>().swap(next);

    // Each row by column, the later of two fills of one cell kept; rows
    // filled language by language are in order already.
    auto by_col = [](const Cell& a, const Cell& b) { return a.col < b.col; };
    std::size_t out = 0;
    for (std::size_t r = 0; r + 1 < row_start_.size(); ++r) {
        const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(row_start_[r]);
        const auto last = cells_.begin() + static_cast<std::ptrdiff_t>(row_start_[r + 1]);
        if (!std::is_sorted(first, last, by_col)) std::stable_sort(first, last, by_col);
        row_start_[r] = out;
        for (auto it = first; it != last; ++it) {
            const std::uint32_t origin = it->origin;
            while (std::next(it) != last && std::next(it)->col == it->col) ++it;
            cells_[out] = *it;
            cells_[out++].origin = origin;
        }
    }
    row_start_.back() = out;
    cells_.resize(out);
    cells_.shrink_to_fit();
}

void GridCells::append_Row() {
    keys_.resize(keys_.size() + kKeyCols);
    row_start_.push_back(row_start_.back());
    ++rows_;
}

const GridCells::Cell* GridCells::find_Cell(int r, int c) const {
    const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(row_start_[static_cast<std::size_t>(r)]);
    const auto last =
        cells_.begin() + static_cast<std::ptrdiff_t>(row_start_[static_cast<std::size_t>(r) + 1]);
    const auto col = static_cast<std::uint32_t>(c);
    const auto it =
        std::lower_bound(first, last, col, [](const Cell& a, std::uint32_t v) { return a.col < v; });
    return it != last && it->col == col ? &*it : nullptr;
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

void GridCells::fill(int r, int c, std::string_view text, std::uint32_t origin) {
    if (!valid(r, c)) return;
    if (!own_.empty()) own_.erase(key(r, c));
    if (arena_.size() + text.size() >= kArenaLimit) {
        set(r, c, std::string(text));
        text = {};  // the cell keeps its own text, and its origin below
    }
    const Span span{static_cast<std::uint32_t>(arena_.size()), static_cast<std::uint32_t>(text.size())};
    arena_.append(text);
    if (r == 0)
        header_[static_cast<std::size_t>(c)] = span;
    else if (c < kKeyCols)
        keys_[static_cast<std::size_t>(r - 1) * kKeyCols + static_cast<std::size_t>(c)] = span;
    else
        pending_.push_back(
            Pending{static_cast<std::uint32_t>(r), Cell{static_cast<std::uint32_t>(c), span, origin}});
}

void GridCells::set(int r, int c, std::string text) {
    if (!valid(r, c)) return;
    own_[key(r, c)] = std::move(text);
}

std::size_t GridCells::memory_Bytes() const {
    std::size_t bytes = (header_.capacity() + keys_.capacity()) * sizeof(Span) +
                        row_start_.capacity() * sizeof(std::size_t) + cells_.capacity() * sizeof(Cell) +
                        pending_.capacity() * sizeof(Pending) + arena_.capacity();
    for (const auto& [k, text] : own_) bytes += sizeof(k) + sizeof(text) + 16 + text.capacity();
    return bytes;
}

}  // namespace Babelbox
