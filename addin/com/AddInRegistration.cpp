/*
 * Writes and removes the registry entries that let the IDE create and load the add-in. The class,
 * ProgID and type library go under one Software\Classes root: the machine's when that key opens
 * and the write is not refused, otherwise the current user's. The IDE's add-in entry always goes
 * under HKCU. Each stage rolls back its own writes on failure, and a failed entry write also
 * removes the class that was just written. Unregistering deletes the class from every root it
 * could open, then deletes the entry.
 */
#include "com/AddInRegistration.h"

#include <BstrText.h>
#include <ModuleState.h>
#include <QJ_Language/Ini.h>

#include "QJ_Language_AddIn_h.h"
#include "com/ConnectObject.h"

namespace QJ_Language_AddIn {

namespace {

using namespace QJ_Language::com;

// Picks the registry view that matches this build's pointer size, so a 64-bit DLL writes the
// 64-bit view and a 32-bit DLL the 32-bit view.
constexpr REGSAM kView = sizeof(void*) == 8 ? KEY_WOW64_64KEY : KEY_WOW64_32KEY;

// Gives kAddInsKey + "\" + kProgID, the one key that holds all four entry values.
std::wstring addin_Key() {
    return std::wstring(kAddInsKey) + L"\\" + kProgID;
}

// The class and its type library below one Classes root; a set that fails
// part-way is removed again.
HRESULT write_Class(HKEY root, const std::wstring& dll_path, bool per_user) {
    KeyWriter writer(root, kView);
    for (const RegistryValue& value :
         class_Values(connect_Class(), LIBID_QJ_Language_AddIn, L"1.0", dll_path)) {
        if (const LSTATUS s = writer.write(value); s != ERROR_SUCCESS) {
            writer.roll_Back();
            return hresult_Of_Status(s);
        }
    }
    // The type library is registered only after every class value is written, and its failure
    // undoes those values too.
    const HRESULT hr = register_TypeLibrary(dll_path, per_user);
    if (FAILED(hr)) writer.roll_Back();
    return hr;
}

void remove_Class(HKEY root, bool per_user) {
    // The type library is unregistered only when its key exists under this root; the three trees
    // are then deleted whether it existed or not.
    if (exists(root, kView, L"TypeLib\\" + guid_Text(LIBID_QJ_Language_AddIn)))
        unregister_TypeLibrary(LIBID_QJ_Language_AddIn, 1, 0, per_user);
    delete_Tree(root, kView, L"TypeLib\\" + guid_Text(LIBID_QJ_Language_AddIn));
    delete_Tree(root, kView, L"CLSID\\" + guid_Text(CLSID_Connect));
    delete_Tree(root, kView, kProgID);
}

// Opens HKLM\Software\Classes, which can fail without write rights, and creates or opens
// HKCU\Software\Classes. A null handle marks a root that cannot be used, and the destructor closes
// only non-null handles.
struct Roots {
    HKEY machine = nullptr;
    HKEY user = nullptr;
    Roots() {
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Classes", 0, KEY_READ | KEY_WRITE, &machine) !=
            ERROR_SUCCESS)
            machine = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Classes", 0, nullptr, 0, KEY_READ | KEY_WRITE,
                            nullptr, &user, nullptr) != ERROR_SUCCESS)
            user = nullptr;
    }
    // The machine's class is neither written nor removed.
    void leave_Machine() {
        if (machine) RegCloseKey(machine);
        machine = nullptr;
    }
    ~Roots() {
        if (machine) RegCloseKey(machine);
        if (user) RegCloseKey(user);
    }
    Roots(const Roots&) = delete;
    Roots& operator=(const Roots&) = delete;
};

}  // namespace

std::vector<RegistryValue> addin_EntryValues() {
    const std::wstring key = addin_Key();
    const std::wstring description =
        L"Use this add in for letting you application run in multilanguage mode.\r\n\r\n" +
        wide_Of(QJ_Language::Ini::kHomePage);
    return {
        {key, L"FriendlyName", L"QJ_Language AddIn"},
        {key, L"Description", description},
        {key, L"LoadBehavior", L"", kLoadAtStartup},
        {key, L"CommandLineSafe", L"", kCommandLineSafe},
    };
}

HRESULT register_AddIn(bool user_only) {
    const std::wstring path = module_Path();
    if (path.empty()) return E_UNEXPECTED;
    Roots roots;
    // Closing the machine root leaves only the user root for the writes below.
    if (user_only) roots.leave_Machine();
    HRESULT hr = E_ACCESSDENIED;
    bool per_user = false;
    if (roots.machine) hr = write_Class(roots.machine, path, false);
    // Falls back to the user root only when the machine write was refused or no machine root was
    // open; any other failure is returned as it is. For example, without write rights the machine
    // key fails to open, hr stays E_ACCESSDENIED, and the class is written per user.
    if (FAILED(hr) && (refused(hr) || !roots.machine) && roots.user) {
        per_user = true;
        hr = write_Class(roots.user, path, true);
    }
    if (FAILED(hr)) return hr;
    // The IDE's entry is the user's.
    KeyWriter entry(HKEY_CURRENT_USER, kView);
    for (const RegistryValue& value : addin_EntryValues()) {
        if (const LSTATUS s = entry.write(value); s != ERROR_SUCCESS) {
            entry.roll_Back();
            // Removes the class from the same root it was written to, so a half-done registration
            // leaves nothing behind.
            remove_Class(per_user ? roots.user : roots.machine, per_user);
            return hresult_Of_Status(s);
        }
    }
    return S_OK;
}

HRESULT unregister_AddIn(bool user_only) {
    Roots roots;
    if (user_only) roots.leave_Machine();
    if (roots.machine) remove_Class(roots.machine, false);
    if (roots.user) remove_Class(roots.user, true);
    // The entry is deleted in every case, and only this deletion decides the result.
    const LSTATUS s = delete_Tree(HKEY_CURRENT_USER, kView, addin_Key());
    return s == ERROR_SUCCESS ? S_OK : hresult_Of_Status(s);
}

}  // namespace QJ_Language_AddIn
