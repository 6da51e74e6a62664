#pragma once
// A log text box of the Logs tab over a newest-first log that only grows at
// its front (or starts afresh). It shows the newest kShownLines lines and,
// below them, how many older ones the box leaves out (the copy button copies
// the whole log): a run of a large project logs hundreds of thousands of
// lines, which a text document cannot take in while the run goes on.
#include <cstddef>
#include <string>
#include <string_view>

class QPlainTextEdit;

namespace QJ_Language_AddIn {

class LogBox {
public:
    static constexpr std::size_t kShownLines = 1000;

    explicit LogBox(QPlainTextEdit* box) : box_(box) {}

    // Shows `text` (entries separated by CR LF, newest first) holding `count`
    // entries: only what came since the last call goes in, unless `afresh`.
    void show(std::string_view text, long count, bool afresh);
    [[nodiscard]] std::size_t shownLines() const { return lines_; }
    [[nodiscard]] std::size_t totalLines() const { return total_; }

private:
    // The box afresh: the first lines of `text`, which has `total` lines.
    void rebuild(std::string_view text, std::size_t total);
    void put_Note();

    QPlainTextEdit* box_;
    std::size_t bytes_ = 0;  // the log's length when last shown
    long count_ = 0;
    std::string tail_;       // the log's oldest bytes, which a grown log still ends with
    std::string head_;       // its newest bytes, which a grown log holds right after the new entries
    std::size_t lines_ = 0;  // log lines in the box
    std::size_t total_ = 0;  // lines of the log
    bool note_ = false;      // the last block says how many lines are left out
};

}  // namespace QJ_Language_AddIn
