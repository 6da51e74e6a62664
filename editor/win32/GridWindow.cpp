/*
 * Draws the document as a grid in its own window class. It turns mouse, keyboard and scroll input
 * into a current cell, a row selection, column widths and in-place edits. rows_ lists the document
 * rows shown, in view order; cur_ and anchor_ index into it, top_ is the first view row shown, and
 * left_ is the first language column after the frozen columns 0 and 1. set_Current, scroll_To and
 * ensure_Visible keep these in range and the scroll bars in step, and paint reads them through
 * cell_Rect. Edits run in a child EDIT control from begin_Edit to end_Edit, which passes changed
 * text to on_Edit, while on_Current, on_Activate, on_Painted and on_Header_Menu report the rest to
 * the owner.
 */
#include "GridWindow.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "BufferedPaint.h"
#include "CellTint.h"
#include "Document.h"
#include "FitChecks.h"
#include "LineEnds.h"
#include "Wide.h"

namespace Babelbox::win {

namespace {
constexpr wchar_t kClass[] = L"BabelboxGrid";
constexpr COLORREF kGridLine = RGB(0xD0, 0xD0, 0xD0);
constexpr COLORREF kFixedBack = RGB(0xF0, 0xF0, 0xF0);
// The marks of a language cell, as the Qt window has them: a translation
// needing review tinted blue, one failing a check yellow with a red corner.
constexpr int kMinWidth = 24;
// The id under which the grid subclasses its in-place editor, used to add and to remove edit_Proc.
constexpr UINT_PTR kEditSubclass = 1;

// A text of several lines shows on one line, each break as a pilcrow.
std::wstring one_Line(std::string_view text) {
    // Each \n left in what shown_LineEnds returns becomes U+00B6, so the text fits a single cell
    // line.
    std::wstring w = wide(shown_LineEnds(text));
    for (wchar_t& c : w)
        if (c == L'\n') c = L'\x00B6';
    return w;
}
}  // namespace

// The class is registered once, with CS_DBLCLKS so double clicks arrive as WM_LBUTTONDBLCLK. self
// travels in the create parameters for proc to bind on WM_NCCREATE.
HWND GridWindow::create(HWND parent, int id, GridWindow* self) {
    static const ATOM registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = &GridWindow::proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = kClass;
        return RegisterClassExW(&wc);
    }();
    (void)registered;
    return CreateWindowExW(WS_EX_CLIENTEDGE, kClass, L"MSFlexGrid_Objects",
                           WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL, 0, 0, 100, 100,
                           parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), self);
}

// Returns the object that proc bound, or null before WM_NCCREATE.
GridWindow* GridWindow::of(HWND hwnd) {
    return reinterpret_cast<GridWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// Binding on WM_NCCREATE sets hwnd_ before WM_CREATE, which builds the tooltip on it.
LRESULT CALLBACK GridWindow::proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<GridWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    GridWindow* self = of(hwnd);
    if (!self) return DefWindowProcW(hwnd, message, wparam, lparam);
    return self->handle(message, wparam, lparam);
}

// Uses the font without owning it, and makes and owns a bold copy for the header row. The row
// height is the font's height plus 6 scaled pixels, so a 16-pixel font at 96 DPI gives 22-pixel
// rows. Needs hwnd_, because it measures on the window's DC.
void GridWindow::set_Font(HFONT font, int dpi) {
    font_ = font;
    dpi_ = dpi;
    if (bold_) DeleteObject(bold_);
    LOGFONTW lf{};
    GetObjectW(font, sizeof(lf), &lf);
    lf.lfWeight = FW_BOLD;
    bold_ = CreateFontIndirectW(&lf);
    HDC dc = GetDC(hwnd_);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
    row_height_ = tm.tmHeight + MulDiv(6, dpi, 96);
    // An open editor gets the new font too, with a redraw.
    if (edit_) SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    update_Scroll();
    invalidate();
}

// Sets the key and id column widths in 96-DPI pixels, each at least kMinWidth. The width list
// grows to at least these two entries.
void GridWindow::set_Key_Widths(int key, int id) {
    if (widths96_.size() < 2) widths96_.resize(2);
    widths96_[0] = std::max(kMinWidth, key);
    widths96_[1] = std::max(kMinWidth, id);
    update_Scroll();
    invalidate();
}

