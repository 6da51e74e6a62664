#include "engine/logs/ExtractionLogs.h"

#include <QJ_Language/Codepage.h>

#include <algorithm>

namespace QJ_Language_AddIn {

namespace {

// The boxes show a log as it stood when last refreshed: an earlier state of
// a newest-first log is the tail of its current text.
std::string_view tail_Of(const NewestFirstLog& log, std::size_t shown) {
    const std::string_view all = log.text();
    return all.substr(all.size() - std::min(shown, all.size()));
}

}  // namespace

void ExtractionLogs::add_Log(std::string_view text, int kind) {
    if (kind < 1 || kind > 3) return;
    if (QJ_Language::trim_Blanks(text).empty()) return;
    count_Log(kind);
    if (!keep_) return;
    std::string entry = port_.time_Text();
    entry += " - ";
    entry += text;
    (kind == 1 ? replaced_ : kind == 2 ? ignored_ : held_).prepend(entry);
}

void ExtractionLogs::count_Log(int kind) {
    if (kind == 1) ++replaced_count_;
    if (kind == 2) ++ignored_count_;
    if (kind == 3) ++held_count_;
}

void ExtractionLogs::left_Out(const std::string& where, const std::string& why, const std::string& logged,
                              std::vector<std::string>& warnings) {
    add_Log_Of([&] { return (logged.empty() ? where : logged) + why; }, 2);
    warnings.push_back(where + why);
}

void ExtractionLogs::clear() {
    replaced_.clear();
    ignored_.clear();
    held_.clear();
    replaced_count_ = 0;
    ignored_count_ = 0;
    held_count_ = 0;
}

// The logs' lines are about as long as the code's, a few times as many
// replaced as ignored.
void ExtractionLogs::reserve_ForLines(std::size_t lines) {
    if (!keep_) return;
    replaced_.reserve(lines * 200);
    ignored_.reserve(lines * 64);
}

void ExtractionLogs::show() {
    shown_replaced_ = replaced_.size();
    shown_ignored_ = ignored_.size();
    shown_held_ = held_.size();
}

std::string_view ExtractionLogs::replaced_Shown() const {
    return tail_Of(replaced_, shown_replaced_);
}

std::string_view ExtractionLogs::ignored_Shown() const {
    return tail_Of(ignored_, shown_ignored_);
}

std::string_view ExtractionLogs::held_Shown() const {
    return tail_Of(held_, shown_held_);
}

}  // namespace QJ_Language_AddIn
