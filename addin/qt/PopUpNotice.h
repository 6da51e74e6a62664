#pragma once
// SharedForm's alert: a small frameless notice near the bottom right corner
// of the add-in window, shown for a given time without taking the focus. A
// newer notice replaces the one on screen. The timer is injectable so that
// tests fire it instead of waiting.
#include <QLabel>
#include <functional>
#include <string>
#include <string_view>

namespace QJ_Language_AddIn {

// Where a kind-1 notice (an error report) asks the user to paste the error.
std::string issue_TrackerAddress();

class PopUpNotice : public QLabel {
    Q_OBJECT
public:
    // Calls `expire` once after `milliseconds` (a QTimer by default).
    using Scheduler = std::function<void(long milliseconds, std::function<void()> expire)>;

    // `anchor`: the window the notice sits on (it may be hidden or null).
    explicit PopUpNotice(QWidget* anchor, Scheduler scheduler = {});

    void set_Scheduler(Scheduler scheduler);
    // Kind 0 and 2 show `message` for `milliseconds`; kind 1 shows the request
    // to report the error, bold and red-tinted, for 32 s; other kinds nothing.
    void ShowPopUpMessage(std::string_view message, long milliseconds, long kind);

    // The display time of the notice last shown, in milliseconds.
    [[nodiscard]] long DisplayTime() const { return display_ms_; }
    [[nodiscard]] bool Bold() const { return font().bold(); }
    // The appearance value: 255 while an error report is up, 0 otherwise.
    [[nodiscard]] long Appearance() const { return appearance_; }

private:
    void place();

    QWidget* anchor_;
    Scheduler scheduler_;
    long display_ms_ = 0;
    long appearance_ = 0;
    unsigned long shown_ = 0;  // counts notices, so an old timer leaves a newer one up
};

}  // namespace QJ_Language_AddIn
