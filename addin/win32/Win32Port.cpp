/*
 * Implements AddInPort on native windows. Boxes, input, status text and the busy state go through
 * the WinPersonPort; progress bars and the popup are driven directly; file dialogs, the clipboard
 * and the log window are handed to their own classes with window_ as owner. set_Window must come
 * first: until then window_ and the bar handles are null, so bar calls do nothing and popups and
 * dialogs have no owner. DoEvents refreshes the window through on_yield_ and then pumps pending
 * messages; review_Held runs the modal review dialog.
 */
#include "win32/Win32Port.h"

#include <commctrl.h>

#include <qj/WideText.h>
#include <qj_dialogs/WinClipboard.h>
#include <qj_dialogs/WinCmnDlg.h>

#include <algorithm>
#include <climits>

#include "win32/LogWindow.h"
#include "win32/PopUpWindow.h"
#include "win32/ReviewDialogWin32.h"
#include "win32/Win32Ui.h"

namespace QJ_Language_AddIn {

namespace {
// Narrows long to int without going out of int's range.
int clamp_Int(long v) {
    return static_cast<int>(std::clamp<long>(v, INT_MIN, INT_MAX));
}
}  // namespace

Win32Port::Win32Port()
    : boxes_(std::make_unique<qj_dialogs::WinPersonPort>(nullptr, "QJ_Language AddIn")),
      popup_(std::make_unique<PopUpWindow>()) {}

Win32Port::~Win32Port() = default;

void Win32Port::set_Window(HWND window, HWND status_bar, std::array<HWND, 3> bars) {
    window_ = window;
    status_ = status_bar;
    bars_ = bars;
    boxes_->set_Owner(window);
    boxes_->set_StatusBar(status_bar);
}

bool Win32Port::ask_YesNo(std::string_view prompt, std::string_view title, MessageIcon icon) {
    const win32::Styled styled;
    return boxes_->ask_YesNo(prompt, title, icon);
}

void Win32Port::show_Message(std::string_view text, std::string_view title, MessageIcon icon) {
    const win32::Styled styled;
    boxes_->show_Message(text, title, icon);
}

std::string Win32Port::ask_Input(std::string_view prompt, std::string_view title,
                                 std::string_view defaultText) {
    const win32::Styled styled;
    return boxes_->ask_Input(prompt, title, defaultText);
}

void Win32Port::show_Status(std::string_view text) {
    boxes_->show_Status(text);
}

void Win32Port::set_Busy(bool busy) {
    boxes_->set_Busy(busy);
}

void Win32Port::set_ProgressVisible(ProgressBarId id, bool visible) {
    // SW_SHOWNA shows the bar without activating it; a bar not yet set is a null handle and is
    // skipped.
    if (HWND b = bar(id)) ShowWindow(b, visible ? SW_SHOWNA : SW_HIDE);
}

void Win32Port::set_ProgressMax(ProgressBarId id, long maximum) {
    // Negative maximums become 0, so the bar's range is then 0 to 0.
    if (HWND b = bar(id)) SendMessageW(b, PBM_SETRANGE32, 0, clamp_Int(std::max(0L, maximum)));
}

void Win32Port::set_ProgressValue(ProgressBarId id, long value) {
    if (HWND b = bar(id)) SendMessageW(b, PBM_SETPOS, clamp_Int(std::max(0L, value)), 0);
}

void Win32Port::show_PopUp(std::string_view message, long milliseconds, long kind) {
    // An error ignores the given message and time and shows error_ReportText() for kErrorReportMs;
    // any other unknown kind shows nothing.
    if (kind == kPopUpError)
        popup_->show(window_, error_ReportText(), kErrorReportMs, true);
    else if (kind == kPopUpNotice || kind == kPopUpWarning)
        popup_->show(window_, message, milliseconds, false);
}

std::optional<std::string> Win32Port::show_FileDialog(const FileDialogRequest& request) {
    const win32::Styled styled;
    qj_dialogs::win::cmnDlg dialog;
    dialog.hWndOwner = window_;
    return show_Through(dialog, request);
}

void Win32Port::clipboard_Clear() {
    qj_dialogs::clipboard_Clear(window_);
}

void Win32Port::clipboard_SetText(std::string_view text) {
    qj_dialogs::clipboard_SetText(window_, text);
}

void Win32Port::open_LogWindow() {
    // The old log window is released before the new one is made, so at most one is held.
    log_.reset();
    log_ = std::make_unique<LogWindow>(window_);
}

void Win32Port::show_LogText(std::string_view, std::string_view LogText) {
    // Text for a log window that has been closed is dropped.
    if (log_ && log_->open()) log_->show_Text(LogText);
}

void Win32Port::DoEvents() {
    // The windows repaint and take their input (Stop among it); the keyboard
    // hook of the add-in window still gives it its navigation.
    if (on_yield_) on_yield_();
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // Removing WM_QUIT here would hide it from the main loop, so it is posted again and the
        // pump stops.
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool Win32Port::review_Held(ReviewList& list) {
    if (on_yield_) on_yield_();  // the window shows where the run stands behind the list
    return ReviewDialogWin32(list).run(window_);
}

std::string Win32Port::time_Text() {
    // The system's time format of the user's locale.
    wchar_t text[64] = {};
    // On failure the text is empty; the buffer holds 64 wide characters.
    if (!GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, nullptr, nullptr, text, 64)) return {};
    return qj::utf8_Of(text);
}

}  // namespace QJ_Language_AddIn