// A positive stored width, from the key widths or a drag, wins. Otherwise the document's width in
// twips is used at 15 per pixel, so 1500 twips give 100 pixels.
int GridWindow::column_Width96(int col) const {
    if (col >= 0 && static_cast<std::size_t>(col) < widths96_.size() &&
        widths96_[static_cast<std::size_t>(col)] > 0)
        return widths96_[static_cast<std::size_t>(col)];
    return Document::column_Width(col) / 15;  // twips at 96 DPI
}

// Scales the 96-DPI width to the window's DPI, so 100 becomes 150 at 144 DPI.
int GridWindow::width_Of(int col) const {
    return MulDiv(column_Width96(col), dpi_, 96);
}

// Keeps the same document row current when it is still shown, otherwise the first view row. The
// selection collapses onto it, and top_ is pulled back so the last page stays full. The header row
// 0 is never kept.
void GridWindow::set_Rows(std::vector<int> rows) {
    const int keep = current_Row();
    rows_ = std::move(rows);
    cur_ = 0;
    if (keep > 0) {
        const auto it = std::find(rows_.begin(), rows_.end(), keep);
        if (it != rows_.end()) cur_ = static_cast<int>(it - rows_.begin());
    }
    anchor_ = cur_;
    top_ = std::min(top_, std::max(0, static_cast<int>(rows_.size()) - visible_Rows()));
    update_Scroll();
    ensure_Visible();
    invalidate();
}

// Drops the stored widths of columns that no longer exist, but only while at least the two frozen
// ones remain. Then it pulls left_ and col_ back into range; left_ never goes below 2, the first
// language column.
void GridWindow::columns_Changed() {
    const int cols = doc_.cols();
    if (static_cast<int>(widths96_.size()) > cols && cols >= 2)
        widths96_.resize(static_cast<std::size_t>(cols));
    left_ = std::clamp(left_, 2, std::max(2, cols - 1));
    col_ = std::clamp(col_, 0, std::max(0, cols - 1));
    update_Scroll();
    invalidate();
}

// Returns 0 when the grid shows no rows. Row 0 is the header, so 0 means no row that begin_Edit or
// set_Rows acts on.
int GridWindow::current_Row() const {
    return cur_ >= 0 && cur_ < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(cur_)] : 0;
}

// Only a row in rows_ can become current; any other row leaves everything as it is. An open edit
// is committed first, so its text goes to its own cell. extend keeps the anchor for a range of
// rows.
void GridWindow::set_Current(int row, int col, bool extend) {
    const auto it = std::find(rows_.begin(), rows_.end(), row);
    if (it == rows_.end()) return;
    if (edit_) end_Edit(true);
    cur_ = static_cast<int>(it - rows_.begin());
    col_ = std::clamp(col, 0, std::max(0, doc_.cols() - 1));
    if (!extend) anchor_ = cur_;
    ensure_Visible();
    invalidate();
    if (on_Current) on_Current();
}

// Returns the document rows from anchor_ to cur_ in view order, both ends included.
std::vector<int> GridWindow::selected_Rows() const {
    std::vector<int> out;
    if (rows_.empty()) return out;
    const int a = std::min(anchor_, cur_), b = std::max(anchor_, cur_);
    for (int v = a; v <= b && v < static_cast<int>(rows_.size()); ++v)
        out.push_back(rows_[static_cast<std::size_t>(v)]);
    return out;
}

// Counts whole rows below the header. A client 230 high with 22-pixel rows gives (230 - 22) / 22 =
// 9. At least 1, so paging and scrolling always move.
int GridWindow::visible_Rows() const {
    RECT rc{};
    GetClientRect(hwnd_, &rc);
    return std::max(1, static_cast<int>((rc.bottom - row_height_) / std::max(1, row_height_)));
}

