#include "com/UnwindTables.h"

#include <cstring>

// The static unwinder's registration (libgcc's unwind-dw2-fde).
extern "C" void __register_frame_info(const void* begin, void* object);
extern "C" void* __deregister_frame_info(const void* begin);

namespace QJ_Language_AddIn {

namespace {
const void* g_tables = nullptr;
// libgcc's struct object: a few pointers, filled by the unwinder.
alignas(void*) unsigned char g_object[64];

const void* eh_Frame(HMODULE module) {
    const auto* base = reinterpret_cast<const unsigned char*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section)
        if (std::memcmp(section->Name, ".eh_fram", 8) == 0) return base + section->VirtualAddress;
    return nullptr;
}
}  // namespace

void register_UnwindTables(HMODULE module) {
    // Only when the start-up code gave them to the shared runtime.
    if (!GetModuleHandleW(L"libgcc_s_dw2-1.dll")) return;
    g_tables = eh_Frame(module);
    if (g_tables) __register_frame_info(g_tables, g_object);
}

void deregister_UnwindTables() {
    if (g_tables) __deregister_frame_info(g_tables);
    g_tables = nullptr;
}

}  // namespace QJ_Language_AddIn
