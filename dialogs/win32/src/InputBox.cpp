// The input box: prompt at the top left, OK and Cancel on the right, the
// text field across the bottom, as VB's InputBox lays it out.
#include <optional>
#include <string>

#include "qj/WideText.h"
#include "qj_dialogs/DialogTemplate.h"
#include "qj_dialogs/WinPersonPort.h"

namespace qj_dialogs {

namespace {

// These are the control ids of the prompt and the field; OK and Cancel use the system's IDOK and
// IDCANCEL.
constexpr int kPrompt = 100;
constexpr int kField = 101;

// The state is passed to the dialog through lparam. It carries the default text in and the typed
// text out, and it stays on input_Box's stack for the whole modal call.
struct InputState {
    std::wstring text;
};

INT_PTR CALLBACK input_Proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_INITDIALOG: {
            // The pointer is kept in the dialog's user slot so that WM_COMMAND can find the state
            // again.
            SetWindowLongPtrW(dialog, DWLP_USER, lparam);
            auto* state = reinterpret_cast<InputState*>(lparam);
            HWND field = GetDlgItem(dialog, kField);
            SetWindowTextW(field, state->text.c_str());
            // Selecting from 0 to -1 selects all of the default text, so typing replaces it.
            SendMessageW(field, EM_SETSEL, 0, -1);
            SetFocus(field);
            // Returning FALSE stops the dialog manager from moving the focus away from the field.
            return FALSE;  // the focus is set
        }
        case WM_COMMAND:
            if (LOWORD(wparam) == IDOK) {
                auto* state = reinterpret_cast<InputState*>(GetWindowLongPtrW(dialog, DWLP_USER));
                HWND field = GetDlgItem(dialog, kField);
                // One extra character makes room for the terminating NUL that GetWindowTextW
                // writes.
                std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(field)) + 1, L'\0');
                // The string is cut to the count GetWindowTextW actually copied.
                text.resize(static_cast<std::size_t>(
                    GetWindowTextW(field, text.data(), static_cast<int>(text.size()))));
                state->text = std::move(text);
                EndDialog(dialog, IDOK);
                return TRUE;
            }
            // Cancel comes both from the button and from Esc or the close box.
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

std::optional<std::string> input_Box(HWND owner, std::string_view prompt, std::string_view title,
                                     std::string_view default_text) {
    // Sizes are in dialog units: 250 by 86 leaves room for the 180-unit-wide prompt and the
    // 50-unit buttons beside it.
    DialogTemplate box(qj::wide_Of(title), 250, 86);
    box.add(DialogTemplate::kStatic, kPrompt, SS_LEFT | SS_NOPREFIX, 7, 7, 180, 52, qj::wide_Of(prompt));
    box.add(DialogTemplate::kButton, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 193, 7, 50, 14, L"OK");
    box.add(DialogTemplate::kButton, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 193, 25, 50, 14, L"Cancel");
    box.add(DialogTemplate::kEdit, kField, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 64, 236, 14);
    InputState state{qj::wide_Of(default_text)};
    const INT_PTR answer = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), box.get(), owner, input_Proc,
                                                   reinterpret_cast<LPARAM>(&state));
    // Both Cancel and a failure to show the box (-1) give nullopt.
    if (answer != IDOK) return std::nullopt;
    return qj::utf8_Of(state.text);
}

}  // namespace qj_dialogs
