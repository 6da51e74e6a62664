#pragma once
// A code line rewritten literal by literal in one pass over the line as it
// was read: each replacement names the place where the scan found its
// literal, so the same text earlier in the line (inside a literal that was
// kept) is never touched, and a line with many literals costs its length
// once, written back once.
#include <cstddef>
#include <string>
#include <string_view>

namespace QJ_Language_AddIn {

class LineRewrite {
public:
    // Starts over on `line`, which must outlive the rewrite.
    void reset(std::string_view line);
    // Whether `text` stands at byte `at` of the line, after what was replaced so far.
    [[nodiscard]] bool holds(std::size_t at, std::string_view text) const;
    // Puts `with` in place of the `length` bytes at `at` (holds() said so).
    void replace(std::size_t at, std::size_t length, std::string_view with);
    // Text that goes after the end of the line.
    void append(std::string_view text) {
        tail_ += text;
        changed_ = true;
    }
    [[nodiscard]] bool changed() const { return changed_; }
    // The rewritten line.
    [[nodiscard]] std::string text() const;

private:
    std::string_view line_;
    std::string head_;  // the rewritten line up to byte copied_ of line_
    std::size_t copied_ = 0;
    std::string tail_;
    bool changed_ = false;
};

}  // namespace QJ_Language_AddIn
