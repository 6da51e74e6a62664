// The extraction log (add_Log), the pop-up notices and the log window.
#include <QJ_Language/Codepage.h>

#include <algorithm>

#include "engine/frmAddIn.h"

namespace QJ_Language_AddIn {

void frmAddIn::add_Log(std::string_view text, int kind) {
    if (kind != 1 && kind != 2) return;
    if (QJ_Language::trim_Blanks(text).empty()) return;
    count_Log(kind);
    if (!keep_logs_) return;
    std::string entry = port_.time_Text();
    entry += " - ";
    entry += text;
    (kind == 1 ? ReplacedLog_ : IgnoredLog_).prepend(entry);
}

void frmAddIn::count_Log(int kind) {
    if (kind == 1) ++ReplacedCount_;
    if (kind == 2) ++IgnoredCount_;
}

void frmAddIn::show_Logs() {
    shown_replace_ = ReplacedLog_.size();
    shown_ignore_ = IgnoredLog_.size();
}

// The boxes show the log as it stood when last refreshed: an earlier state
// of a newest-first log is the tail of its current text.
std::string_view frmAddIn::Text_Log_replace() const {
    const std::string_view all = ReplacedLog_.text();
    return all.substr(all.size() - std::min(shown_replace_, all.size()));
}

std::string_view frmAddIn::Text_Log_ignore() const {
    const std::string_view all = IgnoredLog_.text();
    return all.substr(all.size() - std::min(shown_ignore_, all.size()));
}

void frmAddIn::ShowPopUpMessage(std::string_view message, long secs, long KindMessage) {
    if (KindMessage == kPopUpNotice || KindMessage == kPopUpWarning) {
        port_.show_PopUp(message, secs * 1000, KindMessage);
    } else if (KindMessage == kPopUpError) {
        port_.show_PopUp(message, 32000, KindMessage);
        // The report asks the user to paste the error: it waits on the clipboard.
        port_.clipboard_Clear();
        port_.clipboard_SetText(message);
    }
}

void frmAddIn::left_Out(const std::string& where, const std::string& why, const std::string& logged) {
    add_Log_Of([&] { return (logged.empty() ? where : logged) + why; }, 2);
    last_run_.warnings.push_back(where + why);
}

void frmAddIn::AddLocalLog(std::string_view log) {
    if (QJ_Language::trim_Blanks(log).empty()) return;
    LocalLog_.trim_Blanks();
    std::string entry = port_.time_Text();
    entry += " - ";
    entry += log;
    LocalLog_.prepend(entry);
    port_.show_LogText(entry, LocalLog_.text());
}

void frmAddIn::open_LogWindow() {
    LocalLog_.clear();
    port_.open_LogWindow();
}

}  // namespace QJ_Language_AddIn
