#pragma once
// The room each control of a form gives its texts (size, font, whether it
// grows or wraps, the form's scale), read from the designer's properties as
// the run takes the texts, and kept beside the language file so that the
// translator's editor can tell a translation that does not fit.
#include <string>

#include "environment/ComponentTypes.h"
#include "qj_review/FitFile.h"

namespace QJ_Language_AddIn {

class Properties;
class RunState;
class VBComponent;
class VBControl;

// The form's scale and font: what its controls' rooms share.
struct FormRoom {
    qj::review::FontSpec font;  // a control without a font of its own shows the form's
    int scale_mode = 1;
    double scale_width = 0, scale_height = 0;
    double client_width = 0, client_height = 0;
};

[[nodiscard]] FormRoom form_RoomOf(VBComponent& component);
// A control's room, with its place: Left and Top in twips from its
// container's inner corner, and the container's name.
[[nodiscard]] qj::review::ControlRoom control_RoomOf(VBControl& control, const FormRoom& form);
// The row of the form's own caption: the form's font and scale, no room
// (a title bar is not checked), the form's inner size for its drawing.
[[nodiscard]] qj::review::ControlRoom form_RowOf(ComponentType type, const FormRoom& form);

// After the language file was saved: the rooms the run recorded replace
// those of the same texts in the side file, whose entries for texts the
// language file no longer holds are dropped. A side file that cannot be read
// or written is told among the run's warnings; the language file stands.
void save_ControlRooms(RunState& state);

}  // namespace QJ_Language_AddIn
