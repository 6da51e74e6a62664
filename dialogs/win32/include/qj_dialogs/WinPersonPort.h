#pragma once
// The person port with the system's own boxes, shared by the native Windows
// programs (the add-in's window, Babelbox): message boxes with the icons and
// buttons asked for, an input box in the system's dialog font, the first
// panel of a status bar, and the hourglass. Tests derive and answer from a
// script, so no test waits on a box.
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "qj_dialogs/PersonPort.h"

namespace qj_dialogs {

class WinPersonPort : public PersonPort {
public:
    // owner: the window the boxes are modal to (may be null); default_title:
    // the title of a box asked for without one.
    explicit WinPersonPort(HWND owner = nullptr, std::string default_title = {});
    ~WinPersonPort() override;
    WinPersonPort(const WinPersonPort&) = delete;
    WinPersonPort& operator=(const WinPersonPort&) = delete;

    void set_Owner(HWND owner) { owner_ = owner; }
    [[nodiscard]] HWND owner() const { return owner_; }
    // The status bar (a common-controls status window) whose first panel
    // show_Status writes; null: none.
    void set_StatusBar(HWND status_bar) { status_bar_ = status_bar; }

    bool ask_YesNo(std::string_view prompt, std::string_view title, Icon icon) override;
    Answer ask_YesNoCancel(std::string_view prompt, std::string_view title, Icon icon) override;
    void show_Message(std::string_view text, std::string_view title, Icon icon = Icon::Information) override;
    std::string ask_Input(std::string_view prompt, std::string_view title,
                          std::string_view default_text) override;
    void show_Status(std::string_view text) override;
    // The wait cursor now, and for every WM_SETCURSOR a window passes to
    // cursor_For while busy.
    void set_Busy(bool busy) override;
    [[nodiscard]] bool busy() const { return busy_; }
    // A window's WM_SETCURSOR: true when it was answered with the hourglass.
    bool cursor_For(HWND window, LPARAM hit_test) const;

protected:
    // The title a box shows: `title`, or the default one when it is empty.
    [[nodiscard]] std::string box_Title(std::string_view title) const;

private:
    HWND owner_;
    HWND status_bar_ = nullptr;
    std::string default_title_;
    bool busy_ = false;
};

// The MessageBox style of an icon (MB_ICONQUESTION, ...; 0 for none).
UINT message_BoxIcon(Icon icon);

// A modal input box over `owner`: the prompt, a text field holding
// default_text (selected), OK and Cancel, in the system's dialog font. The
// answer, or nullopt when it was cancelled or could not be shown.
std::optional<std::string> input_Box(HWND owner, std::string_view prompt, std::string_view title,
                                     std::string_view default_text);

}  // namespace qj_dialogs
