#include "ModuleState.h"

#include <atomic>

#include "BstrText.h"
#include "qj/Process.h"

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
    // The file of the binary holding this function: the DLL, wherever it was loaded from.
    return wide_Of(qj::module_File(reinterpret_cast<const void*>(&module_Path)));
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
