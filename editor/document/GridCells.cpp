#include "GridCells.h"

namespace Babelbox {

void GridCells::reset(int rows, int cols) {
    rows_ = rows < 0 ? 0 : rows;
    cols_ = cols < 0 ? 0 : cols;
    cells_.assign(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_), Cell{});
    arena_.clear();
    own_.clear();
}

void GridCells::append_Row() {
    cells_.resize(cells_.size() + static_cast<std::size_t>(cols_));
    ++rows_;
}

std::string_view GridCells::text(int r, int c) const {
    if (!valid(r, c)) return {};
    const std::size_t i = at(r, c);
    const Cell& cell = cells_[i];
    if (cell.length == kOwn) return own_.at(i);
    return std::string_view(arena_).substr(cell.offset, cell.length);
}

void GridCells::fill(int r, int c, std::string_view text) {
    if (!valid(r, c)) return;
    // Offsets are 32-bit; a text that would not fit (never with files under
    // the library's size limit) is kept as an edited cell instead.
    if (arena_.size() + text.size() >= kOwn) {
        set(r, c, std::string(text));
        return;
    }
    const std::size_t i = at(r, c);
    if (cells_[i].length == kOwn) own_.erase(i);
    cells_[i] = Cell{static_cast<std::uint32_t>(arena_.size()), static_cast<std::uint32_t>(text.size())};
    arena_.append(text);
}

void GridCells::set(int r, int c, std::string text) {
    if (!valid(r, c)) return;
    const std::size_t i = at(r, c);
    own_[i] = std::move(text);
    cells_[i].length = kOwn;
}

std::size_t GridCells::memory_Bytes() const {
    std::size_t bytes = cells_.capacity() * sizeof(Cell) + arena_.capacity();
    for (const auto& [key, text] : own_) bytes += sizeof(key) + sizeof(text) + 16 + text.capacity();
    return bytes;
}

}  // namespace Babelbox
