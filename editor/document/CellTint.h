#pragma once
// The colour a language cell is painted with in the grid, one rule for the
// Qt and the Windows window: a translation failing a check is yellow (with
// the warning mark), one that does not fit its control red-tinted, one
// needing review blue. A cell with several marks shows the one a translator
// must mend first: a failed check breaks the program, a clipped text only
// its look, a review flag nothing yet. Colours are 0xRRGGBB.
#include <cstdint>
#include <string>

namespace Babelbox {

class Document;
class FitChecks;

enum class CellMark : std::uint8_t { None, Review, NotFitting, Warning };

inline constexpr std::uint32_t kReviewTint = 0xDCE8FF;
inline constexpr std::uint32_t kNotFittingTint = 0xFFD6D6;
inline constexpr std::uint32_t kWarningTint = 0xFFF2C0;
// The edge drawn round a control whose text does not fit (the previews).
inline constexpr std::uint32_t kNotFittingEdge = 0xFF0000;

// `fits` may be nullptr (no rooms known): nothing is then NotFitting.
[[nodiscard]] CellMark mark_Cell(const Document& doc, const FitChecks* fits, int row, int col);
// The tooltip's notes on the cell: the checks it fails, its review flag and,
// when it does not fit its control, the figures; empty when unmarked.
[[nodiscard]] std::string describe_Marks(const Document& doc, const FitChecks* fits, int row, int col);
// The cell's background, or nothing (-1) for an unmarked cell.
[[nodiscard]] constexpr std::int32_t tint_Of(CellMark mark) {
    switch (mark) {
        case CellMark::Review:
            return kReviewTint;
        case CellMark::NotFitting:
            return kNotFittingTint;
        case CellMark::Warning:
            return kWarningTint;
        case CellMark::None:
            break;
    }
    return -1;
}

}  // namespace Babelbox
