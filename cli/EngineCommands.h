#pragma once
// The commands that drive the add-in engine headless.
#include <CLI/CLI.hpp>

namespace qjlang {

void register_ProcessCommands(CLI::App& app, int& exit_code);   // process
void register_OrphansCommands(CLI::App& app, int& exit_code);   // orphans
void register_KeywordsCommands(CLI::App& app, int& exit_code);  // keywords list/add/delete/defaults

}  // namespace qjlang
