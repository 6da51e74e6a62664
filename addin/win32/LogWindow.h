#pragma once
// Form_Log on the system's windows: "QJ Language AddIn - Log", a read-only
// multi-line box (Text_Log, its whole text selected when it takes the focus)
// and "Close this log" (cmdCancel). Modeless, owned by the add-in window;
// resizable, the box following the window.
#include <windows.h>

#include <string>
#include <string_view>

namespace QJ_Language_AddIn {

class LogWindow {
public:
    static constexpr int kText_Log = 201;
    static constexpr int kCmdCancel = 202;

    explicit LogWindow(HWND owner);
    ~LogWindow();
    LogWindow(const LogWindow&) = delete;
    LogWindow& operator=(const LogWindow&) = delete;

    void show_Text(std::string_view text);
    [[nodiscard]] HWND window() const { return window_; }
    [[nodiscard]] bool open() const { return window_ && IsWindow(window_); }
    [[nodiscard]] std::string text() const;

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    void layout();
    void use_Dpi(UINT dpi);

    HWND window_ = nullptr;
    HWND text_ = nullptr;
    HWND close_ = nullptr;
    HFONT font_ = nullptr;
    UINT dpi_ = 96;
};

}  // namespace QJ_Language_AddIn
