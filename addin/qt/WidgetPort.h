#pragma once
// The add-in window's port with real widgets: the status bar, bars and lists
// through the view, SharedForm's pop-up, Form_Log, modal boxes, cmnDlg,
// QClipboard and the hourglass. DoEvents runs the event loop at most once per
// interval and refreshes the view every other time, so a run that yields at
// every line pays for the repaints only a few dozen times a second.
#include <QElapsedTimer>
#include <QPointer>
#include <memory>

#include "engine/AddInPort.h"
#include "qt/LogWindow.h"
#include "qt/PopUpNotice.h"
#include "qt/PortDialogs.h"

namespace QJ_Language_AddIn {

class AddInView;

class WidgetPort final : public AddInPort {
public:
    // `dialogs`: null for Qt's modal dialogs.
    explicit WidgetPort(std::unique_ptr<PortDialogs> dialogs = nullptr);
    ~WidgetPort() override;
    WidgetPort(const WidgetPort&) = delete;
    WidgetPort& operator=(const WidgetPort&) = delete;

    // The window the port shows on (set once the view exists).
    void set_View(AddInView* view);
    void set_Dialogs(std::unique_ptr<PortDialogs> dialogs);
    // The least time between two rounds of the event loop in DoEvents (0: every call).
    void set_YieldInterval(int milliseconds) { yield_ms_ = milliseconds; }

    [[nodiscard]] PopUpNotice& popUp() { return *popup_; }
    // The log window, or null when none is open.
    [[nodiscard]] Form_Log* logWindow() const { return log_.data(); }

    void show_Status(std::string_view text) override;
    void set_ProgressVisible(ProgressBarId bar, bool visible) override;
    void set_ProgressMax(ProgressBarId bar, long maximum) override;
    void set_ProgressValue(ProgressBarId bar, long value) override;
    void show_PopUp(std::string_view message, long milliseconds, long kind) override;
    bool ask_YesNo(std::string_view prompt, std::string_view title, MessageIcon icon) override;
    void show_Message(std::string_view prompt, std::string_view title, MessageIcon icon) override;
    std::string ask_Input(std::string_view prompt, std::string_view title,
                          std::string_view defaultText) override;
    std::optional<std::string> show_FileDialog(const FileDialogRequest& request) override;
    void clipboard_Clear() override;
    void clipboard_SetText(std::string_view text) override;
    void open_LogWindow() override;
    void show_LogText(std::string_view entry, std::string_view LogText) override;
    void DoEvents() override;
    // On a thread of its own, the window's events handled meanwhile.
    void run_Long(const std::function<void()>& work) override;
    void set_Busy(bool busy) override;
    bool review_Held(ReviewList& list) override;
    [[nodiscard]] std::string time_Text() override;

private:
    // The view current, logs included, before a modal box covers it.
    void refresh_View();

    std::unique_ptr<PortDialogs> dialogs_;
    AddInView* view_ = nullptr;
    std::unique_ptr<PopUpNotice> popup_;
    QPointer<Form_Log> log_;
    QElapsedTimer since_yield_;
    QElapsedTimer since_refresh_;
    int yield_ms_ = 15;
    long long time_second_ = 0;
    std::string time_text_;
};

}  // namespace QJ_Language_AddIn
