#include "WinPort.h"

#include "InputBox.h"
#include "Wide.h"

namespace Babelbox::win {

namespace {
UINT icon_Flags(Icon icon) {
    switch (icon) {
        case Icon::Critical:
            return MB_ICONERROR;
        case Icon::Question:
            return MB_ICONQUESTION;
        case Icon::Exclamation:
            return MB_ICONWARNING;
        case Icon::Information:
            return MB_ICONINFORMATION;
        default:
            return 0;
    }
}
std::wstring title_Of(std::string_view title) {
    return wide(title.empty() ? std::string_view(kProgramTitle) : title);
}
}  // namespace

bool WinPort::ask_YesNo(std::string_view prompt, std::string_view title, Icon icon) {
    return MessageBoxW(owner_(), wide(prompt).c_str(), title_Of(title).c_str(),
                       MB_YESNO | icon_Flags(icon)) == IDYES;
}

qj_dialogs::Answer WinPort::ask_YesNoCancel(std::string_view prompt, std::string_view title, Icon icon) {
    switch (MessageBoxW(owner_(), wide(prompt).c_str(), title_Of(title).c_str(),
                        MB_YESNOCANCEL | icon_Flags(icon))) {
        case IDYES:
            return qj_dialogs::Answer::Yes;
        case IDNO:
            return qj_dialogs::Answer::No;
        default:
            return qj_dialogs::Answer::Cancel;
    }
}

std::string WinPort::ask_Choice(std::string_view prompt, std::string_view title,
                                const std::vector<std::string>& items, std::size_t selected) {
    std::vector<std::wstring> shown;
    shown.reserve(items.size());
    for (const std::string& item : items) shown.push_back(wide(item));
    const int at = choice_Box(owner_(), wide(prompt), title_Of(title), shown, selected);
    return at < 0 ? std::string() : items[static_cast<std::size_t>(at)];
}

void WinPort::show_Message(std::string_view text, std::string_view title, Icon icon) {
    MessageBoxW(owner_(), wide(text).c_str(), title_Of(title).c_str(), MB_OK | icon_Flags(icon));
}

std::string WinPort::ask_Input(std::string_view prompt, std::string_view title,
                               std::string_view default_text) {
    return utf8(input_Box(owner_(), wide(prompt), title_Of(title), wide(default_text)));
}

void WinPort::show_Status(std::string_view text) {
    if (status_) status_(text);
}

void WinPort::set_Busy(bool busy) {
    if (busy) {
        if (busy_depth_++ == 0) {
            before_ = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
            if (busy_) busy_(true);
        }
    } else if (busy_depth_ > 0 && --busy_depth_ == 0) {
        SetCursor(before_ ? before_ : LoadCursorW(nullptr, IDC_ARROW));
        if (busy_) busy_(false);
    }
}

}  // namespace Babelbox::win
