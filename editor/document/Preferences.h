#pragma once
// The editor's preferences file "Babelbox.ini": the two options of the
// translation dialog in section "Preferences", read and written through the
// profile routines.
#include <string>

namespace Babelbox {

inline constexpr const char* kPreferencesFile = "Babelbox.ini";

// "Babelbox.ini" in program_dir when that folder is writable, else in the
// per-user configuration folder ($XDG_CONFIG_HOME/Babelbox, else
// ~/.config/Babelbox; %APPDATA%\Babelbox on Windows), which is created.
std::string preferences_Path(const std::string& program_dir);

// What a Boolean conversion of text accepts: True or False in any letter
// case, or a number (zero is False). Anything else is False.
bool text_To_Boolean(const std::string& text);

bool get_ReplaceSimilarString(const std::string& IniFileName);
bool get_NextEmpty(const std::string& IniFileName);
void set_ReplaceSimilarString(bool value, const std::string& IniFileName);
void set_NextEmpty(bool value, const std::string& IniFileName);

}  // namespace Babelbox
