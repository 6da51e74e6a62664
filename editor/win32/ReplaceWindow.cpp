/*
 * Builds a modeless find-and-replace dialog from an in-memory template and turns its controls into
 * requests for the FindReplace rules. The constructor lays out the controls and creates the window
 * with `this` as the init parameter. `proc` stores that pointer in DWLP_USER and sends the three
 * buttons to find_Next, replace_One or replace_All. Each of those goes through `run`, which reads
 * the search options, the column and the direction, hands the request to a step and shows the
 * returned status. Closing only hides the window; the destructor destroys it.
 */
#include "ReplaceWindow.h"

#include <algorithm>

#include "ControlIds.h"
#include "DialogTemplate.h"
#include "StdPattern.h"
#include "Wide.h"

namespace Babelbox::win {

ReplaceWindow::ReplaceWindow(HWND owner, const Document& doc, Workbench& workbench, GridPlace& grid)
    : rules_(doc, workbench, grid) {
    DialogTemplate t(L"Find and replace", 280, 150, 0);
    t.add(L"STATIC", L"Find &what:", 0, 7, 9, 60, 10, SS_LEFT);
    t.add(L"EDIT", L"", Edit_Find, 70, 7, 140, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
    t.add(L"STATIC", L"Replace wit&h:", 0, 7, 27, 60, 10, SS_LEFT);
    t.add(L"EDIT", L"", Edit_Replace, 70, 25, 140, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
    t.add(L"STATIC", L"&In column:", 0, 7, 45, 60, 10, SS_LEFT);
    t.add(L"COMBOBOX", L"", Combo_Column, 70, 43, 140, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
    t.add(L"BUTTON", L"Match &case", Check_MatchCase, 7, 64, 100, 10, BS_AUTOCHECKBOX | WS_TABSTOP);
    t.add(L"BUTTON", L"Whole w&ords", Check_WholeWord, 110, 64, 100, 10, BS_AUTOCHECKBOX | WS_TABSTOP);
    t.add(L"BUTTON", L"Regular e&xpression", Check_RegularExpression, 7, 78, 100, 10,
          BS_AUTOCHECKBOX | WS_TABSTOP);
    t.add(L"BUTTON", L"Search &up", Check_Up, 110, 78, 100, 10, BS_AUTOCHECKBOX | WS_TABSTOP);
    t.add(L"BUTTON", L"Wra&p around", Check_Wrap, 7, 92, 100, 10, BS_AUTOCHECKBOX | WS_TABSTOP);
    t.add(L"STATIC", L"", Label_Status, 7, 108, 266, 34, SS_LEFT | SS_NOPREFIX);
    t.add(L"BUTTON", L"&Find next", Command_FindNext, 216, 7, 57, 14, BS_DEFPUSHBUTTON | WS_TABSTOP);
    t.add(L"BUTTON", L"&Replace", Command_Replace, 216, 25, 57, 14, BS_PUSHBUTTON | WS_TABSTOP);
    t.add(L"BUTTON", L"Replace &all", Command_ReplaceAll, 216, 43, 57, 14, BS_PUSHBUTTON | WS_TABSTOP);
    t.add(L"BUTTON", L"Close", IDCANCEL, 216, 61, 57, 14, BS_PUSHBUTTON | WS_TABSTOP);
    // `proc` already sets hwnd_ during WM_INITDIALOG, which arrives before create_Modeless
    // returns. This assignment stores the same handle.
    hwnd_ = t.create_Modeless(owner, &ReplaceWindow::proc, reinterpret_cast<LPARAM>(this));
    // Wrap around starts checked each time the window is made; the other check boxes start clear.
    CheckDlgButton(hwnd_, Check_Wrap, BST_CHECKED);
}

ReplaceWindow::~ReplaceWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
}

void ReplaceWindow::show() {
    refresh_Columns();
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    SetFocus(GetDlgItem(hwnd_, Edit_Find));
}

// Rebuilds the list from the document's current columns and keeps the previous choice only while
// it is still in range.
void ReplaceWindow::refresh_Columns() {
    HWND combo = GetDlgItem(hwnd_, Combo_Column);
    const LRESULT chosen = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const std::string& caption : rules_.column_Choices())
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(caption).c_str()));
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    // Index 0 and CB_ERR (-1) both fall back to the first entry. For example, if entry 3 was
    // chosen and only 2 columns remain, 3 is not below a count of 2, so entry 0 is selected.
    SendMessageW(combo, CB_SETCURSEL, chosen > 0 && chosen < count ? static_cast<WPARAM>(chosen) : 0, 0);
}

