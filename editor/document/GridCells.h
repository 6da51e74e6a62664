#pragma once
// The texts of the editor's grid: row 0 holds the headers, columns 0 and 1 a
// key's parameter name and ID, then one column per language. A rebuild
// writes every text into one arena (8 bytes a cell plus the text's bytes, no
// string object per cell); the few cells edited afterwards keep their own.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Babelbox {

class GridCells {
public:
    // rows x cols empty cells; the arena and the edited texts are dropped.
    void reset(int rows, int cols);
    void append_Row();

    [[nodiscard]] int rows() const { return rows_; }
    [[nodiscard]] int cols() const { return cols_; }
    [[nodiscard]] bool valid(int r, int c) const { return r >= 0 && c >= 0 && r < rows_ && c < cols_; }

    // Empty outside the grid.
    [[nodiscard]] std::string_view text(int r, int c) const;
    // The bulk path of a rebuild: appends to the arena.
    void fill(int r, int c, std::string_view text);
    // The edit path: the cell keeps its own text.
    void set(int r, int c, std::string text);

    [[nodiscard]] std::size_t memory_Bytes() const;

private:
    struct Cell {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    static constexpr std::uint32_t kOwn = 0xFFFFFFFFu;  // length marking an edited cell
    [[nodiscard]] std::size_t at(int r, int c) const {
        return static_cast<std::size_t>(r) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(c);
    }

    int rows_ = 0, cols_ = 0;
    std::vector<Cell> cells_;
    std::string arena_;
    std::unordered_map<std::size_t, std::string> own_;
};

}  // namespace Babelbox
