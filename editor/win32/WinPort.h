#pragma once
// The person port with the system's boxes: the shared Windows one (message
// boxes, the input box, the hourglass), with the choice box of this program
// (a drop-down list of the items).
#include <windows.h>

#include <qj_dialogs/WinPersonPort.h>

#include "UserPort.h"

namespace Babelbox::win {

class WinPort final : public qj_dialogs::WinPersonPort {
public:
    // owner: the window the boxes belong to (set_Owner once it is made).
    explicit WinPort(HWND owner = nullptr) : WinPersonPort(owner, kProgramTitle) {}

    std::string ask_Choice(std::string_view prompt, std::string_view title,
                           const std::vector<std::string>& items, std::size_t selected) override;
};

}  // namespace Babelbox::win
