#pragma once
// Pictures of the picture buttons: the desktop's icon theme (Adwaita is
// installed with the build's packages), else the style's standard icon.
#include <QIcon>
#include <QStyle>

namespace QJ_Language_AddIn {

QIcon button_Icon(const char* theme_name, QStyle::StandardPixmap fallback);

}  // namespace QJ_Language_AddIn
