#include "Registration.h"

#include <oleauto.h>

#include "ClassTable.h"
#include "ModuleState.h"
#include "QJ_Language_h.h"

// In oleaut32 (and its import library) since Vista, but not declared by the
// mingw-w64 headers.
extern "C" {
WINOLEAUTAPI RegisterTypeLibForUser(ITypeLib* library, OLECHAR* path, OLECHAR* help_dir);
WINOLEAUTAPI UnRegisterTypeLibForUser(REFGUID libid, WORD major, WORD minor, LCID lcid, SYSKIND kind);
}

namespace QJ_Language::com {

namespace {

constexpr bool kIs64 = sizeof(void*) == 8;
constexpr const wchar_t* kOwnSysKind = kIs64 ? L"win64" : L"win32";
constexpr const wchar_t* kOtherSysKind = kIs64 ? L"win32" : L"win64";
// Given on the other root's handle and again below it: Wine redirects a
// 32-bit process's opens below a handle too.
constexpr REGSAM kOtherView = kIs64 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;

std::wstring text_Of(REFGUID guid) {
    wchar_t buffer[40] = {};
    StringFromGUID2(guid, buffer, 40);
    return buffer;
}

std::wstring typelib_Key() {
    return L"TypeLib\\" + text_Of(LIBID_QJ_Language);
}
std::wstring typelib_Platform(const wchar_t* syskind) {
    return typelib_Key() + L"\\1.0\\0\\" + syskind;
}

HRESULT hresult_Of_Status(LSTATUS status) {
    return HRESULT_FROM_WIN32(static_cast<DWORD>(status));
}

bool refused(HRESULT hr) {
    return hr == E_ACCESSDENIED || hr == TYPE_E_REGISTRYACCESS ||
           hr == HRESULT_FROM_WIN32(ERROR_PRIVILEGE_NOT_HELD);
}

// Writes values below one root and remembers the keys it made, so that a
// failure part-way removes them again (children first).
class KeyWriter {
public:
    KeyWriter(HKEY root, REGSAM view) : root_(root), view_(view) {}
    KeyWriter(const KeyWriter&) = delete;
    KeyWriter& operator=(const KeyWriter&) = delete;

    LSTATUS write(const RegistryValue& value) {
        HKEY key = nullptr;
        // One component at a time: RegCreateKeyEx tells only of the last
        // key whether it was new, and every new key must be known.
        std::wstring path;
        std::size_t start = 0;
        while (start <= value.key.size()) {
            const std::size_t end = std::min(value.key.find(L'\\', start), value.key.size());
            path = value.key.substr(0, end);
            DWORD disposition = 0;
            HKEY next = nullptr;
            const LSTATUS s = RegCreateKeyExW(root_, path.c_str(), 0, nullptr, 0, KEY_WRITE | view_, nullptr,
                                              &next, &disposition);
            if (key) RegCloseKey(key);
            if (s != ERROR_SUCCESS) return s;
            if (disposition == REG_CREATED_NEW_KEY) created_.push_back(path);
            key = next;
            start = end + 1;
        }
        const auto bytes = static_cast<DWORD>((value.text.size() + 1) * sizeof(wchar_t));
        const LSTATUS s = RegSetValueExW(key, value.name.empty() ? nullptr : value.name.c_str(), 0, REG_SZ,
                                         reinterpret_cast<const BYTE*>(value.text.c_str()), bytes);
        RegCloseKey(key);
        return s;
    }

