/*
 * Runs the modeless translation dialog, keeping its controls in step with a TranslationSession and
 * committing edits through the Workbench. The constructor builds the controls from a template,
 * adds tooltips and subclasses both edit boxes. open_On places the window and loads a cell;
 * show_View copies the session's view into the controls. Next, Previous and OK go through `run`,
 * which copies the two option check boxes into the session, asks the workbench to translate with
 * the box's text, and then moves the grid's current cell. box_Proc blocks typing in the original
 * box and makes Shift+Enter insert a new line. The options are read from the ini file only when
 * the dialog opens from hidden and are written only by `close`.
 */
#include "TranslationWindow.h"

#include <commctrl.h>

#include <algorithm>

#include "ControlIds.h"
#include "DialogTemplate.h"
#include "LineEnds.h"
#include "Preferences.h"
#include "Wide.h"

namespace Babelbox::win {

namespace {
// Both boxes use this one id with the same procedure; a subclass is keyed by window, procedure and
// id, so each box still gets its own.
constexpr UINT_PTR kBoxSubclass = 2;
// Splits 0xRRGGBB into RGB's arguments, because a COLORREF stores the bytes as 0x00BBGGRR. For
// example, 0x112233 becomes RGB(0x11, 0x22, 0x33).
constexpr COLORREF rgb_Of(std::uint32_t rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}
}  // namespace

TranslationWindow::TranslationWindow(HWND owner, Document& doc, Workbench& workbench, GridWindow& grid,
                                     UserPort& prompts, std::string ini_file)
    : owner_(owner),
      doc_(doc),
      workbench_(workbench),
      grid_(grid),
      prompts_(prompts),
      ini_file_(std::move(ini_file)),
      session_(doc) {
    DialogTemplate t(L"Translation window", 330, 214, WS_THICKFRAME | WS_MINIMIZEBOX);
    t.add(L"STATIC", L"This is the value for language", Labels_0, 7, 7, 316, 10,
          SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS);
    t.add(L"EDIT", L"", Text_original, 7, 19, 316, 62,
          ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP);
    t.add(L"STATIC", L"This is the value for language", Labels_1, 7, 88, 284, 10,
          SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS);
    t.add(L"BUTTON", L"=", Command_copy, 297, 85, 26, 14, BS_PUSHBUTTON | WS_TABSTOP);
    t.add(L"EDIT", L"", Text_translated, 7, 102, 316, 62,
          ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP);
    t.add(L"BUTTON", L"<- &Previous string", Command_Previous, 7, 170, 78, 14, BS_PUSHBUTTON | WS_TABSTOP);
    t.add(L"BUTTON", L"&Next string ->", Command_Next, 89, 170, 78, 14, BS_DEFPUSHBUTTON | WS_TABSTOP);
    t.add(L"BUTTON", L"&Empty", Check_nextEpmty, 173, 172, 40, 10, BS_AUTOCHECKBOX | WS_TABSTOP);
    t.add(L"BUTTON", L"&OK", Command_ok, 219, 170, 50, 14, BS_PUSHBUTTON | WS_TABSTOP);
    t.add(L"BUTTON", L"Cancel", Command_cancel, 273, 170, 50, 14, BS_PUSHBUTTON | WS_TABSTOP);
    t.add(L"BUTTON",
          L"If similar strings are found into same language, directly substitute them with this entry",
          Check_overwritesimilar, 7, 189, 316, 20, BS_AUTOCHECKBOX | BS_MULTILINE | BS_TOP | WS_TABSTOP);
    hwnd_ = t.create_Modeless(owner, &TranslationWindow::proc, reinterpret_cast<LPARAM>(this));
    // The brush lives as long as the window, because WM_CTLCOLORSTATIC hands it out on every
    // repaint; the destructor deletes it.
    warning_ = CreateSolidBrush(rgb_Of(kWarningRgb));
    // The tooltip window is owned by the dialog, so it is destroyed along with it.
    tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                            0, 0, 0, 0, hwnd_, nullptr, GetModuleHandleW(nullptr), nullptr);
    // A maximum width lets long tips wrap over several lines at 500 pixels.
    SendMessageW(tips_, TTM_SETMAXTIPWIDTH, 0, 500);
    // Each tool is registered here with empty text; set_Tip only updates text, so it works only
    // for these five controls. TTF_IDISHWND makes uId the control's handle, and TTF_SUBCLASS lets
    // the tooltip watch the mouse itself.
    for (int id :
         {static_cast<int>(Command_copy), static_cast<int>(Command_Next), static_cast<int>(Command_Previous),
          static_cast<int>(Check_nextEpmty), static_cast<int>(Text_original)}) {
        TTTOOLINFOW ti{};
        ti.cbSize = sizeof(ti);
        ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        ti.hwnd = hwnd_;
        ti.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(hwnd_, id));
        ti.lpszText = const_cast<wchar_t*>(L"");
        SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    }
    set_Tip(Command_copy, "Copy the content of original text to the translation");
    set_Tip(Check_nextEpmty, "Jump to next/previous empty string");
    // The reference data is `this`, which is how the static box_Proc reaches prompts_.
    SetWindowSubclass(GetDlgItem(hwnd_, Text_original), &TranslationWindow::box_Proc, kBoxSubclass,
                      reinterpret_cast<DWORD_PTR>(this));
    SetWindowSubclass(GetDlgItem(hwnd_, Text_translated), &TranslationWindow::box_Proc, kBoxSubclass,
                      reinterpret_cast<DWORD_PTR>(this));
    // The bold label font can be made only once the dialog has its font, which is after creation.
    set_Dpi();
}

