#pragma once
// The add-in's configuration file "config.ini": where it lives, and the
// section [Preferences] with its check-box values and the language file's
// code page. The keyword sections
// belong to the keyword lists (keywords/).
#include <string>

namespace QJ_Language_AddIn {

inline constexpr const char* kConfigFileTitle = "config.ini";
inline constexpr const char* kPreferencesSection = "Preferences";

// The file name of the add-in as a loadable library.
#if defined(_WIN32)
inline constexpr const char* kAddInLibraryFile = "QJ_Language_AddIn.dll";
#else
inline constexpr const char* kAddInLibraryFile = "libQJ_Language_AddIn.so";
#endif

// The folder of the binary that holds the add-in's code (the shared library,
// or the program it is linked into), without a trailing separator. A program
// that links the engine (qjlang) and has the add-in library in the "lib"
// folder beside its own answers that folder, so both use one config.ini.
[[nodiscard]] std::string addin_LibraryFolder();

// Where config.ini lives: beside the add-in's library when that folder is
// writable, else $XDG_CONFIG_HOME/QJ_Language_AddIn/config.ini, else
// ~/.config/QJ_Language_AddIn/config.ini. The window and qjlang both ask this.
[[nodiscard]] std::string default_ConfigFileName();

// [Preferences]: a missing key or an empty value gives the default; "True",
// "False" or a number (non-zero: True) convert; any other text reads False.
// The setters write "True" / "False" and answer whether the write worked.
[[nodiscard]] bool get_DeleteLan(const std::string& ConfigFileName);          // default False
[[nodiscard]] bool get_Simulation(const std::string& ConfigFileName);         // default False
[[nodiscard]] bool get_ProcessComponents(const std::string& ConfigFileName);  // default True
[[nodiscard]] bool get_ProcessSourceCode(const std::string& ConfigFileName);  // default True
bool set_DeleteLan(bool value, const std::string& ConfigFileName);
bool set_Simulation(bool value, const std::string& ConfigFileName);
bool set_ProcessComponents(bool value, const std::string& ConfigFileName);
bool set_ProcessSourceCode(bool value, const std::string& ConfigFileName);
// Whether a run stores control texts changed in the project since they were stored.
[[nodiscard]] bool get_UpdateChanged(const std::string& ConfigFileName);  // default False
bool set_UpdateChanged(bool value, const std::string& ConfigFileName);
// The code page the user chose for the language file ("windows-1251"), as
// written; empty when none was chosen (the detected or default one applies).
[[nodiscard]] std::string get_Codepage(const std::string& ConfigFileName);
bool set_Codepage(const std::string& value, const std::string& ConfigFileName);

}  // namespace QJ_Language_AddIn
