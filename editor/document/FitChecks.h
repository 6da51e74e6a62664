#pragma once
// Whether the translations shown fit their controls: the rooms the add-in's
// run recorded beside the language file (its side file, read when the
// document opens another file), each text measured with its control's font
// by the measurer the window brings (the window system's text measurement;
// the carried width tables until one is given).
#include <cstdint>
#include <string>

#include "qj_review/FitFile.h"
#include "qj_review/TableMeasurer.h"

namespace Babelbox {

class Document;

class FitChecks {
public:
    // Not owned; nullptr goes back to the carried tables.
    void set_Measurer(qj::review::TextMeasurer* measurer) { measurer_ = measurer; }
    // Reads the side file of the document's file when another file was
    // opened (or closed) since the last call; cheap otherwise.
    void follow(const Document& doc);

    [[nodiscard]] const qj::review::RoomTable& rooms() const { return rooms_; }
    // Why the side file could not be read; empty when it was, or is absent.
    [[nodiscard]] const std::string& read_Problem() const { return problem_; }

    // The room of the text in (row, col) and its verdict; NotChecked for a
    // key column, an empty cell or a text whose room is not recorded.
    [[nodiscard]] qj::review::FitResult check(const Document& doc, int row, int col) const;
    // For the status bar: the verdict with its figures and the font that
    // measured it ("Does not fit its control: needs 1,410 twips, has 1,215
    // (measured with Liberation Sans for Arial)"); empty without a room.
    [[nodiscard]] std::string describe(const Document& doc, int row, int col) const;
    // What a window's status bar says of the cell: describe(), or why the
    // side file could not be read once the cell is a language's.
    [[nodiscard]] std::string status_Text(const Document& doc, int row, int col) const;
    // The room recorded for the text in (row, col); nullptr when none.
    [[nodiscard]] const qj::review::ControlRoom* room_At(const Document& doc, int row, int col) const;

private:
    [[nodiscard]] qj::review::TextMeasurer& measurer() const {
        return measurer_ ? *measurer_ : carried_;
    }

    qj::review::RoomTable rooms_;
    std::string problem_;
    std::uint64_t generation_ = ~std::uint64_t{0};
    qj::review::TextMeasurer* measurer_ = nullptr;
    mutable qj::review::TableMeasurer carried_;
};

}  // namespace Babelbox
