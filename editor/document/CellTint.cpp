/*
 * Picks the one mark a language cell is painted with and builds its tooltip text, from the cell's
 * checks and review flag and, when a FitChecks is given, its fit figures.
 */
#include "CellTint.h"

#include "CellChecks.h"
#include "FitChecks.h"

namespace Babelbox {

CellMark mark_Cell(const Document& doc, const FitChecks* fits, int row, int col) {
    const CellReport report = report_Cell(doc, row, col);
    if (report.checks != 0) return CellMark::Warning;
    // Tested only after the failed checks, so a cell failing a check stays Warning even when its
    // text also does not fit.
    if (fits && fits->check(doc, row, col).flagged()) return CellMark::NotFitting;
    return report.needs_review ? CellMark::Review : CellMark::None;
}

std::string describe_Marks(const Document& doc, const FitChecks* fits, int row, int col) {
    std::string notes = describe_Cell(doc, row, col);
    if (fits && fits->check(doc, row, col).flagged()) {
        if (!notes.empty()) notes += '\n';
        notes += fits->describe(doc, row, col);
    }
    return notes;
}

}  // namespace Babelbox
