// The add-in DLL's COM entry points (exported by name through QJ_Language_AddIn.def).
#include <windows.h>

#include <ClassFactory.h>
#include <ModuleState.h>
#include <TypeInfo.h>

#include "QJ_Language_AddIn_h.h"
#include "com/AddInRegistration.h"
#include "com/ConnectObject.h"
#include "com/UnwindTables.h"

using namespace QJ_Language::com;

// On attach, the module handle is stored first and the unwind tables are registered before any
// code can throw inside the DLL; on detach the tables are deregistered.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        set_ModuleHandle(instance);
        DisableThreadLibraryCalls(instance);
        QJ_Language_AddIn::register_UnwindTables(instance);
    } else if (reason == DLL_PROCESS_DETACH) {
        QJ_Language_AddIn::deregister_UnwindTables();
    }
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // Only the Connect class is served; any other CLSID fails with *out already set to null.
    if (!IsEqualCLSID(clsid, CLSID_Connect)) return CLASS_E_CLASSNOTAVAILABLE;
    return get_ClassFactory(QJ_Language_AddIn::connect_Class(), iid, out);
}

STDAPI DllCanUnloadNow() {
    // The DLL stays loaded while unused() is false; the cached type library is released only on
    // the path that answers S_OK.
    if (!unused()) return S_FALSE;
    release_TypeLibrary();
    return S_OK;
}

STDAPI DllRegisterServer() {
    return QJ_Language_AddIn::register_AddIn();
}

STDAPI DllUnregisterServer() {
    return QJ_Language_AddIn::unregister_AddIn();
}

// regsvr32 /n /i:user (and /u /n /i:user): the current user's registration.
STDAPI DllInstall(BOOL install, LPCWSTR command_line) {
    // A command line that user_Only cannot read gives no value and fails the call; otherwise the
    // flag chooses per-user registration, or registration with the machine tried first.
    const std::optional<bool> user_only = QJ_Language::com::user_Only(command_line);
    if (!user_only) return E_INVALIDARG;
    return install ? QJ_Language_AddIn::register_AddIn(*user_only) : QJ_Language_AddIn::unregister_AddIn(*user_only);
}
