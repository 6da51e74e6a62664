/*
 * Shows a log in its own window beside an owner window: a read-only, scrollable, multi-line edit
 * box fills the client area above a close button, and the font and sizes follow the monitor's
 * resolution. The constructor hands `this` to the window, and procedure finds the object again on
 * each message to relay size, resolution and close commands. Closing destroys only the window, not
 * the object, so show_Text and text check open() before touching the edit box.
 */
#include "win32/LogWindow.h"

#include <commctrl.h>

#include <qj/WideText.h>

#include "win32/Win32Ui.h"

namespace QJ_Language_AddIn {

namespace {
// Sizes are in 96-dpi units; win32::scaled converts them with dpi_ when the window is built or the
// resolution changes.
constexpr int kWidth = 520;  // at 96 dpi
constexpr int kHeight = 360;
constexpr int kMargin = 8;
constexpr int kButtonWidth = 110;
constexpr int kButtonHeight = 26;

}  // namespace

LogWindow::LogWindow(HWND owner) {
    const win32::Styled styled;
    // The window is made at zero size so its default position is kept. The later SetWindowPos only
    // resizes it once the resolution is known.
    window_ = CreateWindowExW(0, win32::window_Class(L"QJ_Language_AddIn_Log", procedure),
                              L"QJ Language AddIn - Log", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                              CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, owner, nullptr, win32::instance(), this);
    // Messages that arrive before this line see text_ still null, so layout waits until the
    // children exist.
    text_ = win32::child(window_, L"EDIT", L"",
                         WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY |
                             ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                         kText_Log, WS_EX_CLIENTEDGE);
    win32::select_AllOnFocus(text_);
    close_ = win32::child(window_, L"BUTTON", L"Close this log", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                          kCmdCancel);
    HWND tips = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, window_,
                                nullptr, win32::instance(), nullptr);
    win32::add_Tip(tips, close_, "Close log window");
    use_Dpi(win32::dpi_Of(window_));
    RECT at;
    GetWindowRect(window_, &at);
    SetWindowPos(window_, nullptr, at.left, at.top, win32::scaled(kWidth, dpi_), win32::scaled(kHeight, dpi_),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(window_, SW_SHOWNOACTIVATE);
}

LogWindow::~LogWindow() {
    if (window_ && IsWindow(window_)) DestroyWindow(window_);
    if (font_) DeleteObject(font_);
}

void LogWindow::use_Dpi(UINT dpi) {
    dpi_ = dpi;
    // The old font is freed only after the new one is in place, so every control keeps a live
    // font.
    if (font_) DeleteObject(font_);
    font_ = win32::dialog_Font(dpi_);
    win32::set_Font(window_, font_);
    layout();
}

void LogWindow::layout() {
    RECT area;
    GetClientRect(window_, &area);
    const int m = win32::scaled(kMargin, dpi_);
    const int bw = win32::scaled(kButtonWidth, dpi_);
    const int bh = win32::scaled(kButtonHeight, dpi_);
    // For a 500 by 320 client area at 96 dpi, the box is 484 wide and 270 high (320 minus three
    // margins and the 26 button height). The button sits at x 382, y 286.
    MoveWindow(text_, m, m, area.right - 2 * m, area.bottom - 3 * m - bh, TRUE);
    MoveWindow(close_, area.right - m - bw, area.bottom - m - bh, bw, bh, TRUE);
}

void LogWindow::show_Text(std::string_view text) {
    if (open()) win32::set_Text(text_, text);
}

std::string LogWindow::text() const {
    return open() ? win32::text_Of(text_) : std::string();
}

LRESULT CALLBACK LogWindow::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<LogWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        case WM_SIZE:
            if (self && self->text_) self->layout();
            return 0;
        case WM_DPICHANGED: {
            const auto* suggested = reinterpret_cast<const RECT*>(lparam);
            // HIWORD(wparam) carries the new resolution. Fonts and layout are rebuilt, then the
            // window takes the system's suggested rectangle.
            if (self) self->use_Dpi(HIWORD(wparam));
            SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                         suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_COMMAND:
            // The Close button and Esc (IDCANCEL) both destroy only the window.
            if (LOWORD(wparam) == kCmdCancel || LOWORD(wparam) == IDCANCEL) {
                DestroyWindow(window);
                return 0;
            }
            break;
        case WM_CTLCOLORSTATIC:  // the read-only box keeps a white page
            SetBkColor(reinterpret_cast<HDC>(wparam), GetSysColor(COLOR_WINDOW));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        case WM_NCDESTROY:
            // Clearing window_ makes the destructor skip DestroyWindow on a window that is already
            // gone.
            if (self) self->window_ = nullptr;
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace QJ_Language_AddIn
