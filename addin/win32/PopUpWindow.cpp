/*
 * Shows a short notice in a popup beside an owner window that does not take the focus, and hides
 * it when its timer fires or it is clicked. show stores the text, duration and error flag,
 * recreates the window if the owner has changed, measures the text with a DPI-scaled font to size
 * the window, and places it inside the owner's monitor work area. The window procedure reaches the
 * object through the pointer passed at creation and kept in GWLP_USERDATA. paint draws from the
 * same stored text and font, so the drawn text matches the measured box.
 */
#include "win32/PopUpWindow.h"

#include <qj/WideText.h>

#include "win32/Win32Ui.h"

namespace QJ_Language_AddIn {

namespace {
// show and hide must use the same timer identifier, so that hide stops the timer show started.
constexpr UINT_PTR kExpire = 1;
constexpr int kPadding = 10;  // at 96 dpi
// Width at 96 dpi where the text wraps, scaled like the padding before measuring.
constexpr int kMaxWidth = 320;
}  // namespace

PopUpWindow::PopUpWindow() : error_brush_(CreateSolidBrush(RGB(255, 224, 224))) {}

PopUpWindow::~PopUpWindow() {
    if (window_) DestroyWindow(window_);
    if (font_) DeleteObject(font_);
    DeleteObject(error_brush_);
}

void PopUpWindow::show(HWND owner, std::string_view text, long milliseconds, bool error_report) {
    text_ = text;
    milliseconds_ = milliseconds;
    error_report_ = error_report;
    // A popup's owner is fixed when the window is created, so a different owner needs a new window
    // to stay above the right one.
    if (window_ && GetWindow(window_, GW_OWNER) != owner) {
        DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!window_) {
        const win32::Styled styled;
        window_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                                  win32::window_Class(L"QJ_Language_AddIn_PopUp", procedure), L"",
                                  WS_POPUP | WS_BORDER, 0, 0, 0, 0, owner, nullptr, win32::instance(), this);
    }
    const UINT dpi = win32::dpi_Of(owner ? owner : window_);
    // The font is remade on each show because the DPI and the bold error style can differ from the
    // last notice.
    if (font_) DeleteObject(font_);
    font_ = win32::dialog_Font(dpi, error_report);
    // Sized to its text, wrapped at a readable width.
    const std::wstring wide = qj::wide_Of(text_);
    HDC dc = GetDC(window_);
    HGDIOBJ old = SelectObject(dc, font_);
    // With DT_CALCRECT, right stays at the wrap width and bottom grows to the wrapped text's
    // height. If the text measures 200 by 40 and pad is 10, the window is 222 by 62; the extra 2
    // pixels leave room for the one-pixel WS_BORDER line on each side.
    RECT box = {0, 0, win32::scaled(kMaxWidth, dpi), 0};
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &box,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(window_, dc);
    const int pad = win32::scaled(kPadding, dpi);
    const int width = box.right + 2 * pad + 2;
    const int height = box.bottom + 2 * pad + 2;
    // Beside the owner's lower right corner, inside its monitor's work area.
    RECT anchor = {};
    // Without an owner, anchor stays all zero, so the monitor nearest the origin is used and the
    // popup goes to the work area's right edge.
    if (owner) GetWindowRect(owner, &anchor);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromRect(&anchor, MONITOR_DEFAULTTONEAREST), &monitor);
    // The right of the owner is tried first, then its left, then the work area's right edge.
    // Example: work right 1920, owner right 1800, width 222, pad 10: x = 1810 overflows, so x =
    // owner.left - 232.
    int x = owner ? anchor.right + pad : monitor.rcWork.right - width - pad;
    if (x + width > monitor.rcWork.right) x = owner ? anchor.left - width - pad : monitor.rcWork.left;
    if (x < monitor.rcWork.left) x = monitor.rcWork.right - width - pad;
    int y = (owner ? anchor.bottom : monitor.rcWork.bottom) - height;
    if (y < monitor.rcWork.top) y = monitor.rcWork.top;
    SetWindowPos(window_, HWND_TOP, x, y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(window_, nullptr, TRUE);
    // Zero or negative times become 1 ms, so the notice is still timed. Setting the same timer
    // identifier again restarts it, so a newer notice gets its full time.
    SetTimer(window_, kExpire, static_cast<UINT>(milliseconds > 0 ? milliseconds : 1), nullptr);
}

void PopUpWindow::hide() {
    if (!window_) return;
    KillTimer(window_, kExpire);
    ShowWindow(window_, SW_HIDE);
}

void PopUpWindow::paint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT area;
    GetClientRect(window, &area);
    FillRect(dc, &area, error_report_ ? error_brush_ : GetSysColorBrush(COLOR_INFOBK));
    const int pad = win32::scaled(kPadding, win32::dpi_Of(window));
    InflateRect(&area, -pad, -pad);
    HGDIOBJ old = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, error_report_ ? RGB(160, 0, 0) : GetSysColor(COLOR_INFOTEXT));
    const std::wstring wide = qj::wide_Of(text_);
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &area, DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    EndPaint(window, &ps);
}

LRESULT CALLBACK PopUpWindow::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // WM_NCCREATE is the first message that carries the create parameter; earlier messages find no
    // object and go to DefWindowProcW.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<PopUpWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        case WM_PAINT:
            if (self) {
                self->paint(window);
                return 0;
            }
            break;
        case WM_TIMER:
        case WM_LBUTTONDOWN:
            if (self) self->hide();
            return 0;
        // Together with WS_EX_NOACTIVATE, this keeps a click from taking the focus from the owner.
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        default:
            break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace QJ_Language_AddIn
