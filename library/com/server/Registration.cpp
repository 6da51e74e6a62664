/*
 * Writes and removes the server's COM registration. registration_Values lists every class's
 * registry values. register_In writes them into the machine root and falls back to the user root
 * when the machine refuses. unregister_In deletes this bitness's keys from both roots, and deletes
 * the shared TypeLib and ProgID keys only when the other bitness has nothing registered. A failed
 * value write or typelib call rolls the writer back. register_Server and unregister_Server open
 * the real roots through SystemRoots, which closes its handles when it goes out of scope.
 */
#include "Registration.h"

#include <oleauto.h>

#include "ClassTable.h"
#include "ModuleState.h"
#include "QJ_Language_h.h"
#include "RegistryKeys.h"

namespace QJ_Language::com {

namespace {

// A 64-bit build registers the win64 platform key and looks for win32 as the other bitness; a
// 32-bit build does the reverse.
constexpr bool kIs64 = sizeof(void*) == 8;
constexpr const wchar_t* kOwnSysKind = kIs64 ? L"win64" : L"win32";
constexpr const wchar_t* kOtherSysKind = kIs64 ? L"win32" : L"win64";
// Given on the other root's handle and again below it: Wine redirects a
// 32-bit process's opens below a handle too.
constexpr REGSAM kOtherView = kIs64 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;

std::wstring typelib_Key() {
    return L"TypeLib\\" + guid_Text(LIBID_QJ_Language);
}
// For a 64-bit build this gives TypeLib\<libid>\1.0\0\win64: the locale-0 platform key of version
// 1.0.
std::wstring typelib_Platform(const wchar_t* syskind) {
    return typelib_Key() + L"\\1.0\\0\\" + syskind;
}

// Registry values are written first, then the type library is registered. A failure in either step
// rolls back the values already written, and the first failing LSTATUS becomes the HRESULT.
HRESULT write_Set(const RegistrationTarget& target, HKEY root, const std::wstring& dll_path, bool per_user) {
    KeyWriter writer(root, target.own_view);
    for (const RegistryValue& value : registration_Values(dll_path)) {
        const LSTATUS s = writer.write(value);
        if (s != ERROR_SUCCESS) {
            writer.roll_Back();
            return hresult_Of_Status(s);
        }
    }
    const HRESULT hr = target.register_TypeLib ? target.register_TypeLib(dll_path, per_user) : S_OK;
    if (FAILED(hr)) writer.roll_Back();
    return hr;
}

HRESULT unregister_Root(const RegistrationTarget& target, HKEY root, HKEY other_root, bool per_user) {
    LSTATUS first_error = ERROR_SUCCESS;
    // Only the first failure is kept; every later deletion still runs.
    auto note = [&](LSTATUS s) {
        if (first_error == ERROR_SUCCESS) first_error = s;
    };
    // The system's call first: it reads the path below TypeLib to find the
    // interfaces it registered. Not being registered here is no failure.
    if (target.unregister_TypeLib && exists(root, target.own_view, typelib_Platform(kOwnSysKind)))
        target.unregister_TypeLib(per_user);
    note(delete_Tree(root, target.own_view, typelib_Platform(kOwnSysKind)));
    // The whole TypeLib key goes only when the other bitness's platform key is absent, as checked
    // through the other view.
    if (!exists(other_root, kOtherView, typelib_Platform(kOtherSysKind)))
        note(delete_Tree(root, target.own_view, typelib_Key()));

    for (const ClassEntry& entry : server_Classes()) {
        const std::wstring clsid = L"CLSID\\" + guid_Text(*entry.clsid);
        note(delete_Tree(root, target.own_view, clsid));
        // A ProgID is kept while the other view still has this class's InprocServer32.
        if (!exists(other_root, kOtherView, clsid + L"\\InprocServer32"))
            note(delete_Tree(root, target.own_view, entry.progid));
    }
    return first_error == ERROR_SUCCESS ? S_OK : hresult_Of_Status(first_error);
}

HRESULT register_SystemTypeLib(const std::wstring& dll_path, bool per_user) {
    return register_TypeLibrary(dll_path, per_user);
}

HRESULT unregister_SystemTypeLib(bool per_user) {
    return unregister_TypeLibrary(LIBID_QJ_Language, 1, 0, per_user);
}

// The system's roots, opened for writing; a root that refuses stays null.
struct SystemRoots {
    RegistrationTarget target;
    SystemRoots() {
        // The own view always matches the DLL's pointer size.
        target.own_view = kIs64 ? KEY_WOW64_64KEY : KEY_WOW64_32KEY;
        target.register_TypeLib = register_SystemTypeLib;
        target.unregister_TypeLib = unregister_SystemTypeLib;
        const REGSAM access = KEY_READ | KEY_WRITE;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Classes", 0, access, &target.machine) !=
            ERROR_SUCCESS)
            target.machine = nullptr;
        // Created rather than opened, so a user without a Classes key still gets one.
        if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Classes", 0, nullptr, 0, access, nullptr,
                            &target.user, nullptr) != ERROR_SUCCESS)
            target.user = nullptr;
        // The other-view handles are read-only; they serve only the exists checks during
        // unregistration.
        const REGSAM other = KEY_READ | kOtherView;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Classes", 0, other, &target.machine_other_view) !=
            ERROR_SUCCESS)
            target.machine_other_view = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Classes", 0, other, &target.user_other_view) !=
            ERROR_SUCCESS)
            target.user_other_view = nullptr;
    }
    // The machine's classes are neither written nor removed.
    void leave_Machine() {
        // Nulled after closing so that register_In skips the machine root and the destructor does
        // not close it again.
        if (target.machine) RegCloseKey(target.machine);
        target.machine = nullptr;
    }
    ~SystemRoots() {
        for (HKEY key : {target.machine, target.user, target.machine_other_view, target.user_other_view})
            if (key) RegCloseKey(key);
    }
    SystemRoots(const SystemRoots&) = delete;
    SystemRoots& operator=(const SystemRoots&) = delete;
};

}  // namespace

