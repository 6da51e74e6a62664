#pragma once
// SharedForm's alert on the system's windows: a small bordered notice beside
// the add-in window, shown for its time without taking the focus, above the
// add-in window only. A click dismisses it; a newer notice replaces it. An
// error report (kind 1) is bold on a red tint for 32 seconds.
#include <windows.h>

#include <string>
#include <string_view>

namespace QJ_Language_AddIn {

class PopUpWindow {
public:
    PopUpWindow();
    ~PopUpWindow();
    PopUpWindow(const PopUpWindow&) = delete;
    PopUpWindow& operator=(const PopUpWindow&) = delete;

    // owner: the add-in window (may be null).
    void show(HWND owner, std::string_view text, long milliseconds, bool error_report);
    void hide();
    [[nodiscard]] HWND window() const { return window_; }
    [[nodiscard]] bool shown() const { return window_ && IsWindowVisible(window_); }
    [[nodiscard]] const std::string& text() const { return text_; }
    [[nodiscard]] long milliseconds() const { return milliseconds_; }
    [[nodiscard]] bool bold() const { return error_report_; }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    void paint(HWND window);

    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    HBRUSH error_brush_ = nullptr;
    std::string text_;
    long milliseconds_ = 0;
    bool error_report_ = false;
};

}  // namespace QJ_Language_AddIn
