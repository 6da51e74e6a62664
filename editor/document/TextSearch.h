#pragma once
// Search and replace over the grid's texts: plain text or a pattern, case
// and whole-word options, in one column or all, up or down through the rows
// shown, wrapping at the ends. The matching itself is a TextPattern, which
// each window makes with the expressions of its toolkit; the walk over the
// cells and the replacing are here, once. Replacing goes through the
// document's commit, so the undo history records it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Babelbox {

class Document;

struct SearchOptions {
    std::string text;  // UTF-8
    bool regular_expression = false;
    bool match_case = false;
    bool whole_word = false;
};

class TextPattern {
public:
    virtual ~TextPattern() = default;
    // False for a bad expression or an empty text; error() then says why.
    [[nodiscard]] virtual bool valid() const = 0;
    [[nodiscard]] virtual std::string error() const = 0;
    [[nodiscard]] virtual bool matches(std::string_view text) const = 0;
    // The text with every match replaced by `with` (for an expression \1 and
    // the like name its groups; a plain text is put in as written); the same
    // text when nothing matches.
    [[nodiscard]] virtual std::string replaced(std::string_view text, std::string_view with) const = 0;
};

// A predicate on UTF-8 texts, for the row filter; empty for an invalid pattern.
[[nodiscard]] std::function<bool(std::string_view)> matcher_Of(std::shared_ptr<const TextPattern> pattern);
// The same for the options the pattern was made of, with a plain ASCII text
// searched for without the pattern: a filter over every cell of a large file
// then costs a scan of bytes, not a conversion and a match per cell. Case is
// ignored as Unicode folds it (the KELVIN SIGN is a k, the LONG S an s).
[[nodiscard]] std::function<bool(std::string_view)> matcher_Of(const SearchOptions& options,
                                                               std::shared_ptr<const TextPattern> pattern);

struct CellAt {
    int row = 0, col = 0;  // grid row and column; row 0: none
};

// The next cell after `from` (or before, going up) whose text matches: rows
// in the order given (the rows shown), columns `cols` within each row.
// `from` itself is skipped; with `wrap` the search goes on from the other
// end up to `from`.
[[nodiscard]] CellAt find_Cell(const Document& doc, const std::vector<int>& rows,
                               const std::vector<int>& cols, CellAt from, bool down, bool wrap,
                               const TextPattern& pattern);

// Replaces in every language cell of `rows` x `cols` through the document's
// commit; answers the cells changed.
std::size_t replace_All(Document& doc, const std::vector<int>& rows, const std::vector<int>& cols,
                        const TextPattern& pattern, std::string_view with);
// Replaces in one cell; false when it has no match or is not a language cell.
bool replace_In(Document& doc, CellAt cell, const TextPattern& pattern, std::string_view with);

}  // namespace Babelbox