std::vector<RegistryValue> registration_Values(const std::wstring& dll_path) {
    std::vector<RegistryValue> values;
    for (const ClassEntry& entry : server_Classes())
        for (RegistryValue& value : class_Values(entry, LIBID_QJ_Language, L"1.0", dll_path))
            values.push_back(std::move(value));
    return values;
}

HRESULT register_In(const RegistrationTarget& target, const std::wstring& dll_path, bool* per_user) {
    // An empty path is rejected before any key is written.
    if (dll_path.empty()) return E_UNEXPECTED;
    HRESULT hr = E_ACCESSDENIED;
    if (target.machine) {
        hr = write_Set(target, target.machine, dll_path, false);
        // A machine result is final unless refused() counts it as a refusal. For example, a denied
        // machine write moves on to the user root, and *per_user ends up true.
        if (SUCCEEDED(hr) || !refused(hr)) {
            if (per_user) *per_user = false;
            return hr;
        }
    }
    // With neither root open, E_ACCESSDENIED is returned.
    if (!target.user) return hr;
    hr = write_Set(target, target.user, dll_path, true);
    if (per_user) *per_user = true;
    return hr;
}

HRESULT unregister_In(const RegistrationTarget& target) {
    HRESULT result = S_OK;
    if (target.machine) {
        const HRESULT hr = unregister_Root(target, target.machine, target.machine_other_view, false);
        // A refusal from the machine root is ignored. A user-root failure is reported only when no
        // earlier failure was.
        if (FAILED(hr) && !refused(hr)) result = hr;
    }
    if (target.user) {
        const HRESULT hr = unregister_Root(target, target.user, target.user_other_view, true);
        if (FAILED(hr) && SUCCEEDED(result)) result = hr;
    }
    return result;
}

HRESULT register_Server(bool user_only) {
    SystemRoots roots;
    if (user_only) roots.leave_Machine();
    return register_In(roots.target, module_Path());
}

HRESULT unregister_Server(bool user_only) {
    SystemRoots roots;
    if (user_only) roots.leave_Machine();
    return unregister_In(roots.target);
}

}  // namespace QJ_Language::com
