#pragma once
// A form drawn from the rooms the run recorded (FitFile.h): which rows
// belong to a form, one box per control at its place on the form, in
// pixels at 96 dots per inch (15 twips a pixel), containers' offsets added.
// The windows' form previews draw what this gives.
#include <string>
#include <string_view>
#include <vector>

#include "qj_review/FitFile.h"

namespace qj::review {

// The property of the row a run records for a container that holds no text
// of its own (a frame without a caption, a picture box), so that what it
// holds can be placed: "Project1.frmMain.picTools.(Place)". Never checked.
inline constexpr std::string_view kPlaceProperty = "(Place)";

// "Project1.frmMain.fraShip.Caption" -> form "Project1.frmMain", control
// "fraShip", property "Caption"; a form's own text has no control
// ("Project1.frmMain.Caption"). Views into `parameter`.
struct ParameterParts {
    std::string_view form;
    std::string_view control;
    std::string_view property;
};
[[nodiscard]] ParameterParts split_Parameter(std::string_view parameter);

struct PlacedControl {
    std::string parameter;  // the row shown for it: its Caption, Text, first List item, or place
    std::string name;       // "fraShip", "lblName(2)"
    const ControlRoom* room = nullptr;  // into the table laid out
    // Pixels from the form's inner corner.
    double x = 0, y = 0, width = 0, height = 0;
    int depth = 0;  // 0 on the form, 1 inside a container on it, ...
};

struct FormDrawing {
    std::string form;               // as the rows spell it: "Project1.frmMain"
    std::string caption_parameter;  // the form's own Caption row; empty when not recorded
    double width = 0, height = 0;   // the inner size in pixels
    // Containers before what they hold; on one level in parameter order.
    std::vector<PlacedControl> controls;
};

// The form of `parameter` (any of its rows) as the table records it; no
// controls when the table holds none of it. Menus and controls of no size
// are left out. A container named but not
// recorded, or containers holding each other, leave a control on the form.
[[nodiscard]] FormDrawing lay_OutForm(const RoomTable& rooms, std::string_view parameter);

}  // namespace qj::review