// Vertically, the range covers the view rows, with a page of the visible rows. Horizontally, it
// counts language columns from 0, one per page, at position left_ - 2: seven columns give range 0
// to 4. SIF_DISABLENOSCROLL keeps a bar shown, disabled, when everything fits.
void GridWindow::update_Scroll() {
    if (!hwnd_) return;
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    si.nMin = 0;
    si.nMax = std::max(0, static_cast<int>(rows_.size()) - 1);
    si.nPage = static_cast<UINT>(visible_Rows());
    si.nPos = top_;
    SetScrollInfo(hwnd_, SB_VERT, &si, TRUE);
    si.nMax = std::max(0, doc_.cols() - 3);
    si.nPage = 1;
    si.nPos = left_ - 2;
    SetScrollInfo(hwnd_, SB_HORZ, &si, TRUE);
}

// Clamps top so the last page stays full, and left to 2 through cols - 1. Nothing happens when
// neither changes. Otherwise an open edit is committed first, because its box would stay at the
// old place.
void GridWindow::scroll_To(int top, int left) {
    const int max_top = std::max(0, static_cast<int>(rows_.size()) - visible_Rows());
    top = std::clamp(top, 0, max_top);
    left = std::clamp(left, 2, std::max(2, doc_.cols() - 1));
    if (top == top_ && left == left_) return;
    if (edit_) end_Edit(true);
    top_ = top;
    left_ = left;
    update_Scroll();
    invalidate();
}

// Scrolls as little as needed to show cur_ and col_. The frozen columns 0 and 1 are always in
// view, so only a language column can move left.
void GridWindow::ensure_Visible() {
    int top = top_, left = left_;
    const int n = visible_Rows();
    if (cur_ < top) top = cur_;
    if (cur_ >= top + n) top = cur_ - n + 1;
    if (col_ >= 2) {
        if (col_ < left) left = col_;
        RECT rc{};
        GetClientRect(hwnd_, &rc);
        // Move right until the current column fits, or is the first shown.
        while (left < col_) {
            // For example, with frozen width 150, columns 100 wide, a client 420 wide and col_ 5:
            // left 2 gives 550 and left 3 gives 450, so left stops at 4 with 350.
            int x = frozen_Width();
            for (int c = left; c <= col_; ++c) x += width_Of(c);
            if (x <= rc.right) break;
            ++left;
        }
    }
    scroll_To(top, left);
}

// View row -1 is the header at the top. Other rows sit one row below their distance from top_, so
// with 22-pixel rows and top_ 10, view row 12 spans y 66 to 88. Frozen columns have fixed places.
// Language columns left of left_ are put far off to the left, and the rest follow the frozen ones.
RECT GridWindow::cell_Rect(int view_row, int col) const {
    RECT r{};
    r.top = view_row < 0 ? 0 : row_height_ * (view_row - top_ + 1);
    r.bottom = r.top + row_height_;
    if (col < 2) {
        r.left = col == 0 ? 0 : width_Of(0);
    } else {
        r.left = frozen_Width();
        if (col < left_) {
            r.left = -100000;  // scrolled away to the left
        } else {
            for (int c = left_; c < col; ++c) r.left += width_Of(c);
        }
    }
    r.right = r.left + width_Of(col);
    return r;
}

void GridWindow::hit(POINT p, int& view_row, int& col) const {
    // The view row is -1 on the header and -2 below the last row. The column stays -1 when x is
    // past the last column.
    view_row = p.y < row_height_ ? -1 : top_ + (p.y - row_height_) / std::max(1, row_height_);
    if (view_row >= static_cast<int>(rows_.size())) view_row = -2;
    col = -1;
    int x = 0;
    // Columns are walked in the order they are drawn: 0, then 1, then left_ onward.
    for (int c = 0; c < doc_.cols(); c = (c == 1 ? left_ : c + 1)) {
        const int w = width_Of(c);
        if (p.x >= x && p.x < x + w) {
            col = c;
            return;
        }
        x += w;
    }
}