// The step does the actual work; this method only gathers the request and shows the status line,
// so find, replace and replace-all share one path.
bool ReplaceWindow::run(const std::function<FindReplace::Outcome(const FindRequest&)>& step) {
    SearchOptions options;
    options.text = utf8(window_Text(GetDlgItem(hwnd_, Edit_Find)));
    options.match_case = IsDlgButtonChecked(hwnd_, Check_MatchCase) == BST_CHECKED;
    options.whole_word = IsDlgButtonChecked(hwnd_, Check_WholeWord) == BST_CHECKED;
    options.regular_expression = IsDlgButtonChecked(hwnd_, Check_RegularExpression) == BST_CHECKED;
    const auto pattern = std_Pattern(options);
    // CB_GETCURSEL gives -1 when nothing is selected, which is clamped to column 0 below. The
    // first boolean is true unless Search up is checked.
    const auto chosen = static_cast<int>(SendDlgItemMessageW(hwnd_, Combo_Column, CB_GETCURSEL, 0, 0));
    const FindReplace::Outcome outcome =
        step({*pattern, options.text, std::max(chosen, 0), IsDlgButtonChecked(hwnd_, Check_Up) != BST_CHECKED,
              IsDlgButtonChecked(hwnd_, Check_Wrap) == BST_CHECKED});
    // The status is shown whatever the outcome, so a failed search also reports why.
    SetDlgItemTextW(hwnd_, Label_Status, wide(outcome.status).c_str());
    return outcome.done;
}

bool ReplaceWindow::find_Next() {
    return run([this](const FindRequest& request) { return rules_.find_Next(request); });
}

void ReplaceWindow::replace_One() {
    // The replacement is read before `run` because the lambda captures it by reference. That only
    // works because `run` calls the step before returning.
    const std::string with = utf8(window_Text(GetDlgItem(hwnd_, Edit_Replace)));
    run([&](const FindRequest& request) { return rules_.replace_One(request, with); });
}

void ReplaceWindow::replace_All() {
    const std::string with = utf8(window_Text(GetDlgItem(hwnd_, Edit_Replace)));
    run([&](const FindRequest& request) { return rules_.replace_All(request, with); });
}

INT_PTR CALLBACK ReplaceWindow::proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    // Returning TRUE lets the dialog manager put the focus on the first tab stop.
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lparam);
        reinterpret_cast<ReplaceWindow*>(lparam)->hwnd_ = dialog;
        return TRUE;
    }
    // Messages that arrive before WM_INITDIALOG find no pointer yet and take the default handling.
    auto* self = reinterpret_cast<ReplaceWindow*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (!self || message != WM_COMMAND)
        return message == WM_CLOSE ? (ShowWindow(dialog, SW_HIDE), TRUE) : FALSE;
    switch (LOWORD(wparam)) {
        // Enter arrives as IDOK and acts as Find next, the default button.
        case IDOK:
        case Command_FindNext:
            self->find_Next();
            return TRUE;
        case Command_Replace:
            self->replace_One();
            return TRUE;
        case Command_ReplaceAll:
            self->replace_All();
            return TRUE;
        case IDCANCEL:
            ShowWindow(dialog, SW_HIDE);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace Babelbox::win
