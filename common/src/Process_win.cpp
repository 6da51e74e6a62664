#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "FileSystem_win.h"
#include "qj/HashTable.h"
#include "qj/Process.h"

namespace qj {
namespace fs = std::filesystem;
using files::utf8_Of;

namespace {

std::string file_Of(HMODULE module) {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(module, name.data(), static_cast<DWORD>(name.size()));
        if (n == 0) return {};
        if (n < name.size()) {
            name.resize(n);
            return utf8_Of(name);
        }
        name.resize(name.size() * 2);
    }
}

}  // namespace

std::string module_File(const void* address) {
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            static_cast<LPCWSTR>(address), &module))
        return {};
    return file_Of(module);
}

std::string program_File() {
    return file_Of(nullptr);
}

bool is_WritableFolder(const std::string& folder) {
    // Asked by doing: a file made and removed at once (access rights on
    // Windows are too many to judge from attributes).
    std::error_code ec;
    const fs::path probe = fs::u8path(folder) / (".qj-probe-" + std::to_string(GetCurrentProcessId()) + "-" +
                                                 std::to_string(process_Seed() & 0xffff));
    const HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

std::string user_ConfigBase() {
    if (const wchar_t* appdata = _wgetenv(L"APPDATA"); appdata && *appdata) return utf8_Of(appdata);
    std::error_code ec;
    return utf8_Of(fs::temp_directory_path(ec).wstring());
}

std::string make_TempFolder(const std::string& prefix) {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) return {};
    static std::atomic<std::uint64_t> serial{process_Seed()};
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::uint64_t n = serial.fetch_add(0x9E3779B97F4A7C15ull) & 0xffffffffull;
        const fs::path dir = base / fs::u8path(prefix + "-" + std::to_string(n));
        // The folder inherits the user's own temporary folder's security.
        if (CreateDirectoryW(dir.c_str(), nullptr)) return utf8_Of(dir.wstring());
        if (GetLastError() != ERROR_ALREADY_EXISTS) return {};
    }
    return {};
}

std::vector<std::string> utf8_Arguments(int argc, char** argv) {
    int n = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &n);
    if (!wide || n != argc) {
        // Not the command line the C runtime split: its own view stays.
        if (wide) LocalFree(wide);
        return std::vector<std::string>(argv, argv + argc);
    }
    std::vector<std::string> args;
    for (int i = 0; i < n; ++i) args.push_back(utf8_Of(wide[i]));
    LocalFree(wide);
    return args;
}

namespace {

// The console's output code page before this program set UTF-8; 0: unchanged.
UINT console_CodepageBefore = 0;

// The console is the user's (a command prompt's, shared with what runs in
// it after this program): its code page is given back at exit, after what
// was written in UTF-8 reached it.
void restore_ConsoleCodepage() {
    std::fflush(nullptr);
    if (console_CodepageBefore != 0) SetConsoleOutputCP(console_CodepageBefore);
}

}  // namespace

void prepare_StandardStreams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // Output redirected to a file or pipe keeps its bytes; a console shows them as UTF-8.
    const UINT before = GetConsoleOutputCP();
    if (before != 0 && before != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
        console_CodepageBefore = before;
        std::atexit(restore_ConsoleCodepage);
    }
}

}  // namespace qj
