// The Windows part of the rollback copies (RollbackCalls.h).
#include <cstdlib>

#include "FileSystem_win.h"
#include "RollbackCalls.h"

namespace qj::rollback::calls {

std::string spare_Folder(bool make) {
    // The user's own temporary folder: no other account reaches it.
    wchar_t base[MAX_PATH + 1] = {};
    const DWORD n = GetTempPathW(MAX_PATH + 1, base);
    if (n == 0 || n > MAX_PATH) return {};
    std::wstring folder(base, n);
    if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
    folder += L"qj-rollback";
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        if (!make || !CreateDirectoryW(folder.c_str(), nullptr)) return {};
    } else if (!(attributes & FILE_ATTRIBUTE_DIRECTORY) || (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        return {};
    }
    return files::utf8_Of(folder);
}

Result<std::string> resolved(const std::string& path) {
    return files::resolve_Target(path);
}

// Entries of a folder reach the disk with the file system's own journal.
void flush_Folder(const std::string&) {}

std::uint64_t this_Process() {
    return GetCurrentProcessId();
}

bool is_Running(std::uint64_t process) {
    if (process == 0 || process > 0xffffffffull) return false;
    files::Handle h(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(process)));
    if (!h.valid()) return GetLastError() != ERROR_INVALID_PARAMETER;  // there, but not ours to ask about
    DWORD code = 0;
    return !GetExitCodeProcess(h.h, &code) || code == STILL_ACTIVE;
}

// The folder's access list already keeps other accounts out.
void keep_Private(int) {}

std::string distrust_Of(const std::string&, const std::string&) {
    return {};
}

void end_Abruptly() {
    TerminateProcess(GetCurrentProcess(), 9);
    std::abort();
}

}  // namespace qj::rollback::calls
