#pragma once
// Which rows of the grid are shown: all, those untranslated or needing
// review in one language, those with a check warning, or those matching a
// search. The grid's proxy asks row by row; the counts beside the filter
// come from one pass over the rows.
#include <cstddef>
#include <functional>
#include <string_view>

namespace Babelbox {

class Document;

enum class RowKind { All, Untranslated, NeedsReview, Warnings, Matching };

struct RowFilter {
    RowKind kind = RowKind::All;
    // The language column of Untranslated, NeedsReview and Warnings; for
    // Warnings, 0 means any language.
    int col = 0;
    // The search of Matching (empty: every row matches), in `search_col`,
    // or in every column when -1.
    std::function<bool(std::string_view)> matches;
    int search_col = -1;
};

[[nodiscard]] bool row_Passes(const Document& doc, const RowFilter& filter, int row);

struct RowCounts {
    std::size_t all = 0, untranslated = 0, needs_review = 0, warnings = 0, matching = 0;
};
// Each kind counted with the language and search of `filter`.
[[nodiscard]] RowCounts count_Rows(const Document& doc, const RowFilter& filter);

}  // namespace Babelbox
