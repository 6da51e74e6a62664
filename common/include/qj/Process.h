#pragma once
// What a program asks its platform about itself and its user: where its
// binaries are, where per-user settings go, a private temporary folder.
#include <string>
#include <vector>

namespace qj {

// The file of the binary (program or library) holding `address`; empty when unknown.
std::string module_File(const void* address);
// The running program's file; empty when unknown.
std::string program_File();
// Whether this process may create files in `folder`.
bool is_WritableFolder(const std::string& folder);
// The folder under which per-user settings live (~/.config, %APPDATA%).
std::string user_ConfigBase();
// A new empty folder only this user can reach, under the system's temporary
// folder, named from `prefix`; empty on failure.
std::string make_TempFolder(const std::string& prefix);

// The program's arguments as UTF-8 text, the program's name first (Windows
// hands char arguments over in the ANSI code page, losing what it lacks).
std::vector<std::string> utf8_Arguments(int argc, char** argv);
// Standard input and output carry bytes as they are (no line-end
// translation: a language file written to standard output stays whole),
// and a console shows UTF-8 text.
void prepare_StandardStreams();

}  // namespace qj
