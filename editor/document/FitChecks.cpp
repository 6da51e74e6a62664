/*
 * FitChecks keeps the control rooms read from the fit file beside the document's text file, and
 * reads them again only when the document's generation changes. A read failure is kept in problem_
 * instead. room_At finds a room by the row's column 0 cell, only for data rows and columns from 2
 * on. check measures the cell's text against that room, and describe and status_Text turn the
 * result into text.
 */
#include "FitChecks.h"

#include "Document.h"

namespace Babelbox {

using namespace qj::review;

void FitChecks::follow(const Document& doc) {
    // Comparing generations keeps repeated calls from reading the file again.
    if (doc.generation() == generation_) return;
    generation_ = doc.generation();
    rooms_ = {};
    problem_.clear();
    if (!doc.is_Open() || doc.Text_FileName().empty()) return;
    qj::Result<RoomTable> read = read_FitFile(doc.Text_FileName());
    if (read)
        rooms_ = std::move(read.value());
    else
        problem_ = read.error().describe();
}

const ControlRoom* FitChecks::room_At(const Document& doc, int row, int col) const {
    // Row 0 and columns 0 and 1 are never checked, and neither is any cell once no rooms were
    // read.
    if (rooms_.empty() || row < 1 || row >= doc.rows() || col < 2 || col >= doc.cols()) return nullptr;
    return rooms_.find(doc.cell(row, 0));
}

FitResult FitChecks::check(const Document& doc, int row, int col) const {
    const ControlRoom* room = room_At(doc, row, col);
    const std::string_view text = room ? doc.cell(row, col) : std::string_view();
    // A cell with no room or with empty text gives a default FitResult.
    if (text.empty()) return {};
    return check_Fit(*room, property_OfParameter(doc.cell(row, 0)), text, measurer());
}

std::string FitChecks::describe(const Document& doc, int row, int col) const {
    const ControlRoom* room = room_At(doc, row, col);
    if (!room) return {};
    const FitResult result = check(doc, row, col);
    const std::string font = " (measured with " + measurer().metrics_Name(room->font) + ")";
    switch (result.fit) {
        case Fit::Fits:
            return "Fits its control: uses " + twips_Text(result.needs) + " twips of " + twips_Text(result.has) +
                   font;
        case Fit::TooWide:
        case Fit::TooTall:
            return "Does not fit its control: " + describe_Fit(result) + font;
        case Fit::Grows:
            return "Its control grows to fit it";
        case Fit::NotChecked:
            break;
    }
    return {};
}

std::string FitChecks::status_Text(const Document& doc, int row, int col) const {
    std::string text = describe(doc, row, col);
    // The read problem is shown only on a language column for which there is no description.
    if (text.empty() && !problem_.empty() && col >= 2) text = "Control rooms not read: " + problem_;
    return text;
}

}  // namespace Babelbox
