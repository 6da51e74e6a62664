/*
 * Shows a modal dialog, built from an in-memory template, that asks the user to pick one item from
 * a drop-down list. choice_Box fills a State with the prompt, the items and the index to
 * preselect, and run_Prompt lays out the controls and runs the dialog with the State's address as
 * its parameter. prompt_Proc keeps that address in the dialog's user data, fills the list on
 * WM_INITDIALOG and writes the list's selection into chosen on OK. choice_Box then checks that
 * index against the items before returning it.
 */
#include "InputBox.h"

#include "DialogTemplate.h"
#include "Wide.h"

namespace Babelbox::win {

namespace {
// A prompt, OK and Cancel, and below them a drop-down list of the items.
struct State {
    std::wstring prompt;
    const std::vector<std::wstring>* items = nullptr;
    // Index to preselect; a value past the end leaves the list with no selection.
    std::size_t selected = 0;
    // Stays -1 unless OK is pressed.
    int chosen = -1;
};

INT_PTR CALLBACK prompt_Proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    // The user data is only set on WM_INITDIALOG, so this is null for earlier messages; only the
    // default branch runs for those.
    auto* state = reinterpret_cast<State*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG: {
            SetWindowLongPtrW(dialog, DWLP_USER, lparam);
            state = reinterpret_cast<State*>(lparam);
            center_On_Owner(dialog);
            SetDlgItemTextW(dialog, kIdPrompt, state->prompt.c_str());
            HWND answer = GetDlgItem(dialog, kIdAnswer);
            for (const std::wstring& item : *state->items)
                SendMessageW(answer, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
            // When nothing is preselected and the user never picks, OK reads CB_ERR (-1), which
            // choice_Box passes on as -1.
            if (state->selected < state->items->size())
                SendMessageW(answer, CB_SETCURSEL, static_cast<WPARAM>(state->selected), 0);
            SetFocus(answer);
            return FALSE;  // the focus was set here
        }
        case WM_COMMAND:
            if (LOWORD(wparam) == IDOK) {
                state->chosen = static_cast<int>(SendDlgItemMessageW(dialog, kIdAnswer, CB_GETCURSEL, 0, 0));
                EndDialog(dialog, IDOK);
                return TRUE;
            }
            if (LOWORD(wparam) == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
                return TRUE;
            }
            break;
        default:
            break;
    }
    return FALSE;
}

bool run_Prompt(HWND owner, const std::wstring& title, State& state) {
    DialogTemplate t(title, 260, 88);
    t.add(L"STATIC", L"", kIdPrompt, 7, 7, 190, 40, SS_LEFT | SS_NOPREFIX);
    t.add(L"BUTTON", L"OK", IDOK, 203, 7, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP);
    t.add(L"BUTTON", L"Cancel", IDCANCEL, 203, 25, 50, 14, BS_PUSHBUTTON | WS_TABSTOP);
    // The height holds the list dropped down.
    t.add(L"COMBOBOX", L"", kIdAnswer, 7, 66, 246, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
    return t.run_Modal(owner, prompt_Proc, reinterpret_cast<LPARAM>(&state)) == IDOK;
}
}  // namespace

int choice_Box(HWND owner, const std::wstring& prompt, const std::wstring& title,
               const std::vector<std::wstring>& items, std::size_t selected) {
    State state{prompt, &items, selected, -1};
    if (!run_Prompt(owner, title, state)) return -1;
    // A cancelled dialog and an OK with no selection both end as -1.
    return state.chosen >= 0 && static_cast<std::size_t>(state.chosen) < items.size() ? state.chosen : -1;
}

}  // namespace Babelbox::win
