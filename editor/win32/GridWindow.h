#pragma once
// MSFlexGrid_Objects on Windows: a grid of our own drawn from the document.
// It holds no text and no window per cell: each paint asks the document for
// the cells on screen, so a file of 100,000 texts opens and scrolls as a
// small one does. The header row and the two key columns stay in place
// while the language columns scroll; a language cell is edited in place
// (F2 or typing), Enter and a double-click open the translation dialog, a
// tooltip shows a cell's whole text and its warnings.
//
// Control messages (tests drive the grid with them; rows are grid rows,
// row 0 the header):
//   kGridSetCurrent  wParam row, lParam column: makes the cell current and visible
//   kGridCurrentRow, kGridCurrentCol: the current cell
//   kGridShownRows: how many rows the filter shows
//   kGridEditor: the in-place editor's window while a cell is edited, else null
//   kGridCellRect  wParam MAKEWPARAM(row, column), lParam RECT*: the cell's
//                  place in the client area; FALSE when it is not in view
// WM_PRINTCLIENT paints the grid into the DC it is given.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "GridPlace.h"

namespace Babelbox {
class Document;
class FitChecks;
}

namespace Babelbox::win {

enum : UINT {
    kGridSetCurrent = WM_APP + 1,
    kGridCurrentRow,
    kGridCurrentCol,
    kGridShownRows,
    kGridEditor,
    kGridCellRect,
};

// The grid is the GridPlace of the dialogs beside it.
class GridWindow final : public GridPlace {
public:
    static HWND create(HWND parent, int id, GridWindow* self);
    static GridWindow* of(HWND hwnd);

    explicit GridWindow(const Document& doc) : doc_(doc) {}
    [[nodiscard]] HWND hwnd() const { return hwnd_; }

    // The rows shown (grid rows, from 1) in order; the current cell stays
    // on its row when that row is still shown.
    void set_Rows(std::vector<int> rows);
    [[nodiscard]] const std::vector<int>& rows() const { return rows_; }
    [[nodiscard]] std::vector<int> shown_Rows() const override { return rows_; }
    // The document's columns changed (a rebuild): widths of new language
    // columns default, the scrolling is kept within range.
    void columns_Changed();
    void invalidate_Cell(int row, int col);
    void invalidate() const { InvalidateRect(hwnd_, nullptr, FALSE); }

    [[nodiscard]] int current_Row() const;  // grid row; 0 when no rows
    [[nodiscard]] int current_Col() const { return col_; }
    void set_Current(int row, int col, bool extend = false);
    [[nodiscard]] CellAt current_Cell() const override { return {current_Row(), current_Col()}; }
    void set_Current(CellAt cell) override { set_Current(cell.row, cell.col); }
    // The grid rows selected (from the anchor to the current row).
    [[nodiscard]] std::vector<int> selected_Rows() const;
    // Starts editing the current language cell in place; `initial` replaces
    // its text (a typed character), else the text is kept and selected.
    bool begin_Edit(const std::wstring* initial = nullptr);
    void end_Edit(bool commit);
    [[nodiscard]] HWND editor() const { return edit_; }

    // The rooms of the texts, so that a text too wide for its control is
    // tinted (not owned; nullptr tints none).
    void set_Fits(FitChecks* fits) { fits_ = fits; }
    void set_Font(HFONT font, int dpi);
    // Widths in pixels at 96 DPI of the two key columns (the user's or fitted).
    void set_Key_Widths(int key, int id);
    [[nodiscard]] int column_Width96(int col) const;

    std::function<void()> on_Activate;  // Enter, double-click
    std::function<void(int row, int col, const std::string& text)> on_Edit;
    std::function<void()> on_Current;
    std::function<void(int col, POINT screen)> on_Header_Menu;
    std::function<void()> on_Painted;

private:
    static LRESULT CALLBACK proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    static LRESULT CALLBACK edit_Proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR id,
                                      DWORD_PTR data);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    void paint(HDC dc, const RECT& area);
    void paint_Cell(HDC dc, const RECT& r, int row, int col, bool selected, bool current);
    void update_Scroll();
    void scroll_To(int top, int left);
    void ensure_Visible();
    [[nodiscard]] int visible_Rows() const;
    [[nodiscard]] int width_Of(int col) const;  // pixels at the window's DPI
    [[nodiscard]] int frozen_Width() const { return width_Of(0) + width_Of(1); }
    // The cell under a client point: view row (-1 header, -2 none) and column (-1 none).
    void hit(POINT p, int& view_row, int& col) const;
    [[nodiscard]] RECT cell_Rect(int view_row, int col) const;
    void key_Down(WPARAM key);
    [[nodiscard]] std::wstring tip_Text(int view_row, int col) const;

    const Document& doc_;
    FitChecks* fits_ = nullptr;
    HWND hwnd_ = nullptr;
    HWND tip_ = nullptr;
    HWND edit_ = nullptr;
    int edit_row_ = 0, edit_col_ = 0;
    std::string edit_base_;
    HFONT font_ = nullptr;
    HFONT bold_ = nullptr;
    int dpi_ = 96;
    int row_height_ = 20;
    std::vector<int> widths96_;  // per column, at 96 DPI
    std::vector<int> rows_;
    int top_ = 0;   // first view row shown
    int left_ = 2;  // first language column shown
    int cur_ = 0;   // current view row
    int col_ = 2;
    int anchor_ = 0;
    int tip_row_ = -2, tip_col_ = -1;
    int sizing_col_ = -1, sizing_from_ = 0, sizing_width_ = 0;
    bool painted_ = false;
};

}  // namespace Babelbox::win
