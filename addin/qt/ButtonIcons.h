#pragma once
// Pictures of the add-in window's picture buttons, drawn here rather than
// taken from the desktop's icon theme: themes name their icons differently
// (some have only "-symbolic" ones), and a missing name left a button with a
// style glyph that means something else.
#include <QIcon>

namespace QJ_Language_AddIn {

enum class ButtonPicture { Open, Save, Copy };

// The picture at the usual button sizes; the disabled look comes from the style.
[[nodiscard]] QIcon button_Icon(ButtonPicture picture);

}  // namespace QJ_Language_AddIn
