/*
 * Decides which data rows of a document pass a RowFilter, counts the rows each filter kind would
 * show, and keeps the shown rows in ShownRows. Row 0 is the header and is never a data row, and
 * only columns from 2 upward count as language columns. Each kind has its own test on a shared
 * Context, passes() picks one test, and count_Rows runs every test on each row. ShownRows keeps
 * either a bare count, for All, or a sorted list of grid rows.
 */
#include "RowFilter.h"

#include <algorithm>

#include "CellChecks.h"
#include "Document.h"
#include "FitChecks.h"

namespace Babelbox {

namespace {
// The document, the filter and the default column, bundled so each test takes one argument.
struct Context {
    const Document& doc;
    const RowFilter& filter;
    int default_col;
};

bool language_Col(const Document& doc, int col) {
    return col >= 2 && col < doc.cols();
}

bool untranslated(const Context& c, int row) {
    return language_Col(c.doc, c.filter.col) && c.doc.cell(row, c.filter.col).empty();
}

// The default column is never reported as needing review, whatever its flag says.
bool needs_review(const Context& c, int row) {
    return language_Col(c.doc, c.filter.col) && c.filter.col != c.default_col &&
           c.doc.needs_Review(row, c.filter.col);
}

// When the filter names a language column, only that cell is checked; otherwise any language
// column with a nonzero check result flags the row.
bool warned(const Context& c, int row) {
    auto cell = [&](int col) { return report_Cell(c.doc, row, col, c.default_col).checks != 0; };
    if (language_Col(c.doc, c.filter.col)) return cell(c.filter.col);
    for (int col = 2; col < c.doc.cols(); ++col)
        if (cell(col)) return true;
    return false;
}

bool not_fitting(const Context& c, int row) {
    return c.filter.fits && language_Col(c.doc, c.filter.col) &&
           c.filter.fits->check(c.doc, row, c.filter.col).flagged();
}

// With no matcher every row passes; search_col -1 searches every column, including the two before
// the languages.
bool matching(const Context& c, int row) {
    if (!c.filter.matches) return true;
    if (c.filter.search_col >= 0) return c.filter.matches(c.doc.cell(row, c.filter.search_col));
    for (int col = 0; col < c.doc.cols(); ++col)
        if (c.filter.matches(c.doc.cell(row, col))) return true;
    return false;
}
}  // namespace

namespace {
bool passes(const Context& c, int row) {
    switch (c.filter.kind) {
        case RowKind::All:
            return true;
        case RowKind::Untranslated:
            return untranslated(c, row);
        case RowKind::NeedsReview:
            return needs_review(c, row);
        case RowKind::Warnings:
            return warned(c, row);
        case RowKind::Matching:
            return matching(c, row);
        case RowKind::NotFitting:
            return not_fitting(c, row);
    }
    // Only reached for a value outside the enumerators, which then passes.
    return true;
}
}  // namespace

bool row_Passes(const Document& doc, const RowFilter& filter, int row) {
    // The header row and rows past the grid never pass.
    if (row < 1 || row >= doc.rows()) return false;
    // All ignores default_col, so 0 is given instead of asking the document.
    return passes({doc, filter, filter.kind == RowKind::All ? 0 : doc.default_Col()}, row);
}

// Every kind is counted in one pass with the filter's own language and search, whatever its kind,
// so all stays rows() - 1.
RowCounts count_Rows(const Document& doc, const RowFilter& filter) {
    RowCounts out;
    const Context c{doc, filter, doc.default_Col()};
    for (int row = 1; row < doc.rows(); ++row) {
        ++out.all;
        out.untranslated += untranslated(c, row) ? 1 : 0;
        out.needs_review += needs_review(c, row) ? 1 : 0;
        out.warnings += warned(c, row) ? 1 : 0;
        out.matching += matching(c, row) ? 1 : 0;
        out.not_fitting += not_fitting(c, row) ? 1 : 0;
    }
    return out;
}

std::size_t count_Of(const RowCounts& counts, RowKind kind) {
    switch (kind) {
        case RowKind::All:
            return counts.all;
        case RowKind::Untranslated:
            return counts.untranslated;
        case RowKind::NeedsReview:
            return counts.needs_review;
        case RowKind::Warnings:
            return counts.warnings;
        case RowKind::Matching:
            return counts.matching;
        case RowKind::NotFitting:
            return counts.not_fitting;
    }
    return 0;
}

bool has_Language(RowKind kind) {
    return kind == RowKind::Untranslated || kind == RowKind::NeedsReview || kind == RowKind::Warnings ||
           kind == RowKind::NotFitting;
}

std::string filter_Caption(RowKind kind, std::string_view language, std::optional<std::size_t> count) {
    std::string out;
    switch (kind) {
        case RowKind::All:
            out = "All rows";
            break;
        case RowKind::Untranslated:
            out = "Untranslated in";
            break;
        case RowKind::NeedsReview:
            out = "Needs review in";
            break;
        case RowKind::Warnings:
            // Without a language the warnings of every language are shown.
            out = language.empty() ? "With warnings" : "With warnings in";
            break;
        case RowKind::Matching:
            out = "Matching the search";
            break;
        case RowKind::NotFitting:
            out = "Not fitting the control in";
            break;
    }
    // A Warnings filter with no language reads "With warnings (5)" when the count is 5.
    if (has_Language(kind) && !language.empty()) (out += ' ') += language;
    if (count) out += " (" + std::to_string(*count) + ")";
    return out;
}

void ShownRows::show_All(int grid_rows) {
    all_ = true;
    // Clamped so a grid with no rows, or only a header, shows 0 rows, not -1.
    total_ = std::max(0, grid_rows - 1);
    rows_.clear();
    // Going back to All frees the list as well as emptying it.
    rows_.shrink_to_fit();
}

void ShownRows::apply(const Document& doc, const RowFilter& filter) {
    if (filter.kind == RowKind::All) {
        show_All(doc.rows());
        return;
    }
    all_ = false;
    rows_.clear();
    const Context c{doc, filter, doc.default_Col()};
    // Rows are visited in ascending order, which keeps rows_ sorted for the binary searches below.
    for (int row = 1; row < doc.rows(); ++row)
        if (passes(c, row)) rows_.push_back(row);
}

void ShownRows::append(int grid_row) {
    if (all_) {
        // In All mode a row past the end raises the count; rows up to total_ are then shown.
        total_ = std::max(total_, grid_row);
        return;
    }
    // Only a row beyond the last one is added, which keeps rows_ sorted and free of duplicates.
    if (rows_.empty() || rows_.back() < grid_row) rows_.push_back(grid_row);
}

int ShownRows::shown_Before(int grid_row) const {
    // In All mode rows 1..total_ are shown, so 15 with total_ 10 gives 10.
    if (all_) return std::clamp(grid_row - 1, 0, total_);
    // The number of listed rows below grid_row: with rows_ {2,5,9}, 6 gives 2.
    return static_cast<int>(std::lower_bound(rows_.begin(), rows_.end(), grid_row) - rows_.begin());
}

int ShownRows::place_Of(int grid_row) const {
    if (all_) return grid_row >= 1 && grid_row <= total_ ? grid_row - 1 : -1;
    const auto it = std::lower_bound(rows_.begin(), rows_.end(), grid_row);
    // Only an exact hit counts: with rows_ {2,5,9}, 5 gives 1 and 6 gives -1.
    return it != rows_.end() && *it == grid_row ? static_cast<int>(it - rows_.begin()) : -1;
}

}  // namespace Babelbox
