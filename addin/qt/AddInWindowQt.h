#pragma once
// The add-in window as the host's Connect sees it: the engine's frmAddIn
// object, its Qt view and the port with real widgets, created together and
// owned by one AddInWindow.
#include <string>

#include "engine/AddInWindow.h"

namespace QJ_Language_AddIn {

// Windows that use `ConfigFileName` as their config.ini. Each call of the
// factory makes a new window object, not loaded yet; Connect shows, hides and
// unloads it. A QApplication must exist before the first Show.
AddInWindowFactory qt_AddInWindowFactory(std::string ConfigFileName);

}  // namespace QJ_Language_AddIn
