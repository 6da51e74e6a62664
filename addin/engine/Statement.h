#pragma once
// One VB statement line as the source scan sees it: its physical lines as
// they stood before the scan rewrote any of them (a statement continues while
// a line ends with " _"), and where VB requires a constant expression in it
// (Const, Declare, Enum members, parameter defaults, #Const/#If/#ElseIf),
// where no literal may become a function call. The line may hold several
// statements joined by ":", after a line number or a label; each has its own
// constant context.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace QJ_Language_AddIn {

class CodeModule;

[[nodiscard]] bool continues_Line(std::string_view line);
// The closing "#" of the date literal (#1/31/2000#, #12:30:00 PM#) that opens
// at `i`, or `i` when none does. The IDE writes dates in this one form, so a
// file number (Print #1, ...) or a type suffix (x# = 1) is never taken for one.
[[nodiscard]] std::size_t date_LiteralEnd(std::string_view text, std::size_t i);

class Statement {
public:
    // Reads the statement that starts at line `first`. inEnum says whether
    // the statement lies inside an Enum block, and is updated by it.
    void read(const CodeModule& module, long first, bool& inEnum);
    // The statement of `lines` (the last one not continued), its first
    // numbered `first`.
    void assign(long first, std::vector<std::string> lines, bool& inEnum);

    [[nodiscard]] long first() const { return first_; }
    [[nodiscard]] long last() const { return first_ + static_cast<long>(lines_.size()) - 1; }
    [[nodiscard]] bool contains(long line) const {
        return !lines_.empty() && line >= first_ && line <= last();
    }
    [[nodiscard]] std::size_t size() const { return lines_.size(); }
    [[nodiscard]] const std::string& line_At(std::size_t i) const { return lines_[i]; }
    [[nodiscard]] const std::string& line(long number) const {
        return lines_[static_cast<std::size_t>(number - first_)];
    }
    // A literal starting at byte `offset` of physical line `number` sits
    // where VB requires a constant.
    [[nodiscard]] bool requires_Constant(long number, std::size_t offset) const;
    // The statement as one text: its lines one after another, each followed
    // by a line feed, a continued line's "_" made a blank.
    [[nodiscard]] std::string_view text() const { return lines_.size() == 1 ? lines_.front() : text_; }
    // Where byte `offset` of physical line `number` stands in text().
    [[nodiscard]] std::size_t place(long number, std::size_t offset) const {
        return starts_[static_cast<std::size_t>(number - first_)] + offset;
    }

private:
    void find_Constants(std::string_view text, bool& inEnum);

    long first_ = 0;
    std::vector<std::string> lines_;
    // Places are offsets into the statement's lines taken one after another,
    // each followed by one separator byte: starts_ holds where each begins.
    std::vector<std::size_t> starts_;
    std::string text_;  // text() of a statement of several lines
    // The spans [begin, end) that require a constant, in order.
    std::vector<std::pair<std::size_t, std::size_t>> constant_;
};

}  // namespace QJ_Language_AddIn
