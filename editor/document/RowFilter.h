#pragma once
// Which rows of the grid are shown: all, those untranslated or needing
// review in one language, those with a check warning, those matching a
// search, or those whose text in one language does not fit its control. A filter is applied in one pass that lists the rows it shows
// (ShownRows), so a view changes its filter with one reset, never row by
// row; the counts beside the filter come from one pass over the rows.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Babelbox {

class Document;
class FitChecks;

enum class RowKind { All, Untranslated, NeedsReview, Warnings, Matching, NotFitting };

struct RowFilter {
    RowKind kind = RowKind::All;
    // The language column of Untranslated, NeedsReview and Warnings; for
    // Warnings, 0 means any language.
    int col = 0;
    // The search of Matching (empty: every row matches), in `search_col`,
    // or in every column when -1.
    std::function<bool(std::string_view)> matches;
    int search_col = -1;
    // The rooms and measurer of NotFitting (none: no row passes).
    const FitChecks* fits = nullptr;
};

[[nodiscard]] bool row_Passes(const Document& doc, const RowFilter& filter, int row);

struct RowCounts {
    std::size_t all = 0, untranslated = 0, needs_review = 0, warnings = 0, matching = 0, not_fitting = 0;
};
// Each kind counted with the language and search of `filter`.
[[nodiscard]] RowCounts count_Rows(const Document& doc, const RowFilter& filter);
[[nodiscard]] std::size_t count_Of(const RowCounts& counts, RowKind kind);

// What a filter kind is called in the list of filters, with the language it
// looks at and, once counted, how many rows it shows: "Untranslated in
// German (3)", "All rows (120)". `language` is empty for All and Matching.
[[nodiscard]] std::string filter_Caption(RowKind kind, std::string_view language,
                                         std::optional<std::size_t> count = std::nullopt);
// Whether the kind looks at one language column (the view then brings that
// column into sight).
[[nodiscard]] bool has_Language(RowKind kind);

// The grid rows a filter shows, in grid order. All rows are kept as a count,
// not a list, so going back to them costs nothing.
class ShownRows {
public:
    // Every data row of a grid of `grid_rows` rows (the header row is not one).
    void show_All(int grid_rows);
    // The rows that pass `filter`, in one pass.
    void apply(const Document& doc, const RowFilter& filter);
    // A row added at the end of the grid (Add key) is shown whatever the filter.
    void append(int grid_row);

    [[nodiscard]] int count() const { return all_ ? total_ : static_cast<int>(rows_.size()); }
    // The grid row shown at place `i` (0-based).
    [[nodiscard]] int row_At(int i) const { return all_ ? i + 1 : rows_[static_cast<std::size_t>(i)]; }
    // The place of a grid row among those shown; -1 when it is hidden.
    [[nodiscard]] int place_Of(int grid_row) const;
    // How many of the rows shown come before grid row `grid_row`.
    [[nodiscard]] int shown_Before(int grid_row) const;

private:
    bool all_ = true;
    int total_ = 0;          // rows shown while all_
    std::vector<int> rows_;  // sorted, while filtered
};

}  // namespace Babelbox
