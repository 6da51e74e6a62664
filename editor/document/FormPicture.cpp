/*
 * Turns the side file's recorded control rooms into what a form preview draws. face_Of places one
 * control's text room inside the pixel rectangle it is given, following the control's type.
 * picture_Of lays out the form named by the current row's key, then matches each placed control to
 * the grid row of its parameter. It fills each control with that row's text in the chosen language
 * and its fit verdict. It only reads the document and the rooms FitChecks holds, so until
 * FitChecks has read a side file it returns an empty picture.
 */
#include "FormPicture.h"

#include <optional>
#include <unordered_map>

#include "Document.h"
#include "FitChecks.h"
#include "qj/Ascii.h"

namespace Babelbox {

namespace {

// ASCII-only lower-casing, so parameters and control names match whatever letter case the file and
// the side file use.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = qj::ascii_Lower(c);
    return out;
}

}  // namespace

ControlFace face_Of(const qj::review::ControlRoom& room, std::string_view property, double x, double y, double width,
                    double height, double line_height) {
    ControlFace face;
    const std::string_view type = room.type;
    // Type names compare without regard to case; any type not listed keeps the default kind Box.
    if (qj::equals_NoCase(type, "VB.CommandButton"))
        face.kind = ControlKind::Button;
    else if (qj::equals_NoCase(type, "VB.CheckBox"))
        face.kind = ControlKind::CheckBox;
    else if (qj::equals_NoCase(type, "VB.OptionButton"))
        face.kind = ControlKind::OptionButton;
    else if (qj::equals_NoCase(type, "VB.Frame"))
        face.kind = ControlKind::Frame;
    else if (qj::equals_NoCase(type, "VB.Label"))
        face.kind = ControlKind::Label;
    else if (qj::equals_NoCase(type, "VB.PictureBox"))
        face.kind = ControlKind::PictureBox;
    face.centred = face.kind == ControlKind::Button;
    const std::optional<qj::review::TextRoom> inside = qj::review::text_Room(room, property);
    // Recorded rooms are in twips and are divided down to pixels; with no text room for this
    // property, the whole rectangle is the room.
    const double in_w = inside ? inside->width / qj::review::kTwipsPerPixel : width;
    const double in_h = inside ? inside->height / qj::review::kTwipsPerPixel : height;
    // Centred in the control, as the room is what its frame leaves.
    face.x = x + (width - in_w) / 2;
    face.y = y + (height - in_h) / 2;
    face.width = in_w;
    face.height = in_h;
    // A check box or option button has its text room flush with the right edge, leaving the left
    // part of the control for its box.
    if (face.kind == ControlKind::CheckBox || face.kind == ControlKind::OptionButton) face.x = x + width - in_w;
    // A frame's caption takes one line at its top, 10 pixels in from the left, whatever room was
    // recorded.
    if (face.kind == ControlKind::Frame) {
        face.x = x + 10;
        face.y = y;
        face.height = line_height;
    }
    if (inside) {
        // Wrapping is kept only when at least two lines fit: with line_height 13, a room 20 high
        // does not wrap and one 26 high does.
        face.wraps = inside->wraps && line_height * 2 <= face.height;
        face.mnemonic = inside->mnemonic;
        face.grows = inside->grows;
    }
    return face;
}

FormPicture picture_Of(const Document& doc, const FitChecks& fits, int row, int col) {
    FormPicture out;
    // Row 0 is the header, so it and rows past the end give an empty picture, as does a side file
    // with no rooms.
    if (row < 1 || row >= doc.rows() || fits.rooms().empty()) return out;
    // A key column (0 or 1) or an out-of-range column shows the default language; if even that is
    // a key column, the picture stays empty.
    out.col = col >= 2 && col < doc.cols() ? col : doc.default_Col();
    if (out.col < 2) return out;
    const std::string_view key = doc.cell(row, 0);
    qj::review::FormDrawing drawing = qj::review::lay_OutForm(fits.rooms(), key);
    // No control of this form is recorded, so the picture stays empty, with no form name.
    if (drawing.controls.empty()) return out;
    out.form = std::move(drawing.form);
    out.width = drawing.width;
    out.height = drawing.height;

    // The rows of that form's texts, by lower-cased parameter.
    const std::string form_key = lower(out.form);
    // Only rows whose parameter starts with the form name followed by '.' are indexed; emplace
    // keeps the first row of a duplicated parameter.
    std::unordered_map<std::string, int> rows;
    for (int r = 1; r < doc.rows(); ++r) {
        const std::string_view parameter = doc.cell(r, 0);
        if (parameter.size() > form_key.size() && parameter[form_key.size()] == '.' &&
            lower(parameter.substr(0, form_key.size())) == form_key)
            rows.emplace(lower(parameter), r);
    }
    // Row 0 is the header, so 0 can stand for "no such row".
    const auto row_Of = [&](std::string_view parameter) {
        const auto it = rows.find(lower(parameter));
        return it == rows.end() ? 0 : it->second;
    };
    if (const int title = drawing.caption_parameter.empty() ? 0 : row_Of(drawing.caption_parameter))
        out.title = std::string(doc.cell(title, out.col));
    // When the caption row is missing or empty, the title is the form name after its first '.';
    // without a '.', npos + 1 wraps to 0 and the whole name is kept.
    if (out.title.empty()) out.title = out.form.substr(out.form.find('.') + 1);  // its name, then

    // A lone control at (0, 0) is taken as placed; two or more all at the corner mark the side
    // file as written without places.
    out.unplaced = drawing.controls.size() > 1;
    for (const qj::review::PlacedControl& c : drawing.controls)
        if (c.x != 0 || c.y != 0) out.unplaced = false;
    const std::string current = lower(qj::review::split_Parameter(key).control);
    out.items.reserve(drawing.controls.size());
    for (qj::review::PlacedControl& place : drawing.controls) {
        FormItem item;
        item.property = std::string(qj::review::split_Parameter(place.parameter).property);
        if (const int r = row_Of(place.parameter)) {
            item.text = std::string(doc.cell(r, out.col));
            // Controls without a row keep an empty text and a default FitResult, which is never
            // counted as not fitting.
            item.fit = fits.check(doc, r, out.col);
        }
        item.current = !current.empty() && lower(place.name) == current;
        out.not_fitting += item.fit.flagged() ? 1 : 0;
        // Moved only after place.name has been compared above.
        item.place = std::move(place);
        out.items.push_back(std::move(item));
    }
    return out;
}

}  // namespace Babelbox