// The header row and the frozen columns get the fixed grey. Language cells take mark_Cell's tint
// when tint_Of gives one (a negative value means none), and a warning also gets a red corner.
// Selection colours replace the tint: highlight for the current cell and menu highlight for other
// selected rows. Those other rows turn pale blue with normal text while the grid lacks the focus.
void GridWindow::paint_Cell(HDC dc, const RECT& r, int row, int col, bool selected, bool current) {
    COLORREF back = GetSysColor(COLOR_WINDOW);
    bool corner = false;
    if (row == 0 || col < 2) back = kFixedBack;
    if (row > 0 && col >= 2) {
        // The windows' one rule for a marked cell (CellTint.h).
        const CellMark mark = mark_Cell(doc_, fits_, row, col);
        if (const std::int32_t tint = tint_Of(mark); tint >= 0)
            back = RGB((tint >> 16) & 0xFF, (tint >> 8) & 0xFF, tint & 0xFF);
        corner = mark == CellMark::Warning;
    }
    COLORREF fore = GetSysColor(COLOR_WINDOWTEXT);
    if (selected && row > 0) {
        back = GetSysColor(current ? COLOR_HIGHLIGHT : COLOR_MENUHILIGHT);
        fore = GetSysColor(COLOR_HIGHLIGHTTEXT);
        if (!current && GetFocus() != hwnd_) {
            back = RGB(0xCC, 0xE4, 0xF7);
            fore = GetSysColor(COLOR_WINDOWTEXT);
        }
    }
    SetBkColor(dc, back);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    if (corner) {
        const int s = MulDiv(6, dpi_, 96);
        // The corner is a triangle of 6 scaled pixels in the cell's top right corner.
        const POINT tri[] = {{r.right - s - 1, r.top}, {r.right - 1, r.top}, {r.right - 1, r.top + s}};
        HBRUSH red = CreateSolidBrush(RGB(0xD0, 0x20, 0x20));
        HGDIOBJ old_brush = SelectObject(dc, red);
        HGDIOBJ old_pen = SelectObject(dc, GetStockObject(NULL_PEN));
        Polygon(dc, tri, 3);
        SelectObject(dc, old_pen);
        SelectObject(dc, old_brush);
        DeleteObject(red);
    }
    const std::wstring text = one_Line(doc_.cell(row, col));
    SetTextColor(dc, fore);
    RECT t = r;
    InflateRect(&t, -MulDiv(4, dpi_, 96), 0);
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    // The id column is right-aligned below the header. The header row draws in the bold copy of
    // the font.
    if (col == 1 && row > 0) format |= DT_RIGHT;
    HGDIOBJ old = SelectObject(dc, row == 0 ? bold_ : font_);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &t, format);
    SelectObject(dc, old);
    // Grid lines on the right and at the bottom.
    HPEN pen = CreatePen(PS_SOLID, 1, row == 0 || col < 2 ? RGB(0xA0, 0xA0, 0xA0) : kGridLine);
    HGDIOBJ old_pen = SelectObject(dc, pen);
    // Each cell draws only its right and bottom edges, so lines between neighbours are never
    // doubled.
    MoveToEx(dc, r.right - 1, r.top, nullptr);
    LineTo(dc, r.right - 1, r.bottom - 1);
    LineTo(dc, r.left - 1, r.bottom - 1);
    SelectObject(dc, old_pen);
    DeleteObject(pen);
    // The dotted focus frame appears only while the grid itself has the focus.
    if (current && GetFocus() == hwnd_) {
        RECT f = r;
        InflateRect(&f, -1, -1);
        DrawFocusRect(dc, &f);
    }
}

// fits_ is first set to follow the document, so the marks painted belong to the file shown. The
// rows painted are those visible plus one partly shown row, and the header is painted last, over
// them.
void GridWindow::paint(HDC dc, const RECT& area) {
    if (fits_) fits_->follow(doc_);  // the rooms of the file shown
    RECT rc{};
    GetClientRect(hwnd_, &rc);
    SetBkColor(dc, GetSysColor(COLOR_APPWORKSPACE));
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
    const int cols = doc_.cols();
    const int first = std::min(anchor_, cur_), last = std::max(anchor_, cur_);
    const int n = visible_Rows() + 1;
    auto paint_Row = [&](int view_row) {
        const int row = view_row < 0 ? 0 : rows_[static_cast<std::size_t>(view_row)];
        const bool selected = view_row >= first && view_row <= last;
        // The language columns first, then the frozen ones over their left edge.
        const HRGN clip = CreateRectRgn(frozen_Width(), 0, rc.right, rc.bottom);
        SelectClipRgn(dc, clip);
        for (int c = left_; c < cols; ++c) {
            const RECT r = cell_Rect(view_row, c);
            // Stops at the first column that starts past the right edge.
            if (r.left >= rc.right) break;
            paint_Cell(dc, r, row, c, selected, selected && view_row == cur_ && c == col_);
        }
        SelectClipRgn(dc, nullptr);
        DeleteObject(clip);
        for (int c = 0; c < std::min(2, cols); ++c)
            paint_Cell(dc, cell_Rect(view_row, c), row, c, selected,
                       selected && view_row == cur_ && c == col_);
    };
    (void)area;
    for (int v = top_; v < std::min(top_ + n, static_cast<int>(rows_.size())); ++v) paint_Row(v);
    paint_Row(-1);  // the header, drawn last so that it stays on top
}

