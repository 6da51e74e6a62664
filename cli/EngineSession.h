#pragma once
// What the engine commands (process, orphans, keywords) share: the projects
// of a .vbp or .vbg opened one at a time as the active project, and an
// add-in window loaded headless over one of them with the console port.
#include <memory>
#include <string>
#include <vector>

#include "ConsolePort.h"
#include "engine/frmAddIn.h"
#include "environment/FileEnvironment.h"

namespace qjlang {

// A .vbp or .vbg opened as it is (warnings go to stderr); raises when no
// project could be opened.
[[nodiscard]] std::unique_ptr<QJ_Language_AddIn::FileEnvironment> open_Projects(const std::string& file);

// One project of a group opened again as the active project of its own environment.
[[nodiscard]] std::unique_ptr<QJ_Language_AddIn::FileEnvironment> open_ActiveProject(const std::string& vbp);

// The config.ini a command uses: --config, else the add-in's own.
[[nodiscard]] std::string config_File(const std::string& option);

// A window over `env` (nullptr: no project), loaded as the add-in loads it.
// Warnings of the load (a keyword list of config.ini that is not whole) are
// printed on stderr at once; `load_popups` counts the notices of the load.
struct LoadedWindow {
    std::unique_ptr<ConsolePort> port;
    std::unique_ptr<QJ_Language_AddIn::frmAddIn> window;
    std::size_t load_popups = 0;
};
[[nodiscard]] LoadedWindow load_Window(QJ_Language_AddIn::VBE* env, const std::string& config, bool yes);

}  // namespace qjlang
