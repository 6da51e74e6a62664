#pragma once
// What the engine commands (process, orphans, keywords) share: the projects
// of a .vbp or .vbg opened one at a time as the active project, and the
// add-in's config.ini.
#include <memory>
#include <string>
#include <vector>

#include "environment/FileEnvironment.h"

namespace qjlang {

// A .vbp or .vbg opened as it is (warnings go to stderr); raises when no
// project could be opened.
[[nodiscard]] std::unique_ptr<QJ_Language_AddIn::FileEnvironment> open_Projects(const std::string& file);

// One project of a group opened again as the active project of its own environment.
[[nodiscard]] std::unique_ptr<QJ_Language_AddIn::FileEnvironment> open_ActiveProject(const std::string& vbp);

// The config.ini a command uses: --config, else the add-in's own.
[[nodiscard]] std::string config_File(const std::string& option);

// Tells a warning of the engine on stderr ("qjlang: warning: ...").
void print_Warning(const std::string& warning);

}  // namespace qjlang
