#pragma once
// The add-in window's port on the system's own windows: boxes through the
// shared Windows person port, the status bar and progress bars of the native
// window, the pop-up notice, the log window, the common dialogs, the
// clipboard and the message loop. Tests derive and answer the boxes from a
// script (WinPersonPort's virtuals), so no test waits on a box.
#include <windows.h>

#include <qj_dialogs/WinPersonPort.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/AddInPort.h"

namespace QJ_Language_AddIn {

class PopUpWindow;
class LogWindow;

class Win32Port : public AddInPort {
public:
    Win32Port();
    ~Win32Port() override;
    Win32Port(const Win32Port&) = delete;
    Win32Port& operator=(const Win32Port&) = delete;

    // The window the port shows on, its status bar and its three bars
    // (ProgressBar_main, _extraction, _sub); set once the window exists.
    void set_Window(HWND window, HWND status_bar, std::array<HWND, 3> bars);
    [[nodiscard]] HWND window() const { return window_; }
    // Called at each DoEvents before the messages are taken: the window
    // shows where the handler stands (bars, counters, Stop enabled).
    void set_OnYield(std::function<void()> show) { on_yield_ = std::move(show); }
    // The system's boxes (a test derives and overrides the port's own).
    [[nodiscard]] qj_dialogs::WinPersonPort& boxes() { return *boxes_; }
    [[nodiscard]] PopUpWindow& popUp() { return *popup_; }
    // The log window, or null when none is open.
    [[nodiscard]] LogWindow* logWindow() const { return log_.get(); }
    bool ask_YesNo(std::string_view prompt, std::string_view title, MessageIcon icon) override;
    void show_Message(std::string_view text, std::string_view title, MessageIcon icon) override;
    std::string ask_Input(std::string_view prompt, std::string_view title,
                          std::string_view defaultText) override;
    void show_Status(std::string_view text) override;
    void set_Busy(bool busy) override;
    void set_ProgressVisible(ProgressBarId bar, bool visible) override;
    void set_ProgressMax(ProgressBarId bar, long maximum) override;
    void set_ProgressValue(ProgressBarId bar, long value) override;
    void show_PopUp(std::string_view message, long milliseconds, long kind) override;
    std::optional<std::string> show_FileDialog(const FileDialogRequest& request) override;
    void clipboard_Clear() override;
    void clipboard_SetText(std::string_view text) override;
    void open_LogWindow() override;
    void show_LogText(std::string_view entry, std::string_view LogText) override;
    void DoEvents() override;
    // The held literals before the rewrite (ReviewDialogWin32, modal to the
    // window); false when the person stops the run.
    bool review_Held(ReviewList& list) override;
    [[nodiscard]] std::string time_Text() override;

private:
    [[nodiscard]] HWND bar(ProgressBarId id) const { return bars_[static_cast<std::size_t>(id)]; }

    std::unique_ptr<qj_dialogs::WinPersonPort> boxes_;
    HWND window_ = nullptr;
    HWND status_ = nullptr;
    std::array<HWND, 3> bars_{};
    std::unique_ptr<PopUpWindow> popup_;
    std::unique_ptr<LogWindow> log_;
    std::function<void()> on_yield_;
};

}  // namespace QJ_Language_AddIn
