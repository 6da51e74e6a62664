// The DLL's COM entry points (exported by name through QJ_Language.def).
#include <windows.h>

#include <ole2.h>

#include "ClassFactory.h"
#include "ClassTable.h"
#include "ModuleState.h"
#include "Registration.h"
#include "TypeInfo.h"

using namespace QJ_Language::com;

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        set_ModuleHandle(instance);
        // Turns off thread attach and detach notifications, since DllMain only records the module
        // handle.
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    const ClassEntry* entry = find_Class(clsid);
    if (!entry) return CLASS_E_CLASSNOTAVAILABLE;
    return get_ClassFactory(*entry, iid, out);
}

STDAPI DllCanUnloadNow() {
    if (!unused()) return S_FALSE;
    // The cached type library is released only once nothing is in use, just before unloading is
    // allowed.
    release_TypeLibrary();
    return S_OK;
}

STDAPI DllRegisterServer() {
    return register_Server();
}

STDAPI DllUnregisterServer() {
    return unregister_Server();
}

// regsvr32 /n /i:user (and /u /n /i:user): the current user's registration.
STDAPI DllInstall(BOOL install, LPCWSTR command_line) {
    const std::optional<bool> user_only = QJ_Language::com::user_Only(command_line);
    // A command line that user_Only cannot read yields E_INVALIDARG and nothing is written.
    if (!user_only) return E_INVALIDARG;
    return install ? register_Server(*user_only) : unregister_Server(*user_only);
}
