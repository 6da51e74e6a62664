#include "qt/WidgetPort.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEventLoop>
#include <QLocale>
#include <QScreen>
#include <QTime>
#include <chrono>
#include <exception>
#include <thread>

#include <qj_dialogs/QtText.h>
#include "qt/AddInView.h"
#include "qt/WindowPlacement.h"

namespace QJ_Language_AddIn {

WidgetPort::WidgetPort(std::unique_ptr<PortDialogs> dialogs)
    : popup_(std::make_unique<PopUpNotice>(nullptr)) {
    set_Dialogs(std::move(dialogs));
    since_yield_.start();
}

WidgetPort::~WidgetPort() {
    delete log_.data();
}

void WidgetPort::set_View(AddInView* view) {
    view_ = view;
    dialogs_->set_Owner(view);
    popup_ = std::make_unique<PopUpNotice>(view);
}

void WidgetPort::set_Dialogs(std::unique_ptr<PortDialogs> dialogs) {
    dialogs_ = dialogs ? std::move(dialogs) : std::make_unique<PortDialogs>();
    dialogs_->set_Owner(view_);
}

void WidgetPort::refresh_View() {
    if (view_) view_->refresh_Now();
}

// The engine keeps the status text and the bars in its fields; the view shows
// them at the next yield, so a run that sets them per line costs no repaint
// per line.
void WidgetPort::show_Status(std::string_view) {}
void WidgetPort::set_ProgressVisible(ProgressBarId, bool) {}
void WidgetPort::set_ProgressMax(ProgressBarId, long) {}
void WidgetPort::set_ProgressValue(ProgressBarId, long) {}

void WidgetPort::show_PopUp(std::string_view message, long milliseconds, long kind) {
    popup_->ShowPopUpMessage(message, milliseconds, kind);
}

bool WidgetPort::review_Held(ReviewList& list) {
    refresh_View();
    return dialogs_->review_Held(list);
}

bool WidgetPort::ask_YesNo(std::string_view prompt, std::string_view title, MessageIcon icon) {
    refresh_View();
    return dialogs_->ask_YesNo(prompt, title, icon);
}

void WidgetPort::show_Message(std::string_view prompt, std::string_view title, MessageIcon icon) {
    refresh_View();
    dialogs_->show_Message(prompt, title, icon);
}

std::string WidgetPort::ask_Input(std::string_view prompt, std::string_view title,
                                  std::string_view defaultText) {
    refresh_View();
    return dialogs_->ask_Input(prompt, title, defaultText);
}

std::optional<std::string> WidgetPort::show_FileDialog(const FileDialogRequest& request) {
    refresh_View();
    qj_dialogs::cmnDlg dialog;
    dialog.set_Backend([this](const qj_dialogs::FileDialogRequest& r) { return dialogs_->file_Dialog(r); });
    dialog.hWndOwner = view_;
    return show_Through(dialog, request);
}

void WidgetPort::clipboard_Clear() {
    QApplication::clipboard()->clear();
}

void WidgetPort::clipboard_SetText(std::string_view text) {
    QApplication::clipboard()->setText(qj_dialogs::to_QString(text));
}

void WidgetPort::open_LogWindow() {
    if (log_) delete log_.data();
    log_ = new Form_Log(view_);
    if (view_ && view_->isVisible())
        if (const QScreen* screen = view_->screen()) {
            const QRect area = screen->availableGeometry();
            const QRect window = view_->frameGeometry();
            log_->move(place_Beside(log_->size(), window, area, {})
                           .value_or(place_Window(log_->size(), std::nullopt, window, area)));
        }
    log_->show();
}

void WidgetPort::show_LogText(std::string_view entry, std::string_view LogText) {
    if (log_) log_->add_Entry(entry, LogText);
}

void WidgetPort::DoEvents() {
    if (since_yield_.elapsed() < yield_ms_) return;
    // Clicks are taken at every round; the window is redrawn at every other
    // one, which is still smooth and halves the cost of painting.
    if (view_ && (!since_refresh_.isValid() || since_refresh_.elapsed() >= 2 * yield_ms_)) {
        view_->refresh();
        since_refresh_.start();
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    since_yield_.restart();
}

void WidgetPort::run_Long(const std::function<void()>& work) {
    refresh_View();
    QEventLoop loop;
    std::exception_ptr error;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
        // Queued: a quit posted before exec() starts still ends it.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    since_yield_.restart();
    if (error) std::rethrow_exception(error);
}

void WidgetPort::set_Busy(bool busy) {
    dialogs_->set_Busy(busy);
}

std::string WidgetPort::time_Text() {
    // A run stamps every log entry: the text is made again only when the
    // second changes (asking Qt for the local time reads the time zone).
    const auto second =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    if (second != time_second_ || time_text_.empty()) {
        // The system's long time format, without the time zone that Qt adds to it.
        QString format = QLocale::system().timeFormat(QLocale::LongFormat);
        format.remove(QLatin1Char('t'));
        time_text_ =
            qj_dialogs::from_QString(QLocale::system().toString(QTime::currentTime(), format.trimmed()));
        time_second_ = second;
    }
    return time_text_;
}

}  // namespace QJ_Language_AddIn