// The window goes first, so no control is still drawing with the brush or the font when they are
// deleted.
TranslationWindow::~TranslationWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
    if (warning_) DeleteObject(warning_);
    if (bold_) DeleteObject(bold_);
}

// Rebuilds the bold font from the dialog's current font and frees the one before, so it can be
// called again, for example after a DPI change.
void TranslationWindow::set_Dpi() {
    // The labels are bold in the dialog's own font.
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0));
    LOGFONTW lf{};
    GetObjectW(font, sizeof(lf), &lf);
    lf.lfWeight = FW_BOLD;
    if (bold_) DeleteObject(bold_);
    bold_ = CreateFontIndirectW(&lf);
    for (int id : {static_cast<int>(Labels_0), static_cast<int>(Labels_1)})
        SendDlgItemMessageW(hwnd_, id, WM_SETFONT, reinterpret_cast<WPARAM>(bold_), TRUE);
}

// lpszText points into `w`, which stays alive until SendMessageW returns.
void TranslationWindow::set_Tip(int id, const std::string& text) {
    std::wstring w = wide(text);
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    ti.hwnd = hwnd_;
    ti.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(hwnd_, id));
    ti.lpszText = w.data();
    SendMessageW(tips_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
}

// Returns the translation as the session stores it, not as the edit box holds it.
std::string TranslationWindow::box_Text() const {
    std::wstring w = window_Text(GetDlgItem(hwnd_, Text_translated));
    // The box's CR LF breaks are the shown text's LF.
    std::wstring shown;
    shown.reserve(w.size());
    // Drops each CR that directly precedes an LF, so "a\r\nb" becomes "a\nb"; a lone CR is kept.
    for (std::size_t i = 0; i < w.size(); ++i)
        if (!(w[i] == L'\r' && i + 1 < w.size() && w[i + 1] == L'\n')) shown += w[i];
    return session_.from_Box(utf8(shown));
}

