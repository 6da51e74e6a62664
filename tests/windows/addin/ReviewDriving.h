#pragma once
// Drives the modal review dialog from inside its own message loop: a thread
// timer looks for the dialog once the loop is idle and hands it to a script,
// which works its controls by message and ends it with OK or Cancel.
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>

#include "qj/WideText.h"
#include "win32/ControlIds.h"

namespace review_test {

using QJ_Language_AddIn::win32::ControlId;

inline std::function<void(HWND)>& script() {
    static std::function<void(HWND)> s;
    return s;
}

inline BOOL CALLBACK find_Dialog(HWND window, LPARAM found) {
    if (IsWindowVisible(window) && GetDlgItem(window, QJ_Language_AddIn::win32::List_Held)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

inline void CALLBACK look(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), find_Dialog, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog) return;  // not shown yet: the timer comes again
    KillTimer(nullptr, timer);
    auto run = std::move(script());
    run(dialog);
}

// `drive` runs with the dialog the next time one shows on this thread.
inline void when_Shown(std::function<void(HWND)> drive) {
    script() = std::move(drive);
    SetTimer(nullptr, 0, 0, look);
}

inline HWND c(HWND dialog, ControlId id) {
    return GetDlgItem(dialog, id);
}
inline void click(HWND dialog, ControlId id) {
    SendMessageW(c(dialog, id), BM_CLICK, 0, 0);
}
inline std::string text(HWND dialog, ControlId id) {
    wchar_t buffer[512] = {};
    GetWindowTextW(c(dialog, id), buffer, 512);
    return qj::utf8_Of(buffer);
}
inline std::string cell(HWND dialog, int row, int column) {
    wchar_t buffer[512] = {};
    LVITEMW item = {};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = 512;
    SendMessageW(c(dialog, QJ_Language_AddIn::win32::List_Held), LVM_GETITEMTEXTW, row,
                 reinterpret_cast<LPARAM>(&item));
    return qj::utf8_Of(buffer);
}
// The row's check box as the list view shows it.
inline bool checked(HWND dialog, int row) {
    const auto state = SendMessageW(c(dialog, QJ_Language_AddIn::win32::List_Held), LVM_GETITEMSTATE, row,
                                    LVIS_STATEIMAGEMASK);
    return ((state & LVIS_STATEIMAGEMASK) >> 12) == 2;
}
// Sets the row's state bits (check box, selection, focus) as a click would.
inline void set_State(HWND dialog, int row, UINT state, UINT mask) {
    LVITEMW item = {};
    item.state = state;
    item.stateMask = mask;
    SendMessageW(c(dialog, QJ_Language_AddIn::win32::List_Held), LVM_SETITEMSTATE, row,
                 reinterpret_cast<LPARAM>(&item));
}
inline void check(HWND dialog, int row, bool on) {
    set_State(dialog, row, INDEXTOSTATEIMAGEMASK(on ? 2 : 1), LVIS_STATEIMAGEMASK);
}
inline void select_Only(HWND dialog, std::initializer_list<int> rows) {
    set_State(dialog, -1, 0, LVIS_SELECTED);
    for (int row : rows) set_State(dialog, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}
inline void choose_Reason(HWND dialog, const std::string& reason) {
    HWND box = c(dialog, QJ_Language_AddIn::win32::Combo_Reason);
    const LRESULT at =
        SendMessageW(box, CB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(qj::wide_Of(reason).c_str()));
    SendMessageW(box, CB_SETCURSEL, at, 0);
}

}  // namespace review_test
