#pragma once
// The person port with the system's boxes: message boxes, the input box, the
// status bar's first part and the hourglass with the status bar's busy sign.
#include <windows.h>

#include <functional>

#include "UserPort.h"

namespace Babelbox::win {

class WinPort final : public UserPort {
public:
    // owner: the window the boxes belong to; status: shows a status text;
    // busy: shows or hides the window's busy sign.
    WinPort(std::function<HWND()> owner, std::function<void(std::string_view)> status,
            std::function<void(bool)> busy)
        : owner_(std::move(owner)), status_(std::move(status)), busy_(std::move(busy)) {}

    bool ask_YesNo(std::string_view prompt, std::string_view title, Icon icon) override;
    qj_dialogs::Answer ask_YesNoCancel(std::string_view prompt, std::string_view title, Icon icon) override;
    std::string ask_Choice(std::string_view prompt, std::string_view title,
                           const std::vector<std::string>& items, std::size_t selected) override;
    void show_Message(std::string_view text, std::string_view title, Icon icon = Icon::Information) override;
    std::string ask_Input(std::string_view prompt, std::string_view title,
                          std::string_view default_text) override;
    void show_Status(std::string_view text) override;
    void set_Busy(bool busy) override;

private:
    std::function<HWND()> owner_;
    std::function<void(std::string_view)> status_;
    std::function<void(bool)> busy_;
    HCURSOR before_ = nullptr;
    int busy_depth_ = 0;
};

}  // namespace Babelbox::win