void TranslationWindow::open_On(int row, int col) {
    // The options and the position are reset only when opening from hidden. While the dialog is
    // shown, the check boxes keep the user's settings and the window stays where it was moved.
    if (!visible()) {
        CheckDlgButton(hwnd_, Check_nextEpmty, get_NextEmpty(ini_file_) ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(hwnd_, Check_overwritesimilar,
                       get_ReplaceSimilarString(ini_file_) ? BST_CHECKED : BST_UNCHECKED);
        // Beside the main window, where it leaves the grid in view.
        RECT main{}, mine{};
        GetWindowRect(owner_, &main);
        GetWindowRect(hwnd_, &mine);
        const HMONITOR monitor = MonitorFromWindow(owner_, MONITOR_DEFAULTTONEAREST);
        MONITORINFO info{};
        info.cbSize = sizeof(info);
        GetMonitorInfoW(monitor, &info);
        const int w = mine.right - mine.left, h = mine.bottom - mine.top;
        // Starts at the main window's bottom-right corner, inset 24 px and 40 px, then clamps to
        // the monitor's work area. For example, with a work area 0..1920 wide, w = 600 and
        // main.right = 2000, x = 1376 is clamped to 1320. The left and top clamps come last, so an
        // oversized window lines up with the left and top edges.
        int x = main.right - w - 24, y = main.bottom - h - 40;
        x = std::max(static_cast<int>(info.rcWork.left),
                     std::min(x, static_cast<int>(info.rcWork.right) - w));
        y = std::max(static_cast<int>(info.rcWork.top),
                     std::min(y, static_cast<int>(info.rcWork.bottom) - h));
        SetWindowPos(hwnd_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    // If the session declines the cell, nothing is shown; a hidden window stays hidden even though
    // its options and position were just set.
    if (!session_.open_On(row, col)) return;
    show_View();
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    SetFocus(GetDlgItem(hwnd_, Text_translated));
    // Selecting the whole text lets typing replace the old translation at once.
    SendDlgItemMessageW(hwnd_, Text_translated, EM_SETSEL, 0, -1);
}

void TranslationWindow::follow(int row, int col) {
    if (!visible() || (row == session_.row() && col == session_.col())) return;
    // A text being typed stays: the dialog follows only while it is untouched.
    if (box_Text() != session_.ActualCellMessage()) return;
    if (session_.open_On(row, col)) show_View();
}

void TranslationWindow::close() {
    // Closing a hidden window writes nothing, so the ini file keeps the last values written by a
    // visible dialog.
    if (!visible()) return;
    set_ReplaceSimilarString(IsDlgButtonChecked(hwnd_, Check_overwritesimilar) == BST_CHECKED, ini_file_);
    set_NextEmpty(IsDlgButtonChecked(hwnd_, Check_nextEpmty) == BST_CHECKED, ini_file_);
    ShowWindow(hwnd_, SW_HIDE);
    // The owner can already be gone during shutdown; the focus returns to the grid only while it
    // exists.
    if (IsWindow(owner_)) SetFocus(grid_.hwnd());
}

void TranslationWindow::show_View() {
    const TranslationView v = session_.view();
    // crlf turns the text's LF breaks into the CR LF that an edit control shows as line breaks.
    SetDlgItemTextW(hwnd_, Text_original, crlf(wide(shown_LineEnds(v.original))).c_str());
    original_warning_ = v.original_warning;
    // Forces a repaint so that WM_CTLCOLORSTATIC applies the new warning colour.
    InvalidateRect(GetDlgItem(hwnd_, Text_original), nullptr, TRUE);
    set_Tip(Text_original, v.original_tooltip);
    SetDlgItemTextW(hwnd_, Text_translated, crlf(wide(shown_LineEnds(v.translated))).c_str());
    EnableWindow(GetDlgItem(hwnd_, Command_Next), v.next_enabled);
    set_Tip(Command_Next, v.next_tooltip);
    EnableWindow(GetDlgItem(hwnd_, Command_Previous), v.previous_enabled);
    set_Tip(Command_Previous, v.previous_tooltip);
    // Enter presses Next while a row follows, else OK.
    SendMessageW(hwnd_, DM_SETDEFID, v.next_default ? Command_Next : Command_ok, 0);
    // DM_SETDEFID does not restyle the buttons by itself, so each one gets or loses the default
    // border here.
    SendDlgItemMessageW(hwnd_, Command_Next, BM_SETSTYLE, v.next_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON,
                        TRUE);
    SendDlgItemMessageW(hwnd_, Command_ok, BM_SETSTYLE, v.next_default ? BS_PUSHBUTTON : BS_DEFPUSHBUTTON,
                        TRUE);
    SetDlgItemTextW(hwnd_, Labels_0, wide(v.label_original).c_str());
    std::string translated = v.label_translated;
    // The review note follows the session's label and is rebuilt on every view, so it disappears
    // once the cell no longer needs review.
    if (doc_.needs_Review(session_.row(), session_.col()))
        translated += " - needs review: the original changed; OK confirms";
    SetDlgItemTextW(hwnd_, Labels_1, wide(translated).c_str());
    SetFocus(GetDlgItem(hwnd_, Text_translated));
    SendDlgItemMessageW(hwnd_, Text_translated, EM_SETSEL, 0, -1);
}

bool TranslationWindow::run(void (TranslationSession::*step)(const std::string&)) {
    // The options are copied at every step, so a step uses the boxes as they are shown even before
    // `close` saves them.
    session_.next_empty = IsDlgButtonChecked(hwnd_, Check_nextEpmty) == BST_CHECKED;
    session_.overwrite_similar = IsDlgButtonChecked(hwnd_, Check_overwritesimilar) == BST_CHECKED;
    // On failure the grid stays put and the callers skip show_View, so the typed text remains in
    // the box.
    if (!workbench_.translate(session_, step, box_Text())) return false;
    // follow returns at once for the session's own cell, so this move cannot reload the box.
    grid_.set_Current(session_.row(), session_.col());
    return true;
}

LRESULT CALLBACK TranslationWindow::box_Proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                             DWORD_PTR data) {
    auto* self = reinterpret_cast<TranslationWindow*>(data);
    const bool original = GetDlgCtrlID(hwnd) == Text_original;
    if (message == WM_SETFOCUS) {
        // Entering a box selects its whole text.
        const LRESULT r = DefSubclassProc(hwnd, message, wparam, lparam);
        SendMessageW(hwnd, EM_SETSEL, 0, -1);
        return r;
    }
    // Codes below 32 are control characters such as Ctrl+C (3), Backspace (8) and Enter (13). A
    // negative GetKeyState means the key is down, so Ctrl combinations also pass.
    if (original && message == WM_CHAR && wparam >= 32 && GetKeyState(VK_CONTROL) >= 0) {
        // Reading keys (moving, selecting, copying) are fine; typing is not.
        self->prompts_.show_Message("You may not change this value here!", "", Icon::Exclamation);
        return 0;
    }
    if (!original && GetKeyState(VK_SHIFT) < 0) {
        // Enter presses the default button; Shift+Enter starts a new line.
        if (message == WM_GETDLGCODE && lparam && reinterpret_cast<MSG*>(lparam)->wParam == VK_RETURN)
            return DLGC_WANTALLKEYS;
        if (message == WM_CHAR && wparam == L'\r') {
            // The break is inserted by hand as CR LF, and the TRUE lets the edit control's undo
            // reverse it.
            SendMessageW(hwnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"\r\n"));
            return 0;
        }
    }
    return DefSubclassProc(hwnd, message, wparam, lparam);
}

INT_PTR CALLBACK TranslationWindow::proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lparam);
        reinterpret_cast<TranslationWindow*>(lparam)->hwnd_ = dialog;
        // FALSE leaves the focus alone, because open_On sets it on the translation box itself.
        return FALSE;
    }
    auto* self = reinterpret_cast<TranslationWindow*>(GetWindowLongPtrW(dialog, DWLP_USER));
    return self ? self->handle(message, wparam, lparam) : FALSE;
}