    void roll_Back() {
        for (auto it = created_.rbegin(); it != created_.rend(); ++it)
            RegDeleteKeyExW(root_, it->c_str(), view_, 0);
        created_.clear();
    }

private:
    HKEY root_;
    REGSAM view_;
    std::vector<std::wstring> created_;
};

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

bool exists(HKEY root, REGSAM view, const std::wstring& path) {
    if (!root) return false;
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ | view, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// Removes the key and all below it; a key that is not there is no failure.
LSTATUS delete_Tree(HKEY root, REGSAM view, const std::wstring& path) {
    const std::size_t cut = path.rfind(L'\\');
    HKEY parent = nullptr;
    LSTATUS s = cut == std::wstring::npos
                    ? RegOpenKeyExW(root, nullptr, 0, KEY_ALL_ACCESS | view, &parent)
                    : RegOpenKeyExW(root, path.substr(0, cut).c_str(), 0, KEY_ALL_ACCESS | view, &parent);
    if (s == ERROR_SUCCESS) {
        const std::wstring leaf = cut == std::wstring::npos ? path : path.substr(cut + 1);
        s = RegDeleteTreeW(parent, leaf.c_str());
        // RegDeleteTree leaves the key itself when it had no subkeys on some systems.
        if (s == ERROR_SUCCESS) RegDeleteKeyExW(parent, leaf.c_str(), view, 0);
        RegCloseKey(parent);
    }
    return s == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : s;
}

HRESULT unregister_Root(const RegistrationTarget& target, HKEY root, HKEY other_root, bool per_user) {
    LSTATUS first_error = ERROR_SUCCESS;
    auto note = [&](LSTATUS s) {
        if (first_error == ERROR_SUCCESS) first_error = s;
    };
    // The system's call first: it reads the path below TypeLib to find the
    // interfaces it registered. Not being registered here is no failure.
    if (target.unregister_TypeLib && exists(root, target.own_view, typelib_Platform(kOwnSysKind)))
        target.unregister_TypeLib(per_user);
    note(delete_Tree(root, target.own_view, typelib_Platform(kOwnSysKind)));
    if (!exists(other_root, kOtherView, typelib_Platform(kOtherSysKind)))
        note(delete_Tree(root, target.own_view, typelib_Key()));

    for (const ClassEntry& entry : server_Classes()) {
        const std::wstring clsid = L"CLSID\\" + text_Of(*entry.clsid);
        note(delete_Tree(root, target.own_view, clsid));
        if (!exists(other_root, kOtherView, clsid + L"\\InprocServer32"))
            note(delete_Tree(root, target.own_view, entry.progid));
    }
    return first_error == ERROR_SUCCESS ? S_OK : hresult_Of_Status(first_error);
}

HRESULT register_SystemTypeLib(const std::wstring& dll_path, bool per_user) {
    ITypeLib* library = nullptr;
    HRESULT hr = LoadTypeLibEx(dll_path.c_str(), REGKIND_NONE, &library);
    if (FAILED(hr)) return hr;
    auto* path = const_cast<LPOLESTR>(dll_path.c_str());
    hr = per_user ? RegisterTypeLibForUser(library, path, nullptr) : RegisterTypeLib(library, path, nullptr);
    library->Release();
    return hr;
}

HRESULT unregister_SystemTypeLib(bool per_user) {
    const SYSKIND kind = kIs64 ? SYS_WIN64 : SYS_WIN32;
    return per_user ? UnRegisterTypeLibForUser(LIBID_QJ_Language, 1, 0, 0, kind)
                    : UnRegisterTypeLib(LIBID_QJ_Language, 1, 0, 0, kind);
}

// The system's roots, opened for writing; a root that refuses stays null.
struct SystemRoots {
    RegistrationTarget target;
    SystemRoots() {
        target.own_view = kIs64 ? KEY_WOW64_64KEY : KEY_WOW64_32KEY;
        target.register_TypeLib = register_SystemTypeLib;
        target.unregister_TypeLib = unregister_SystemTypeLib;
        const REGSAM access = KEY_READ | KEY_WRITE;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Classes", 0, access, &target.machine) !=
            ERROR_SUCCESS)
            target.machine = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Classes", 0, nullptr, 0, access, nullptr,
                            &target.user, nullptr) != ERROR_SUCCESS)
            target.user = nullptr;
        const REGSAM other = KEY_READ | kOtherView;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Classes", 0, other, &target.machine_other_view) !=
            ERROR_SUCCESS)
            target.machine_other_view = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Classes", 0, other, &target.user_other_view) !=
            ERROR_SUCCESS)
            target.user_other_view = nullptr;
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
    const std::wstring libid = text_Of(LIBID_QJ_Language);
    std::vector<RegistryValue> values;
    for (const ClassEntry& entry : server_Classes()) {
        const std::wstring key = L"CLSID\\" + text_Of(*entry.clsid);
        values.push_back({key, L"", entry.description});
        values.push_back({key + L"\\InprocServer32", L"", dll_path});
        // Objects live on the thread (apartment) that made them.
        values.push_back({key + L"\\InprocServer32", L"ThreadingModel", L"Apartment"});
        values.push_back({key + L"\\ProgID", L"", entry.progid});
        values.push_back({key + L"\\VersionIndependentProgID", L"", entry.progid});
        values.push_back({key + L"\\TypeLib", L"", libid});
        values.push_back({key + L"\\Version", L"", L"1.0"});
    }
    for (const ClassEntry& entry : server_Classes()) {
        values.push_back({entry.progid, L"", entry.description});
        values.push_back({std::wstring(entry.progid) + L"\\CLSID", L"", text_Of(*entry.clsid)});
    }
    return values;
}

HRESULT register_In(const RegistrationTarget& target, const std::wstring& dll_path, bool* per_user) {
    if (dll_path.empty()) return E_UNEXPECTED;
    HRESULT hr = E_ACCESSDENIED;
    if (target.machine) {
        hr = write_Set(target, target.machine, dll_path, false);
        if (SUCCEEDED(hr) || !refused(hr)) {
            if (per_user) *per_user = false;
            return hr;
        }
    }
    if (!target.user) return hr;
    hr = write_Set(target, target.user, dll_path, true);
    if (per_user) *per_user = true;
    return hr;
}

HRESULT unregister_In(const RegistrationTarget& target) {
    HRESULT result = S_OK;
    if (target.machine) {
        const HRESULT hr = unregister_Root(target, target.machine, target.machine_other_view, false);
        if (FAILED(hr) && !refused(hr)) result = hr;
    }
    if (target.user) {
        const HRESULT hr = unregister_Root(target, target.user, target.user_other_view, true);
        if (FAILED(hr) && SUCCEEDED(result)) result = hr;
    }
    return result;
}

HRESULT register_Server() {
    const SystemRoots roots;
    return register_In(roots.target, module_Path());
}

HRESULT unregister_Server() {
    const SystemRoots roots;
    return unregister_In(roots.target);
}

}  // namespace QJ_Language::com
