#pragma once
// SharedForm's alert: a small frameless notice shown for a given time
// without taking the focus. It sits beside the add-in window, not on it, so
// it covers none of the window's buttons; it is kept above that window only,
// never above other programs' windows, and steps out of the way of a modal
// box (or hides when no place is clear of it). A click dismisses it; a newer
// notice replaces the one on screen. The timer is injectable so that tests
// fire it instead of waiting.
#include <QLabel>
#include <functional>
#include <string>
#include <string_view>

#include "engine/AddInPort.h"

namespace QJ_Language_AddIn {

class PopUpNotice : public QLabel {
    Q_OBJECT
public:
    // Calls `expire` once after `milliseconds` (a QTimer by default).
    using Scheduler = std::function<void(long milliseconds, std::function<void()> expire)>;

    // `anchor`: the window the notice belongs to (it may be hidden or null).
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

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Moves it beside the anchor, clear of the modal boxes up now; false when no place is.
    bool place();
    void dismiss();

    QWidget* anchor_;
    Scheduler scheduler_;
    long display_ms_ = 0;
    long appearance_ = 0;
    unsigned long shown_ = 0;  // counts notices, so an old timer leaves a newer one up
    bool watching_ = false;    // the application's events are watched for modal boxes
};

}  // namespace QJ_Language_AddIn
