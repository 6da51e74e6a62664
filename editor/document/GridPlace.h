#pragma once
// What a dialog beside the grid sees of the window that owns it: the rows
// the grid shows and its current cell, which the dialog may move. Each
// window answers it for its grid; the find and translation dialogs reach the
// document through its own objects and the grid through this, never through
// the window, so their rules run the same on both platforms and in tests.
#include <vector>

#include "TextSearch.h"

namespace Babelbox {

class GridPlace {
public:
    // The grid rows shown (row 0 the header), in the order shown.
    [[nodiscard]] virtual std::vector<int> shown_Rows() const = 0;
    [[nodiscard]] virtual CellAt current_Cell() const = 0;
    // Moves the grid's current cell there (and into view).
    virtual void set_Current(CellAt cell) = 0;

protected:
    ~GridPlace() = default;
};

}  // namespace Babelbox
