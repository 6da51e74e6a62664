/*
 * Writes and removes a server's COM registration. class_Values lists the CLSID and ProgID values
 * for one class entry. KeyWriter creates their keys one level at a time, recording each new key so
 * roll_Back can remove them newest first. delete_Tree, exists and the type-library functions cover
 * the rest. user_Only reads the registration command line, and refused picks out access failures.
 */
#include "RegistryKeys.h"

#include <oleauto.h>

#include <algorithm>
#include <cwchar>

// In oleaut32 (and its import library) since Vista, but not declared by the
// mingw-w64 headers.
extern "C" {
// Declared here so the per-user type-library calls below can link.
WINOLEAUTAPI RegisterTypeLibForUser(ITypeLib* library, OLECHAR* path, OLECHAR* help_dir);
WINOLEAUTAPI UnRegisterTypeLibForUser(REFGUID libid, WORD major, WORD minor, LCID lcid, SYSKIND kind);
}

namespace QJ_Language::com {

namespace {
LSTATUS set_Value(HKEY key, const RegistryValue& value) {
    // An empty name means the key's default value, which the API takes as null.
    const wchar_t* name = value.name.empty() ? nullptr : value.name.c_str();
    if (value.number) {
        const DWORD number = *value.number;
        return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                              sizeof(number));
    }
    // The byte count includes the terminating null: "Apartment" (9 characters) is 20 bytes.
    const auto bytes = static_cast<DWORD>((value.text.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.text.c_str()), bytes);
}
}  // namespace

std::wstring guid_Text(REFGUID guid) {
    wchar_t buffer[40] = {};
    // 40 wide characters hold the 38-character braced GUID form plus its terminator.
    StringFromGUID2(guid, buffer, 40);
    return buffer;
}

HRESULT hresult_Of_Status(LSTATUS status) {
    return HRESULT_FROM_WIN32(static_cast<DWORD>(status));
}

std::optional<bool> user_Only(const wchar_t* command_line) {
    const wchar_t* said = command_line ? command_line : L"";
    // No argument or "machine" gives false (machine-wide); "user", in any case, gives true
    // (per-user); anything else gives nullopt.
    if (*said == L'\0' || _wcsicmp(said, L"machine") == 0) return false;
    if (_wcsicmp(said, L"user") == 0) return true;
    return std::nullopt;
}

bool refused(HRESULT hr) {
    // Access failures from the registry, from the type-library API and from a missing privilege
    // all count as refusal.
    return hr == E_ACCESSDENIED || hr == TYPE_E_REGISTRYACCESS ||
           hr == HRESULT_FROM_WIN32(ERROR_PRIVILEGE_NOT_HELD);
}

bool exists(HKEY root, REGSAM view, const std::wstring& path) {
    // A null root answers false without touching the registry.
    if (!root) return false;
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ | view, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

LSTATUS delete_Tree(HKEY root, REGSAM view, const std::wstring& path) {
    const std::size_t cut = path.rfind(L'\\');
    HKEY parent = nullptr;
    // A path with no backslash is a direct child of root, so root itself is opened as the parent.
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
    // A key that is already gone counts as deleted, so removing twice still succeeds.
    return s == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : s;
}

LSTATUS KeyWriter::write(const RegistryValue& value) {
    HKEY key = nullptr;
    // One component at a time: RegCreateKeyEx tells only of the last
    // key whether it was new, and every new key must be known.
    std::wstring path;
    std::size_t start = 0;
    // Walks every prefix: for CLSID\{x}\InprocServer32 it creates CLSID, then CLSID\{x}, then the
    // full path. The loop ends because end reaches size on the last component, and start then
    // passes it.
    while (start <= value.key.size()) {
        const std::size_t end = std::min(value.key.find(L'\\', start), value.key.size());
        path = value.key.substr(0, end);
        DWORD disposition = 0;
        HKEY next = nullptr;
        const LSTATUS s = RegCreateKeyExW(root_, path.c_str(), 0, nullptr, 0, KEY_WRITE | view_, nullptr,
                                          &next, &disposition);
        // The previous level's handle is closed whether or not the next create succeeded, so at
        // most one handle is open when the loop exits.
        if (key) RegCloseKey(key);
        if (s != ERROR_SUCCESS) return s;
        // Only keys this writer made are recorded, so roll_Back leaves keys that already existed
        // alone.
        if (disposition == REG_CREATED_NEW_KEY) created_.push_back(path);
        key = next;
        start = end + 1;
    }
    const LSTATUS s = set_Value(key, value);
    RegCloseKey(key);
    return s;
}

void KeyWriter::roll_Back() {
    // Deletes newest first, so each child goes before its parent; RegDeleteKeyEx cannot delete a
    // key that still has subkeys.
    for (auto it = created_.rbegin(); it != created_.rend(); ++it)
        RegDeleteKeyExW(root_, it->c_str(), view_, 0);
    created_.clear();
}

std::vector<RegistryValue> class_Values(const ClassEntry& entry, REFGUID libid, const wchar_t* version,
                                        const std::wstring& dll_path) {
    // Every value hangs under CLSID\{clsid} or the ProgID key, and the same ProgID fills both
    // ProgID and VersionIndependentProgID.
    const std::wstring key = L"CLSID\\" + guid_Text(*entry.clsid);
    return {
        {key, L"", entry.description},
        {key + L"\\InprocServer32", L"", dll_path},
        // Objects live on the thread (apartment) that made them.
        {key + L"\\InprocServer32", L"ThreadingModel", L"Apartment"},
        {key + L"\\ProgID", L"", entry.progid},
        {key + L"\\VersionIndependentProgID", L"", entry.progid},
        {key + L"\\TypeLib", L"", guid_Text(libid)},
        {key + L"\\Version", L"", version},
        {entry.progid, L"", entry.description},
        {std::wstring(entry.progid) + L"\\CLSID", L"", guid_Text(*entry.clsid)},
    };
}

HRESULT register_TypeLibrary(const std::wstring& dll_path, bool per_user) {
    ITypeLib* library = nullptr;
    // REGKIND_NONE loads the library embedded in the DLL without registering it, so the call below
    // alone decides which hive it goes to.
    HRESULT hr = LoadTypeLibEx(dll_path.c_str(), REGKIND_NONE, &library);
    if (FAILED(hr)) return hr;
    auto* path = const_cast<LPOLESTR>(dll_path.c_str());
    hr = per_user ? RegisterTypeLibForUser(library, path, nullptr) : RegisterTypeLib(library, path, nullptr);
    library->Release();
    return hr;
}

HRESULT unregister_TypeLibrary(REFGUID libid, WORD major, WORD minor, bool per_user) {
    // The SYSKIND follows this build's pointer size, so a 64-bit build removes the win64
    // registration.
    const SYSKIND kind = sizeof(void*) == 8 ? SYS_WIN64 : SYS_WIN32;
    return per_user ? UnRegisterTypeLibForUser(libid, major, minor, 0, kind)
                    : UnRegisterTypeLib(libid, major, minor, 0, kind);
}

}  // namespace QJ_Language::com
