/*
 * Supplies the POSIX process helpers: the file of a loaded module or of the running program, a
 * write test on a folder, the user's configuration base, a fresh private temporary folder, and the
 * command-line arguments, which are already bytes here. The standard streams need no preparation
 * on this platform.
 */
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "qj/Process.h"

namespace qj {
namespace fs = std::filesystem;

std::string module_File(const void* address) {
    Dl_info info{};
    // When dladdr fails or gives no name, the result is an empty string.
    if (dladdr(address, &info) == 0 || !info.dli_fname || !*info.dli_fname) return {};
    std::error_code ec;
    fs::path binary = fs::canonical(info.dli_fname, ec);
    // canonical fails for a name that no longer exists; absolute is tried next, and an empty
    // string comes back only if both fail.
    if (ec) binary = fs::absolute(info.dli_fname, ec);
    return ec ? std::string() : binary.string();
}

std::string program_File() {
    std::error_code ec;
    // /proc/self/exe is the running program's link on Linux; on error read_symlink gives an empty
    // path, so the result is empty.
    return fs::read_symlink("/proc/self/exe", ec).string();
}

bool is_WritableFolder(const std::string& folder) {
    return ::access(folder.c_str(), W_OK) == 0;
}

std::string user_ConfigBase() {
    // XDG_CONFIG_HOME counts only when it is absolute; otherwise $HOME/.config is used, and
    // without HOME the temporary folder.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return xdg;
    if (const char* home = std::getenv("HOME"); home && *home) return (fs::path(home) / ".config").string();
    return fs::temp_directory_path().string();
}

std::string make_TempFolder(const std::string& prefix) {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the XXXXXX in place and creates the folder with mode 0700; on any failure
    // the result is empty.
    if (ec || !::mkdtemp(pattern.data())) return {};
    return pattern;
}

std::vector<std::string> utf8_Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

// Streams already carry bytes unchanged here, so there is nothing to set.
void prepare_StandardStreams() {}

}  // namespace qj