// A header tip describes a language column; frozen header cells and the space below the rows get
// none. A cell tip shows the whole text only when its one-line form is wider than the cell less 8
// scaled pixels, or holds a pilcrow. Mark notes for language cells follow after a blank line, with
// line ends turned into CRLF for the tooltip.
std::wstring GridWindow::tip_Text(int view_row, int col) const {
    if (col < 0 || view_row == -2) return {};
    if (view_row == -1) return col >= 2 ? wide(doc_.describe_Column(col)) : std::wstring();
    const int row = rows_[static_cast<std::size_t>(view_row)];
    const std::string_view text = doc_.cell(row, col);
    std::wstring tip;
    // The whole text when the cell cuts it or shows it on one line.
    HDC dc = GetDC(hwnd_);
    HGDIOBJ old = SelectObject(dc, font_);
    const std::wstring line = one_Line(text);
    SIZE size{};
    GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
    if (size.cx > width_Of(col) - MulDiv(8, dpi_, 96) || line.find(L'\x00B6') != std::wstring::npos)
        tip = crlf(wide(shown_LineEnds(text)));
    if (col >= 2) {
        const std::string notes = describe_Marks(doc_, fits_, row, col);
        if (!notes.empty()) tip += (tip.empty() ? L"" : L"\r\n\r\n") + crlf(wide(notes));
    }
    return tip;
}

// Refuses the header, the frozen columns, and a grid without on_Edit. Texts of several lines are
// left to the dialog. With initial, the typed character replaces the text and the caret goes after
// it; otherwise the whole text is selected. edit_base_ keeps the starting text, so end_Edit can
// tell whether anything changed.
bool GridWindow::begin_Edit(const std::wstring* initial) {
    const int row = current_Row();
    if (row < 1 || col_ < 2 || !on_Edit) return false;
    const std::string_view text = doc_.cell(row, col_);
    // A text of several lines is edited in the dialog, which keeps its breaks.
    if (text.find_first_of("\r\n") != std::string_view::npos) return false;
    ensure_Visible();
    const RECT r = cell_Rect(cur_, col_);
    edit_row_ = row;
    edit_col_ = col_;
    edit_base_ = std::string(text);
    edit_ =
        CreateWindowExW(0, L"EDIT", initial ? initial->c_str() : wide(text).c_str(),
                        WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, r.left, r.top, r.right - r.left,
                        r.bottom - r.top, hwnd_, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    // The grid pointer goes in as the subclass data, so edit_Proc can reach this object.
    SetWindowSubclass(edit_, &GridWindow::edit_Proc, kEditSubclass, reinterpret_cast<DWORD_PTR>(this));
    if (initial)
        SendMessageW(edit_, EM_SETSEL, initial->size(), initial->size());
    else
        SendMessageW(edit_, EM_SETSEL, 0, -1);
    SetFocus(edit_);
    return true;
}

void GridWindow::end_Edit(bool commit) {
    if (!edit_) return;
    HWND edit = edit_;
    edit_ = nullptr;  // the focus change below must not end it twice
    // The text is read before the editor is destroyed.
    const std::string text = utf8(window_Text(edit));
    const bool had_focus = GetFocus() == edit;
    RemoveWindowSubclass(edit, &GridWindow::edit_Proc, kEditSubclass);
    DestroyWindow(edit);
    // The focus returns to the grid only if the editor had it, so a focus that moved elsewhere
    // stays there.
    if (had_focus) SetFocus(hwnd_);
    // on_Edit runs only on a commit that changed the text, after the editor is gone.
    if (commit && text != edit_base_ && on_Edit) on_Edit(edit_row_, edit_col_, text);
    invalidate();
}

// DLGC_WANTALLKEYS keeps Enter, Tab and Escape in the editor. Enter and Tab commit, then Tab moves
// one column left with Shift and right without. Escape drops the edit. The matching characters are
// swallowed so they do not beep.
LRESULT CALLBACK GridWindow::edit_Proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                       DWORD_PTR data) {
    auto* self = reinterpret_cast<GridWindow*>(data);
    switch (message) {
        case WM_GETDLGCODE:
            return DLGC_WANTALLKEYS;
        case WM_KEYDOWN:
            if (wparam == VK_RETURN || wparam == VK_TAB) {
                self->end_Edit(true);
                if (wparam == VK_TAB) self->key_Down(GetKeyState(VK_SHIFT) < 0 ? VK_LEFT : VK_RIGHT);
                return 0;
            }
            if (wparam == VK_ESCAPE) {
                self->end_Edit(false);
                return 0;
            }
            break;
        case WM_CHAR:
            if (wparam == L'\r' || wparam == L'\t' || wparam == 27) return 0;  // no beep
            break;
        case WM_KILLFOCUS:
            // Losing the focus commits, but only while this is still the open editor, and only
            // after the default handling has run.
            if (self->edit_ == hwnd) {
                const LRESULT r = DefSubclassProc(hwnd, message, wparam, lparam);
                self->end_Edit(true);
                return r;
            }
            break;
        default:
            break;
    }
    return DefSubclassProc(hwnd, message, wparam, lparam);
}

