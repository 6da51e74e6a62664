/*
 * Finds the folder of the binary that holds the add-in's code and, from it, the config.ini path,
 * then reads and writes Boolean and code-page keys of its [Preferences] section. When the add-in
 * code is linked into the running program, a ../lib folder holding the add-in library is
 * preferred, so that the program and the library share one file. The configuration stays beside
 * the code when that folder is writable and otherwise moves under the user's configuration base.
 * Booleans are written as "True"/"False" and read with the runtime's text conversion, and a
 * missing or empty key gives each key's own default.
 */
#include "engine/Preferences.h"

#include <QJ_Language/Codepage.h>
#include <QJ_Language/Profile.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "qj/PathText.h"
#include "qj/Process.h"

namespace QJ_Language_AddIn {
namespace fs = std::filesystem;

namespace {

// Beside a program in bin/, the add-in library's folder ../lib when it holds the library.
std::string program_AddInFolder(const fs::path& program) {
    std::error_code ec;
    // Any filesystem error, or a lib folder without the library, falls back to the program's own
    // folder; /opt/x/bin/qjlang gives /opt/x/lib only when that folder holds the library file.
    const fs::path lib = fs::weakly_canonical(program.parent_path() / ".." / "lib", ec);
    if (!ec && fs::is_regular_file(lib / kAddInLibraryFile, ec)) return qj::text_Of(lib);
    return qj::text_Of(program.parent_path());
}

}  // namespace

std::string addin_LibraryFolder() {
    const fs::path self = qj::path_Of(qj::program_File());
    // The address of a function in this code locates the binary that contains it. When that binary
    // is the program itself, the add-in is linked into the program rather than loaded as a
    // library.
    const std::string module = qj::module_File(reinterpret_cast<const void*>(&addin_LibraryFolder));
    if (!module.empty()) {
        const fs::path binary = qj::path_Of(module);
        return binary == self ? program_AddInFolder(binary) : qj::text_Of(binary.parent_path());
    }
    std::error_code ec;
    // When neither the module nor the program path can be found, the current directory is used.
    if (self.empty()) return qj::text_Of(fs::current_path(ec));
    return program_AddInFolder(self);
}

std::string default_ConfigFileName() {
    const std::string folder = addin_LibraryFolder();
    // An empty or unwritable library folder sends config.ini to a QJ_Language_AddIn folder under
    // the user's configuration base.
    if (!folder.empty() && qj::is_WritableFolder(folder))
        return qj::text_Of(qj::path_Of(folder) / kConfigFileTitle);
    const fs::path dir = qj::path_Of(qj::user_ConfigBase()) / "QJ_Language_AddIn";
    std::error_code ec;
    fs::create_directories(dir, ec);  // the first write creates the file, not its folder
    return qj::text_Of(dir / kConfigFileTitle);
}

namespace {

// A value converted to a Boolean the way the runtime converts text: "True",
// "False" in any case, or a number (non-zero: True); anything else False.
bool to_Boolean(const std::string& raw) {
    // Examples: " TRUE " gives true, "&H1F" gives 31 and so true, "&o0" gives false, "2.5" gives
    // true. "yes", "1x" and a bare "&h" give false, because parsing must consume the whole text.
    const std::string text = QJ_Language::lower_Case(QJ_Language::trim_Blanks(raw));
    if (text == "true") return true;
    if (text == "false") return false;
    if (text.size() > 2 && text[0] == '&' && (text[1] == 'h' || text[1] == 'o')) {
        char* end = nullptr;
        const long long n = std::strtoll(text.c_str() + 2, &end, text[1] == 'h' ? 16 : 8);
        return *end == '\0' && n != 0;
    }
    char* end = nullptr;
    const double n = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' && n != 0;
}

bool read_Preference(const std::string& file, const char* key, bool defaultValue) {
    const std::string value = QJ_Language::read_Parameter(file, kPreferencesSection, key);
    // Only an empty value takes the default; a present but unreadable value reads false, even for
    // keys whose default is true.
    if (value.empty()) return defaultValue;
    return to_Boolean(value);
}

bool write_Preference(const std::string& file, const char* key, bool value) {
    // A non-zero result from write_Parameter counts as a successful write.
    return QJ_Language::write_Parameter(file, kPreferencesSection, key, value ? "True" : "False") != 0;
}

}  // namespace

bool get_DeleteLan(const std::string& f) {
    return read_Preference(f, "deletelan", false);
}
bool get_Simulation(const std::string& f) {
    return read_Preference(f, "simulation", false);
}
bool get_ProcessComponents(const std::string& f) {
    return read_Preference(f, "process_Components", true);
}
bool get_ProcessSourceCode(const std::string& f) {
    return read_Preference(f, "process_SourceCode", true);
}
bool get_UpdateChanged(const std::string& f) {
    return read_Preference(f, "update_Changed", false);
}
std::string get_Codepage(const std::string& f) {
    return QJ_Language::trim_Blanks(QJ_Language::read_Parameter(f, kPreferencesSection, "codepage"));
}
bool set_DeleteLan(bool v, const std::string& f) {
    return write_Preference(f, "deletelan", v);
}
bool set_Simulation(bool v, const std::string& f) {
    return write_Preference(f, "simulation", v);
}
bool set_ProcessComponents(bool v, const std::string& f) {
    return write_Preference(f, "process_Components", v);
}
bool set_ProcessSourceCode(bool v, const std::string& f) {
    return write_Preference(f, "process_SourceCode", v);
}
bool set_UpdateChanged(bool v, const std::string& f) {
    return write_Preference(f, "update_Changed", v);
}
bool set_Codepage(const std::string& v, const std::string& f) {
    // The value is trimmed on writing, and get_Codepage trims again on reading, so surrounding
    // blanks never reach a caller.
    return QJ_Language::write_Parameter(f, kPreferencesSection, "codepage", QJ_Language::trim_Blanks(v)) != 0;
}

}  // namespace QJ_Language_AddIn
