#include "RowFilter.h"

#include "CellChecks.h"
#include "Document.h"

namespace Babelbox {

namespace {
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

bool needs_review(const Context& c, int row) {
    return language_Col(c.doc, c.filter.col) && c.filter.col != c.default_col &&
           c.doc.needs_Review(row, c.filter.col);
}

bool warned(const Context& c, int row) {
    auto cell = [&](int col) { return report_Cell(c.doc, row, col, c.default_col).checks != 0; };
    if (language_Col(c.doc, c.filter.col)) return cell(c.filter.col);
    for (int col = 2; col < c.doc.cols(); ++col)
        if (cell(col)) return true;
    return false;
}

bool matching(const Context& c, int row) {
    if (!c.filter.matches) return true;
    if (c.filter.search_col >= 0) return c.filter.matches(c.doc.cell(row, c.filter.search_col));
    for (int col = 0; col < c.doc.cols(); ++col)
        if (c.filter.matches(c.doc.cell(row, col))) return true;
    return false;
}
}  // namespace

bool row_Passes(const Document& doc, const RowFilter& filter, int row) {
    if (row < 1 || row >= doc.rows()) return false;
    const Context c{doc, filter, filter.kind == RowKind::All ? 0 : doc.default_Col()};
    switch (filter.kind) {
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
    }
    return true;
}

RowCounts count_Rows(const Document& doc, const RowFilter& filter) {
    RowCounts out;
    const Context c{doc, filter, doc.default_Col()};
    for (int row = 1; row < doc.rows(); ++row) {
        ++out.all;
        out.untranslated += untranslated(c, row) ? 1 : 0;
        out.needs_review += needs_review(c, row) ? 1 : 0;
        out.warnings += warned(c, row) ? 1 : 0;
        out.matching += matching(c, row) ? 1 : 0;
    }
    return out;
}

}  // namespace Babelbox
