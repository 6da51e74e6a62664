/*
 * Decides where the preferences file lives and reads and writes its yes/no settings in section
 * "Preferences". The file goes in the program's folder when that folder is writable, otherwise in
 * a per-user configuration folder. Values are stored as "True" or "False" and read back through
 * text_To_Boolean, which also accepts plain decimal numbers.
 */
#include "Preferences.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "QJ_Language/Codepage.h"
#include "QJ_Language/Profile.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace Babelbox {

namespace fs = std::filesystem;

namespace {
constexpr const char* kSection = "Preferences";

bool folder_Writable(const std::string& dir) {
#ifdef _WIN32
    // Mode 2 asks for write permission; on POSIX a folder also needs search permission (X_OK)
    // before files can be created in it.
    return _access(dir.c_str(), 2) == 0;
#else
    return ::access(dir.c_str(), W_OK | X_OK) == 0;
#endif
}

// The order is APPDATA on Windows; XDG_CONFIG_HOME, then HOME/.config elsewhere; and the temporary
// folder when none of these is set or all are empty.
fs::path user_Config_Folder() {
#ifdef _WIN32
    if (const char* appdata = std::getenv("APPDATA"); appdata && *appdata)
        return fs::path(appdata) / "Babelbox";
#else
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return fs::path(xdg) / "Babelbox";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".config" / "Babelbox";
#endif
    return fs::temp_directory_path() / "Babelbox";
}

bool read_Boolean(const std::string& IniFileName, const char* key) {
    return text_To_Boolean(QJ_Language::read_Parameter(IniFileName, kSection, key));
}
void write_Boolean(bool value, const std::string& IniFileName, const char* key) {
    // An unwritable file loses the preference; the dialog goes on.
    (void)QJ_Language::write_Parameter(IniFileName, kSection, key, value ? "True" : "False");
}
}  // namespace

std::string preferences_Path(const std::string& program_dir) {
    if (!program_dir.empty() && folder_Writable(program_dir))
        return (fs::path(program_dir) / kPreferencesFile).string();
    const fs::path folder = user_Config_Folder();
    std::error_code ec;
    // A folder that cannot be created is ignored here; the path is returned anyway, and writes to
    // it then fail quietly in write_Boolean.
    fs::create_directories(folder, ec);
    return (folder / kPreferencesFile).string();
}

bool text_To_Boolean(const std::string& text) {
    // Surrounding blanks are trimmed and the words compare without case, so " TRUE " is true and
    // an empty value is false.
    const std::string t = QJ_Language::trim_Blanks(text);
    if (t.empty()) return false;
    const std::string lowered = QJ_Language::lower_Case(t);
    if (lowered == "true") return true;
    if (lowered == "false") return false;
    // Plain decimal numbers only: "nan", "inf" or hexadecimal are no numbers here.
    if (t.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
    char* end = nullptr;
    const double n = std::strtod(t.c_str(), &end);
    // The whole text must parse: "1.2.3" and "1e" pass the character filter, but strtod stops
    // early, so both read as false.
    if (end == t.c_str() || *end != '\0') return false;
    return n != 0.0;
}

bool get_ReplaceSimilarString(const std::string& IniFileName) {
    return read_Boolean(IniFileName, "ReplaceSimilarString");
}
bool get_NextEmpty(const std::string& IniFileName) {
    return read_Boolean(IniFileName, "NextEmpty");
}
void set_ReplaceSimilarString(bool value, const std::string& IniFileName) {
    write_Boolean(value, IniFileName, "ReplaceSimilarString");
}
void set_NextEmpty(bool value, const std::string& IniFileName) {
    write_Boolean(value, IniFileName, "NextEmpty");
}

}  // namespace Babelbox
