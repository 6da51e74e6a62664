#pragma once
// The form of the current text as the windows' form previews draw it: every
// control the run recorded for that form at its place (FormLayout.h), each
// with its text in the chosen language, whether that text fits, and which
// control the current text is in. Made when asked, from the document's
// texts and the side file's rooms.
#include <cstddef>
#include <string>
#include <vector>

#include "qj_review/FormLayout.h"
#include "qj_review/TextFit.h"

namespace Babelbox {

class Document;
class FitChecks;

struct FormItem {
    qj::review::PlacedControl place;  // pixels from the form's inner corner
    std::string property;             // of the row shown: "Caption", "Text", "List(0)", "(Place)"
    std::string text;                 // in the chosen language; empty when the file has none
    qj::review::FitResult fit;
    bool current = false;  // the control the current text belongs to
};

struct FormPicture {
    std::string form;   // "Project1.frmMain"
    std::string title;  // the form's caption in the chosen language
    int col = 0;        // the language column shown
    double width = 0, height = 0;  // the form's inner size in pixels
    std::vector<FormItem> items;   // containers before what they hold
    std::size_t not_fitting = 0;
    // Written before the side file kept places: every control at the
    // form's corner, so the drawing says to run the processing again.
    bool unplaced = false;
    [[nodiscard]] bool empty() const { return items.empty(); }
};

// The form of the text in `row`, its texts in the language of `col` (the
// default language for a key column); empty when no control of that form
// is recorded. Reads every row once: only for a preview shown.
[[nodiscard]] FormPicture picture_Of(const Document& doc, const FitChecks& fits, int row, int col);

}  // namespace Babelbox
