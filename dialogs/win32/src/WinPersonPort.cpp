/*
 * Implements WinPersonPort with the system's own boxes. The three message-box methods share
 * message_BoxIcon for the icon style and box_Title for the caption, and convert both to wide text.
 * ask_Input defers to input_Box. show_Status writes to the status bar when one is set. set_Busy
 * and cursor_For share the busy_ flag: set_Busy switches the cursor at once, and cursor_For keeps
 * the hourglass over client areas while the flag stays set.
 */
#include "qj_dialogs/WinPersonPort.h"

#include <commctrl.h>

#include "qj/WideText.h"

namespace qj_dialogs {

// Icon::None gives 0, so MessageBoxW shows no icon.
UINT message_BoxIcon(Icon icon) {
    switch (icon) {
        case Icon::Critical:
            return MB_ICONERROR;
        case Icon::Question:
            return MB_ICONQUESTION;
        case Icon::Exclamation:
            return MB_ICONWARNING;
        case Icon::Information:
            return MB_ICONINFORMATION;
        case Icon::None:
            break;
    }
    return 0;
}

WinPersonPort::WinPersonPort(HWND owner, std::string default_title)
    : owner_(owner), default_title_(std::move(default_title)) {}

// A port destroyed while busy puts the arrow cursor back.
WinPersonPort::~WinPersonPort() {
    set_Busy(false);
}

std::string WinPersonPort::box_Title(std::string_view title) const {
    // An empty title falls back to the default given to the constructor.
    return title.empty() ? default_title_ : std::string(title);
}

bool WinPersonPort::ask_YesNo(std::string_view prompt, std::string_view title, Icon icon) {
    const std::wstring text = qj::wide_Of(prompt);
    const std::wstring caption = qj::wide_Of(box_Title(title));
    return MessageBoxW(owner_, text.c_str(), caption.c_str(), MB_YESNO | message_BoxIcon(icon)) == IDYES;
}

Answer WinPersonPort::ask_YesNoCancel(std::string_view prompt, std::string_view title, Icon icon) {
    const std::wstring text = qj::wide_Of(prompt);
    const std::wstring caption = qj::wide_Of(box_Title(title));
    const int answer =
        MessageBoxW(owner_, text.c_str(), caption.c_str(), MB_YESNOCANCEL | message_BoxIcon(icon));
    // Anything other than Yes or No counts as Cancel, including 0 when the box could not be shown.
    return answer == IDYES ? Answer::Yes : answer == IDNO ? Answer::No : Answer::Cancel;
}

void WinPersonPort::show_Message(std::string_view text, std::string_view title, Icon icon) {
    const std::wstring wide = qj::wide_Of(text);
    const std::wstring caption = qj::wide_Of(box_Title(title));
    MessageBoxW(owner_, wide.c_str(), caption.c_str(), MB_OK | message_BoxIcon(icon));
}

std::string WinPersonPort::ask_Input(std::string_view prompt, std::string_view title,
                                     std::string_view default_text) {
    // A cancelled box returns an empty string, the same as an empty answer.
    return input_Box(owner_, prompt, box_Title(title), default_text).value_or(std::string());
}

void WinPersonPort::show_Status(std::string_view text) {
    // With no status bar set, the text is dropped.
    if (!status_bar_) return;
    const std::wstring wide = qj::wide_Of(text);
    // The wparam of 0 picks the first panel.
    SendMessageW(status_bar_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

void WinPersonPort::set_Busy(bool busy) {
    // Setting the same state again does not touch the cursor.
    if (busy == busy_) return;
    busy_ = busy;
    // Shown at once; the windows keep it through cursor_For until the end.
    SetCursor(LoadCursorW(nullptr, busy ? IDC_WAIT : IDC_ARROW));
}

// The window is not consulted; only the hit-test code in the low word of lparam matters.
bool WinPersonPort::cursor_For(HWND, LPARAM hit_test) const {
    // Only over the client area: the frame keeps its sizing arrows.
    if (!busy_ || LOWORD(hit_test) != HTCLIENT) return false;
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    return true;
}

}  // namespace qj_dialogs
