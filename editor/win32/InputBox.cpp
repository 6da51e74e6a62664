#include "InputBox.h"

#include "DialogTemplate.h"
#include "Wide.h"

namespace Babelbox::win {

namespace {
struct State {
    std::wstring prompt, default_text, answer;
};

INT_PTR CALLBACK input_Proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* state = reinterpret_cast<State*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG:
            SetWindowLongPtrW(dialog, DWLP_USER, lparam);
            state = reinterpret_cast<State*>(lparam);
            center_On_Owner(dialog);
            SetDlgItemTextW(dialog, kIdPrompt, state->prompt.c_str());
            SetDlgItemTextW(dialog, kIdAnswer, state->default_text.c_str());
            SendDlgItemMessageW(dialog, kIdAnswer, EM_SETSEL, 0, -1);
            SetFocus(GetDlgItem(dialog, kIdAnswer));
            return FALSE;  // the focus was set here
        case WM_COMMAND:
            if (LOWORD(wparam) == IDOK) {
                state->answer = window_Text(GetDlgItem(dialog, kIdAnswer));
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
}  // namespace

std::wstring input_Box(HWND owner, const std::wstring& prompt, const std::wstring& title,
                       const std::wstring& default_text) {
    DialogTemplate t(title, 260, 88);
    t.add(L"STATIC", L"", kIdPrompt, 7, 7, 190, 40, SS_LEFT | SS_NOPREFIX);
    t.add(L"BUTTON", L"OK", IDOK, 203, 7, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP);
    t.add(L"BUTTON", L"Cancel", IDCANCEL, 203, 25, 50, 14, BS_PUSHBUTTON | WS_TABSTOP);
    t.add(L"EDIT", L"", kIdAnswer, 7, 66, 246, 14, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
    State state{prompt, default_text, {}};
    return t.run_Modal(owner, input_Proc, reinterpret_cast<LPARAM>(&state)) == IDOK ? state.answer
                                                                                    : std::wstring();
}

}  // namespace Babelbox::win