INT_PTR TranslationWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        // A read-only edit control asks for its colours with WM_CTLCOLORSTATIC. For this message a
        // dialog procedure returns the brush itself, not TRUE.
        case WM_CTLCOLORSTATIC:
            // The original (read-only) goes light red when it ends in a blank or a line end.
            if (reinterpret_cast<HWND>(lparam) == GetDlgItem(hwnd_, Text_original)) {
                HDC dc = reinterpret_cast<HDC>(wparam);
                SetBkColor(dc, original_warning_ ? rgb_Of(kWarningRgb) : rgb_Of(kNormalRgb));
                return reinterpret_cast<INT_PTR>(original_warning_ ? warning_ : GetStockObject(WHITE_BRUSH));
            }
            return FALSE;
        case WM_SIZE: {
            // The two boxes share the height; the rows of buttons keep theirs.
            RECT rc{};
            GetClientRect(hwnd_, &rc);
            // Mapping a 4 by 8 rectangle yields the pixels per 4 horizontal and 8 vertical dialog
            // units. du_x and du_y scale by those, so the layout matches the template at any font
            // or DPI.
            RECT unit{0, 0, 4, 8};
            MapDialogRect(hwnd_, &unit);
            auto du_x = [&](int x) { return static_cast<int>(x * unit.right / 4); };
            auto du_y = [&](int y) { return static_cast<int>(y * unit.bottom / 8); };
            const int m = du_x(7), w = rc.right - 2 * m;
            // Everything except the two boxes takes 97 dialog units; each box gets half of the
            // rest, but at least 20 units. For example, at 16 px per 8 units the fixed part is 194
            // px, so a 500 px client area gives boxes of 153 px.
            const int fixed = du_y(7 + 12 + 6 + 17 + 6 + 20 + 24 + 5);
            const int box = std::max(du_y(20), static_cast<int>(rc.bottom - fixed) / 2);
            int y = du_y(7);
            auto place = [&](int id, int x, int yy, int cx, int cy) {
                MoveWindow(GetDlgItem(hwnd_, id), x, yy, cx, cy, TRUE);
            };
            place(Labels_0, m, y, w, du_y(10));
            y += du_y(12);
            place(Text_original, m, y, w, box);
            y += box + du_y(6);
            // The label sits 3 units lower to line up with the copy button and is 32 units
            // narrower to leave room for it (26 wide plus a 6-unit gap).
            place(Labels_1, m, y + du_y(3), w - du_x(32), du_y(10));
            place(Command_copy, rc.right - m - du_x(26), y, du_x(26), du_y(14));
            y += du_y(17);
            place(Text_translated, m, y, w, box);
            y += box + du_y(6);
            place(Command_Previous, m, y, du_x(78), du_y(14));
            place(Command_Next, m + du_x(82), y, du_x(78), du_y(14));
            place(Check_nextEpmty, m + du_x(166), y + du_y(2), du_x(40), du_y(10));
            // OK and Cancel stay anchored to the right edge, while Previous, Next and Empty stay
            // on the left.
            place(Command_ok, rc.right - m - du_x(104), y, du_x(50), du_y(14));
            place(Command_cancel, rc.right - m - du_x(50), y, du_x(50), du_y(14));
            y += du_y(20);
            place(Check_overwritesimilar, m, y, w, du_y(20));
            return TRUE;
        }
        case WM_GETMINMAXINFO: {
            RECT unit{0, 0, 260, 170};
            MapDialogRect(hwnd_, &unit);
            // The minimum is 260 by 170 dialog units, converted to pixels the same way as the
            // layout.
            reinterpret_cast<MINMAXINFO*>(lparam)->ptMinTrackSize = {unit.right, unit.bottom};
            return TRUE;
        }
        case WM_COMMAND:
            switch (LOWORD(wparam)) {
                case Command_copy:
                    // Only fills the box; nothing is committed until Next, Previous or OK runs a
                    // step.
                    SetDlgItemTextW(hwnd_, Text_translated,
                                    crlf(wide(shown_LineEnds(session_.copy_Original()))).c_str());
                    SetFocus(GetDlgItem(hwnd_, Text_translated));
                    return TRUE;
                case Command_Next:
                    if (run(&TranslationSession::next)) show_View();
                    return TRUE;
                case Command_Previous:
                    if (run(&TranslationSession::previous)) show_View();
                    return TRUE;
                case IDOK:  // Enter, when neither button is the default
                case Command_ok:
                    // The window closes only after a successful commit; a failure leaves it open
                    // on the same cell.
                    if (run(&TranslationSession::confirm)) close();
                    return TRUE;
                case IDCANCEL:
                case Command_cancel:
                    close();
                    return TRUE;
                default:
                    break;
            }
            // Unhandled commands return FALSE so the dialog manager handles them.
            break;
        case WM_CLOSE:
            close();
            return TRUE;
        default:
            break;
    }
    return FALSE;
}

}  // namespace Babelbox::win
