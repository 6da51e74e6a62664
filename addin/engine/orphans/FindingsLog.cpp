/*
 * Turns orphan-search findings into log lines in a NewestFirstLog. Each new time-stamped entry,
 * together with the whole text, goes to the port's log window as it arrives.
 */
#include "engine/orphans/FindingsLog.h"

#include <QJ_Language/Codepage.h>

#include <string>

namespace QJ_Language_AddIn {

std::string describe(const UnusedEntry& finding) {
    if (finding.source_Text())
        return "String " + std::to_string(finding.index) + " is never used into your project";
    return "String " + finding.name + " is never used into your source code";
}

std::string describe(const InvalidReference& finding) {
    return finding.project + "." + finding.component + ".line(" + std::to_string(finding.line) +
           "): " + finding.text + " contains an invalid reference ( " + finding.digits + ")";
}

void FindingsLog::open() {
    log_.clear();
    port_.open_LogWindow();
}

void FindingsLog::add(std::string_view finding) {
    if (QJ_Language::trim_Blanks(finding).empty()) return;
    log_.trim_Blanks();
    std::string entry = port_.time_Text();
    entry += " - ";
    entry += finding;
    log_.prepend(entry);
    // The window receives both the new entry and the full newest-first text.
    port_.show_LogText(entry, log_.text());
}

}  // namespace QJ_Language_AddIn