// Moves in view rows and columns. Ctrl+Home and Ctrl+End go to the first and last row, and plain
// Home and End to the first and last column. Page keys move by the visible rows and are clamped:
// PageDown with 9 visible, from view row 95 of 100, lands on 99. Shift extends the selection only
// on vertical moves, since the selection is made of rows.
void GridWindow::key_Down(WPARAM key) {
    const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
    const int n = static_cast<int>(rows_.size());
    if (n == 0) return;
    int v = cur_, c = col_;
    switch (key) {
        case VK_UP:
            --v;
            break;
        case VK_DOWN:
            ++v;
            break;
        case VK_PRIOR:
            v -= visible_Rows();
            break;
        case VK_NEXT:
            v += visible_Rows();
            break;
        case VK_HOME:
            if (ctrl)
                v = 0;
            else
                c = 0;
            break;
        case VK_END:
            if (ctrl)
                v = n - 1;
            else
                c = doc_.cols() - 1;
            break;
        case VK_LEFT:
            --c;
            break;
        case VK_RIGHT:
            ++c;
            break;
        default:
            return;
    }
    v = std::clamp(v, 0, n - 1);
    c = std::clamp(c, 0, std::max(0, doc_.cols() - 1));
    set_Current(rows_[static_cast<std::size_t>(v)], c, shift && key != VK_LEFT && key != VK_RIGHT);
}

