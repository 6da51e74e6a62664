#pragma once
// The held literals before the rewrite, on the system's own controls: a
// report list (literal, reason, file, line) whose check box takes a row,
// buttons to take or hold the selected rows or every row of the reason the
// reason box names (the list's context menu offers the same for the row's
// own reason), a summary line, and OK ("Go on") and Cancel ("Stop the run")
// as the Qt window's dialog has them. A thin view over the engine's
// ReviewList, which holds the rows and the rules.
#include <windows.h>

#include <commctrl.h>

#include "engine/review/ReviewList.h"

namespace QJ_Language_AddIn {

class ReviewDialogWin32 {
public:
    explicit ReviewDialogWin32(ReviewList& list) : list_(list) {}
    ReviewDialogWin32(const ReviewDialogWin32&) = delete;
    ReviewDialogWin32& operator=(const ReviewDialogWin32&) = delete;

    // Modal to `owner` (null: none). True on OK, the list confirmed (the rows
    // not taken are held by the person's decision); false on Cancel, Esc or
    // the close box, the list's decisions then left unconfirmed.
    bool run(HWND owner);

private:
    static INT_PTR CALLBACK procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
    INT_PTR handle(UINT message, WPARAM wparam, LPARAM lparam);
    void init();
    void layout();
    void fit_Columns();
    void fill();
    // The check marks as the list now stands, and the summary.
    void show_List();
    void show_Summary();
    void take_Selected(bool take);
    void take_Reason(bool take);
    void row_Changed(const NMLISTVIEW& change);
    void context_Menu(LPARAM at);
    [[nodiscard]] HWND item(int id) const { return GetDlgItem(dialog_, id); }
    // `units` dialog units across (or down) in pixels at the dialog's font.
    [[nodiscard]] int across(int units) const;
    [[nodiscard]] int down(int units) const;

    ReviewList& list_;
    HWND dialog_ = nullptr;
    HWND rows_ = nullptr;
    SIZE smallest_ = {};
    UINT dpi_ = 96;
    bool showing_ = false;  // check marks being set by the dialog, not by the user
};

}  // namespace QJ_Language_AddIn
