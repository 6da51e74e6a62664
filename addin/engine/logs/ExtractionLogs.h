#pragma once
// The extraction logs of a run: what was replaced (kind 1), what was
// ignored (kind 2) and what was held for review (kind 3: literals the lists
// let through that are kept as they are, with the reason), each newest first
// with a time stamp, their counts, and how much of them the window's boxes show.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AddInPort.h"
#include "engine/logs/NewestFirstLog.h"

namespace QJ_Language_AddIn {

class ExtractionLogs {
public:
    explicit ExtractionLogs(AddInPort& port) : port_(port) {}

    // One entry of kind 1 (replaced), 2 (ignored) or 3 (held for review); a blank text is none.
    void add_Log(std::string_view text, int kind);
    // add_Log(text(), kind), with the text built only when it is kept.
    template <typename F>
    void add_Log_Of(F&& text, int kind) {
        if (keep_)
            add_Log(text(), kind);
        else
            count_Log(kind);
    }
    // A text meant for translation that the run leaves out: an ignored-log
    // entry (`logged`, else `where`, followed by `why`) and a warning naming
    // `where`.
    void left_Out(const std::string& where, const std::string& why, const std::string& logged,
                  std::vector<std::string>& warnings);

    // Whether entries keep their text (the window shows it); otherwise they
    // are only counted.
    void keep_Text(bool keep) { keep_ = keep; }
    [[nodiscard]] bool keeps_Text() const { return keep_; }
    // Both logs and counts emptied, for a new run.
    void clear();
    // Room for a run over a project of `lines` code lines.
    void reserve_ForLines(std::size_t lines);
    // The boxes now show the logs as they stand.
    void show();

    [[nodiscard]] std::string_view replaced() const { return replaced_.text(); }
    [[nodiscard]] std::string_view ignored() const { return ignored_.text(); }
    [[nodiscard]] std::string_view held() const { return held_.text(); }
    [[nodiscard]] std::string_view replaced_Shown() const;
    [[nodiscard]] std::string_view ignored_Shown() const;
    [[nodiscard]] long replaced_Count() const { return replaced_count_; }
    [[nodiscard]] long ignored_Count() const { return ignored_count_; }
    [[nodiscard]] long held_Count() const { return held_count_; }
    [[nodiscard]] std::string_view held_Shown() const;

private:
    void count_Log(int kind);

    AddInPort& port_;
    NewestFirstLog replaced_;
    NewestFirstLog ignored_;
    NewestFirstLog held_;
    std::size_t shown_held_ = 0;
    long held_count_ = 0;
    std::size_t shown_replaced_ = 0;  // bytes of the log the box shows
    std::size_t shown_ignored_ = 0;
    long replaced_count_ = 0;
    long ignored_count_ = 0;
    bool keep_ = true;
};

}  // namespace QJ_Language_AddIn
