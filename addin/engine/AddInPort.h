#pragma once
// The add-in window's road to a person: the person port (questions, messages,
// input, status text, hourglass) and what only the add-in shows (progress
// bars, pop-ups, the file dialog, the clipboard, the log window). The Qt window
// implements it with widgets, qjlang on the console, the tests with a
// scripted fake that records every call and answers from a list. Strings are
// UTF-8. Nothing here may call back into the window except DoEvents and
// run_Long, which deliver the clicks that arrived meanwhile (the Stop button).
#include <QJ_Language/Ini.h>
#include <qj_dialogs/PersonPort.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace QJ_Language_AddIn {

class ReviewList;

// The icons of a message box (the one icon enum of every port).
using MessageIcon = qj_dialogs::Icon;

// The three progress bars of the add-in window.
enum class ProgressBarId { ProgressBar_main, ProgressBar_extraction, ProgressBar_sub };

// Kinds of a pop-up notice.
inline constexpr long kPopUpNotice = 0;
inline constexpr long kPopUpError = 1;  // the error report: the engine also puts the message on the clipboard
inline constexpr long kPopUpWarning = 2;

// What every window shows for an error report (kind 1), and for how long:
// the request to paste the error where the maker tracks them.
inline std::string issue_TrackerAddress() {
    return std::string(QJ_Language::Ini::kHomePage) + "/issues";
}
inline std::string error_ReportText() {
    return "Please paste the error to " + issue_TrackerAddress();
}
inline constexpr long kErrorReportMs = 32000;

// What a file dialog is asked to show: the properties a common-dialog
// caller sets before ShowOpen / ShowSave.
struct FileDialogRequest {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    std::string DialogTitle;
    std::string InitDir;
    std::string FileName;  // the proposed name, possibly a pattern such as "*.lan"
    std::string Filter;    // "description|pattern|description|pattern..." (or a description only)
    long FilterIndex = 1;  // 1-based
    std::string DefaultExt;
    long Flags = 0;
};

// The request through a file dialog wrapper (cmnDlg of any toolkit): its
// properties set from the request, the dialog shown, the chosen path read
// back; nullopt when nothing was chosen. The windows' ports share it.
template <typename Wrapper>
std::optional<std::string> show_Through(Wrapper& dialog, const FileDialogRequest& request) {
    dialog.CancelError = false;
    dialog.DialogTitle = request.DialogTitle;
    dialog.InitDir = request.InitDir;
    dialog.FileName = request.FileName;
    dialog.Filter = request.Filter;
    dialog.FilterIndex = static_cast<std::int32_t>(request.FilterIndex);
    dialog.DefaultExt = request.DefaultExt;
    dialog.Flags = static_cast<std::int32_t>(request.Flags);
    // A chosen path longer than the default 128 characters is common here.
    dialog.MaxFileSize = 4096;
    if (request.kind == FileDialogRequest::Kind::Save)
        dialog.ShowSave();
    else
        dialog.ShowOpen();
    if (dialog.APIReturn() != 1) return std::nullopt;
    return dialog.FileName;
}

class AddInPort : public qj_dialogs::PersonPort {
public:
    // The window's logic says it in the words of its own window.
    void set_StatusText(std::string_view text) { show_Status(text); }
    std::string input_Box(std::string_view prompt, std::string_view title, std::string_view defaultText) {
        return ask_Input(prompt, title, defaultText);
    }
    void set_Hourglass(bool busy) { set_Busy(busy); }

    // The progress bars: shown or hidden, maximum, value.
    virtual void set_ProgressVisible(ProgressBarId bar, bool visible) = 0;
    virtual void set_ProgressMax(ProgressBarId bar, long maximum) = 0;
    virtual void set_ProgressValue(ProgressBarId bar, long value) = 0;

    // Shows a pop-up notice: kind 0 and 2 for `milliseconds`; kind 1 (the
    // error report) as the emphasised fixed request to report the error, for
    // 32000 ms. Only the display: the engine owns the clipboard rule of kind 1.
    virtual void show_PopUp(std::string_view message, long milliseconds, long kind) = 0;

    // The chosen file's full path, or nullopt when nothing was chosen.
    virtual std::optional<std::string> show_FileDialog(const FileDialogRequest& request) = 0;

    // The clipboard, as plain text.
    virtual void clipboard_Clear() = 0;
    virtual void clipboard_SetText(std::string_view text) = 0;

    // The log window: closed if open and opened afresh (empty), modeless,
    // owned by the add-in window.
    virtual void open_LogWindow() = 0;
    // A new entry was put in front of the log: `entry` is that stamped line,
    // `LogText` the whole log as it now reads (newest first).
    virtual void show_LogText(std::string_view entry, std::string_view LogText) = 0;

    // Lets the windows repaint and delivers pending input (such as Stop).
    virtual void DoEvents() = 0;
    // Runs `work` to its end, maybe on another thread. `work` touches nothing
    // a window shows and calls no port, so a window may keep handling its
    // events meanwhile: the save of a large project's language file lasts
    // longer than a window may stand still.
    virtual void run_Long(const std::function<void()>& work) { work(); }

    // Before the rewrite: the literals the run would hold, each to be taken
    // or held by the person (one by one or by reason). False stops the run
    // with nothing changed. A port that shows no list leaves them held.
    virtual bool review_Held(ReviewList& list) {
        (void)list;
        return true;
    }

    // The current time as text in the system's time format (log stamps).
    [[nodiscard]] virtual std::string time_Text() = 0;
};

}  // namespace QJ_Language_AddIn
