#pragma once
// The form of the current text as the windows' form previews draw it: every
// control the run recorded for that form at its place (FormLayout.h), each
// with its text in the chosen language, whether that text fits, and which
// control the current text is in. Made when asked, from the document's
// texts and the side file's rooms.
#include <cstddef>
#include <cstdint>
#include <string_view>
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

// How a control looks and where its text goes, one rule for both windows'
// drawings: its kind, and the room for its text inside its frame, box or
// button (pixels, in the extent given), whether the text wraps there,
// whether "&" marks an access key, whether it is centred (a button's).
enum class ControlKind : std::uint8_t { Button, CheckBox, OptionButton, Frame, Label, PictureBox, Box };
struct ControlFace {
    ControlKind kind = ControlKind::Box;
    double x = 0, y = 0, width = 0, height = 0;  // the text's room
    bool wraps = false;  // at spaces, when two lines fit its height
    bool mnemonic = false;
    bool grows = false;  // AutoSize: the text runs on past the room
    bool centred = false;
};
// `line_height` is the font's, in pixels: a frame's caption takes one line.
[[nodiscard]] ControlFace face_Of(const qj::review::ControlRoom& room, std::string_view property, double x, double y,
                                  double width, double height, double line_height);

// The form of the text in `row`, its texts in the language of `col` (the
// default language for a key column); empty when no control of that form
// is recorded. Reads every row once: only for a preview shown.
[[nodiscard]] FormPicture picture_Of(const Document& doc, const FitChecks& fits, int row, int col);

}  // namespace Babelbox
