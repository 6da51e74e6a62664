#pragma once
// Search and replace over the grid's texts with Qt's regular expressions:
// plain text or a pattern, case and whole-word options, in one column or
// all, up or down through the rows shown, wrapping at the ends. Replacing
// goes through the document's commit, so the undo history records it.
#include <QRegularExpression>
#include <QString>
#include <functional>
#include <string_view>
#include <vector>

#include "Document.h"

namespace Babelbox {

struct SearchOptions {
    QString text;
    bool regular_expression = false;
    bool match_case = false;
    bool whole_word = false;
};

// The expression of the options; invalid (with its errorString) for a bad
// pattern or an empty text.
[[nodiscard]] QRegularExpression expression_Of(const SearchOptions& options);
// A predicate on UTF-8 texts, for the row filter.
[[nodiscard]] std::function<bool(std::string_view)> matcher_Of(const QRegularExpression& expression);
// The same for the options, with a plain ASCII text searched for without
// the expression: a search over every cell of a large file then costs a
// scan of bytes, not a conversion and a match per cell.
[[nodiscard]] std::function<bool(std::string_view)> matcher_Of(const SearchOptions& options);

struct CellAt {
    int row = 0, col = 0;  // grid row and column; row 0: none
};

// The next cell after `from` (or before, going up) whose text matches: rows
// in the order given (the rows shown), columns `cols` within each row.
// `from` itself is skipped; with `wrap` the search goes on from the other
// end up to `from`.
[[nodiscard]] CellAt find_Cell(const Document& doc, const std::vector<int>& rows,
                               const std::vector<int>& cols, CellAt from, bool down, bool wrap,
                               const QRegularExpression& expression);

// The text with every match replaced (\1 and the like refer to groups of a
// regular expression); the same text when nothing matches.
[[nodiscard]] std::string replaced(std::string_view text, const QRegularExpression& expression,
                                   const QString& with, bool regular_expression);

// Replaces in every language cell of `rows` x `cols` through the document's
// commit; answers the cells changed.
std::size_t replace_All(Document& doc, const std::vector<int>& rows, const std::vector<int>& cols,
                        const QRegularExpression& expression, const QString& with, bool regular_expression);
// Replaces in one cell; false when it has no match or is not a language cell.
bool replace_In(Document& doc, CellAt cell, const QRegularExpression& expression, const QString& with,
                bool regular_expression);

}  // namespace Babelbox
