/*
 * Keeps the module handle and the process-wide counts of live objects and server locks, all at
 * namespace scope so every caller shares them. module_Path asks Windows for the module's file name
 * and retries with a doubled buffer until the name fits. unused is true only when both counts are
 * zero.
 */
#include "ModuleState.h"

#include <atomic>

namespace QJ_Language::com {

namespace {
HMODULE g_module = nullptr;
std::atomic<long> g_objects{0};
std::atomic<long> g_locks{0};
}  // namespace

HMODULE module_Handle() {
    return g_module;
}
void set_ModuleHandle(HMODULE module) {
    g_module = module;
}

std::wstring module_Path() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(g_module, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        // A full buffer may hold a cut name: grow and ask again.
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        // Gives up with an empty path instead of growing forever: from MAX_PATH (260) the sizes go
        // 520, 1040, … 33280, and a name still filling 33280 characters ends here.
        if (path.size() >= 32768) return {};
        path.resize(path.size() * 2);
    }
}

void object_Created() {
    ++g_objects;
}
void object_Destroyed() {
    --g_objects;
}
void lock_Server(bool lock) {
    if (lock)
        ++g_locks;
    else
        --g_locks;
}
bool unused() {
    return g_objects.load() == 0 && g_locks.load() == 0;
}

}  // namespace QJ_Language::com
