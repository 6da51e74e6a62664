#include <windows.h>

#include <atomic>

#include "hooks/DefaultMessage.h"

namespace QJ_Language {
namespace {

int system_Box(void* owner, const wchar_t* text, const wchar_t* caption, unsigned style) {
    return MessageBoxW(static_cast<HWND>(owner), text, caption, style);
}

std::atomic<MessageBoxCall> box_Call{&system_Box};

// Message text, not a file name: a byte that is no UTF-8 shows as U+FFFD.
std::wstring wide_Text(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

UINT icon_Style(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Critical:
            return MB_ICONERROR;
        case MessageIcon::Exclamation:
            return MB_ICONWARNING;
        case MessageIcon::Question:
            return MB_ICONQUESTION;
        case MessageIcon::Information:
            return MB_ICONINFORMATION;
        case MessageIcon::None:
            break;
    }
    return 0;
}

}  // namespace

MessageBoxCall set_MessageBoxCall(MessageBoxCall call) {
    return box_Call.exchange(call ? call : &system_Box);
}

void show_DefaultMessage(const std::string& text, const std::string& title, MessageIcon icon) {
    // Owned by the thread's active window, as a VB6 program's own MsgBox is,
    // so that it stays in front of the program; with none, it holds the
    // thread's windows until answered.
    HWND owner = GetActiveWindow();
    const UINT style = MB_OK | icon_Style(icon) | (owner ? 0u : MB_TASKMODAL);
    box_Call.load()(owner, wide_Text(text).c_str(), wide_Text(title).c_str(), style);
}

}  // namespace QJ_Language