LRESULT GridWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_CREATE: {
            // One tool covers the whole client, and its text is asked for through
            // TTN_GETDISPINFOW. TTF_SUBCLASS lets the tooltip see mouse moves by itself. Tips wrap
            // at 600 pixels and stay up to 30 seconds.
            tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                   WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0, 0, hwnd_, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
            TTTOOLINFOW ti{};
            ti.cbSize = sizeof(ti);
            ti.uFlags = TTF_SUBCLASS;
            ti.hwnd = hwnd_;
            ti.uId = 1;
            ti.lpszText = LPSTR_TEXTCALLBACKW;
            SetRect(&ti.rect, 0, 0, 30000, 30000);
            SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
            SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, 600);
            SendMessageW(tip_, TTM_SETDELAYTIME, TTDT_AUTOPOP, 30000);
            return 0;
        }
        case WM_DESTROY:
            // The bold header font belongs to the grid and is released with the window.
            if (bold_) DeleteObject(bold_);
            bold_ = nullptr;
            return 0;
        // A new height changes the visible rows, and with them the scroll page.
        case WM_SIZE:
            update_Scroll();
            invalidate();
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_PRINTCLIENT: {  // the grid as it paints, into another DC
            RECT rc{};
            GetClientRect(hwnd_, &rc);
            paint(reinterpret_cast<HDC>(wparam), rc);
            return 0;
        }
        case WM_PAINT: {
            paint_Buffered(hwnd_, [this](HDC dc, const RECT& area) { paint(dc, area); });
            // on_Painted is told after each paint that had rows to show.
            if (!rows_.empty() && on_Painted) on_Painted();
            return 0;
        }
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            invalidate();
            return 0;
        case WM_GETDLGCODE:
            // Arrow keys and typed characters come to the grid rather than going to dialog
            // navigation.
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_VSCROLL: {
            SCROLLINFO si{};
            si.cbSize = sizeof(si);
            si.fMask = SIF_ALL;
            GetScrollInfo(hwnd_, SB_VERT, &si);
            int top = top_;
            switch (LOWORD(wparam)) {
                case SB_LINEUP:
                    --top;
                    break;
                case SB_LINEDOWN:
                    ++top;
                    break;
                case SB_PAGEUP:
                    top -= visible_Rows();
                    break;
                case SB_PAGEDOWN:
                    top += visible_Rows();
                    break;
                case SB_THUMBTRACK:
                case SB_THUMBPOSITION:
                    // nTrackPos is the thumb's place while it is dragged, in view rows.
                    top = si.nTrackPos;
                    break;
                case SB_TOP:
                    top = 0;
                    break;
                case SB_BOTTOM:
                    // Asks for past the end; scroll_To clamps it to the last full page.
                    top = static_cast<int>(rows_.size());
                    break;
                default:
                    break;
            }
            scroll_To(top, left_);
            return 0;
        }
        case WM_HSCROLL: {
            SCROLLINFO si{};
            si.cbSize = sizeof(si);
            si.fMask = SIF_ALL;
            GetScrollInfo(hwnd_, SB_HORZ, &si);
            int left = left_;
            switch (LOWORD(wparam)) {
                case SB_LINELEFT:
                case SB_PAGELEFT:
                    --left;
                    break;
                case SB_LINERIGHT:
                case SB_PAGERIGHT:
                    ++left;
                    break;
                case SB_THUMBTRACK:
                case SB_THUMBPOSITION:
                    // The scroll position counts from the first language column, so 2 turns it
                    // back into a column index.
                    left = si.nTrackPos + 2;
                    break;
                default:
                    break;
            }
            scroll_To(top_, left);
            return 0;
        }
        case WM_MOUSEWHEEL: {
            // One notch of WHEEL_DELTA moves 3 rows, and rolling forward moves up: a delta of 120
            // gives -3.
            const int lines = -GET_WHEEL_DELTA_WPARAM(wparam) * 3 / WHEEL_DELTA;
            scroll_To(top_ + lines, left_);
            return 0;
        }
        case WM_SETCURSOR: {
            POINT p;
            GetCursorPos(&p);
            ScreenToClient(hwnd_, &p);
            int v = 0, c = 0;
            hit(p, v, c);
            // The sizing cursor shows within 4 pixels of a header cell's right edge, or while a
            // width drag is running.
            if (LOWORD(lparam) == HTCLIENT && v == -1 && c >= 0) {
                const RECT r = cell_Rect(-1, c);
                if (p.x >= r.right - 4 || sizing_col_ >= 0) {
                    SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
                    return TRUE;
                }
            }
            break;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            SetFocus(hwnd_);
            const POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
            int v = 0, c = 0;
            hit(p, v, c);
            // A header click starts a width drag only at a cell's right edge, keeping the start x
            // and the width in 96-DPI pixels; any other header click does nothing. The mouse is
            // captured so the drag follows the pointer outside the grid.
            if (v == -1 && c >= 0) {
                const RECT r = cell_Rect(-1, c);
                if (p.x >= r.right - 4) {  // the header's edge: the column's width
                    sizing_col_ = c;
                    sizing_from_ = p.x;
                    sizing_width_ = column_Width96(c);
                    SetCapture(hwnd_);
                }
                return 0;
            }
            if (v >= 0 && c >= 0) {
                set_Current(rows_[static_cast<std::size_t>(v)], c, (wparam & MK_SHIFT) != 0);
                if (message == WM_LBUTTONDBLCLK && on_Activate) on_Activate();
            }
            return 0;
        }
        case WM_MOUSEMOVE: {
            const POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
            if (sizing_col_ >= 0) {
                if (widths96_.size() <= static_cast<std::size_t>(sizing_col_))
                    widths96_.resize(static_cast<std::size_t>(sizing_col_) + 1, 0);
                // The movement is turned back into 96-DPI pixels, so dragging 30 pixels at 144 DPI
                // adds 20. Entries added for growth are 0, which means the document's width.
                widths96_[static_cast<std::size_t>(sizing_col_)] =
                    std::max(kMinWidth, sizing_width_ + MulDiv(p.x - sizing_from_, 96, dpi_));
                update_Scroll();
                invalidate();
                return 0;
            }
            int v = 0, c = 0;
            hit(p, v, c);
            // The tooltip is reset only when the pointer enters another cell. The old tip is
            // popped and new text is asked for.
            if (v != tip_row_ || c != tip_col_) {
                tip_row_ = v;
                tip_col_ = c;
                SendMessageW(tip_, TTM_POP, 0, 0);
                TTTOOLINFOW ti{};
                ti.cbSize = sizeof(ti);
                ti.hwnd = hwnd_;
                ti.uId = 1;
                ti.lpszText = LPSTR_TEXTCALLBACKW;
                SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
            }
            return 0;
        }
        case WM_LBUTTONUP:
            if (sizing_col_ >= 0) {
                sizing_col_ = -1;
                ReleaseCapture();
            }
            return 0;
        case WM_RBUTTONUP: {
            const POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
            int v = 0, c = 0;
            hit(p, v, c);
            // A right click on a language column's header opens the owner's menu at that point on
            // the screen.
            if (v == -1 && c >= 2 && on_Header_Menu) {
                POINT s = p;
                ClientToScreen(hwnd_, &s);
                on_Header_Menu(c, s);
            }
            return 0;
        }
        case WM_NOTIFY: {
            auto* header = reinterpret_cast<NMHDR*>(lparam);
            if (header->hwndFrom == tip_ && header->code == TTN_GETDISPINFOW) {
                auto* info = reinterpret_cast<NMTTDISPINFOW*>(lparam);
                static std::wstring text;  // lives until the tooltip copied it
                text = tip_Text(tip_row_, tip_col_);
                info->lpszText = text.data();
                return 0;
            }
            break;
        }
        case WM_KEYDOWN:
            if (wparam == VK_RETURN) {
                if (on_Activate) on_Activate();
                return 0;
            }
            if (wparam == VK_F2) {
                begin_Edit();
                return 0;
            }
            key_Down(wparam);
            return 0;
        case WM_CHAR:
            // A printable character typed without Ctrl opens the editor with that character as its
            // first.
            if (wparam >= 32 && GetKeyState(VK_CONTROL) >= 0) {
                const std::wstring typed(1, static_cast<wchar_t>(wparam));
                begin_Edit(&typed);
            }
            return 0;
        // Sets the current cell to row wparam and column lparam, and returns the row that is then
        // current.
        case kGridSetCurrent:
            set_Current(static_cast<int>(wparam), static_cast<int>(lparam));
            return current_Row();
        case kGridCurrentRow:
            return current_Row();
        case kGridCurrentCol:
            return col_;
        case kGridShownRows:
            return static_cast<LRESULT>(rows_.size());
        case kGridEditor:
            return reinterpret_cast<LRESULT>(edit_);
        case kGridCellRect: {
            // The cell's place when its row is shown and its column in view.
            const int row = LOWORD(wparam), col = HIWORD(wparam);
            auto* out = reinterpret_cast<RECT*>(lparam);
            const auto it = std::find(rows_.begin(), rows_.end(), row);
            if (!out || it == rows_.end() || col >= doc_.cols() || (col >= 2 && col < left_)) return FALSE;
            const int view_row = static_cast<int>(it - rows_.begin());
            // The check allows one row past the last whole one, which is the partly shown row that
            // paint also draws.
            if (view_row < top_ || view_row > top_ + visible_Rows()) return FALSE;
            *out = cell_Rect(view_row, col);
            return TRUE;
        }
        default:
            break;
    }
    return DefWindowProcW(hwnd_, message, wparam, lparam);
}

// Repaints the whole grid for any cell.
void GridWindow::invalidate_Cell(int row, int col) {
    (void)row;
    (void)col;
    invalidate();
}

}  // namespace Babelbox::win
