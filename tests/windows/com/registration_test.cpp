// Registration's key writing with roots of the test's own (keys below
// HKCU\Software\QJ_Language registration test): no machine root, or a type
// library refused machine-wide, makes it register per user; a type library
// that cannot be registered leaves no half-written set. (Wine grants writes
// through any key handle, so a refusing root is given as none.) Run under Wine by scripts/test-com.sh;
// prints a verdict line and exits with the number of failures.
#include <windows.h>

#include <cstdio>
#include <string>

#include "ClassTable.h"
#include "Registration.h"

namespace QJ_Language::com {
// The classes' creators are not needed to write keys.
HRESULT create_Main(REFIID, void**) {
    return E_NOTIMPL;
}
HRESULT create_Admin(REFIID, void**) {
    return E_NOTIMPL;
}
HRESULT create_Ini(REFIID, void**) {
    return E_NOTIMPL;
}
HRESULT create_Types(REFIID, void**) {
    return E_NOTIMPL;
}
}  // namespace QJ_Language::com

using namespace QJ_Language::com;

namespace {

const wchar_t* const kBase = L"Software\\QJ_Language registration test";
const std::wstring kMainClsid = L"CLSID\\{0C284DDE-1F59-4BB6-B9E7-4C4ACC706D73}";
const std::wstring kDll = L"C:\\app\\QJ_Language.dll";
int failures = 0;
int checks = 0;

void check(bool ok, const char* what) {
    ++checks;
    if (!ok) {
        ++failures;
        std::printf("FAIL %s\n", what);
    }
}

bool has_Key(HKEY root, const std::wstring& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

HKEY open_Root(const wchar_t* name) {
    const std::wstring path = std::wstring(kBase) + L"\\" + name;
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    return key;
}

// What registration owns below a root: the classes' keys and ProgIDs.
bool has_Registration(HKEY root) {
    return has_Key(root, L"CLSID\\{0C284DDE-1F59-4BB6-B9E7-4C4ACC706D73}") ||
           has_Key(root, L"CLSID\\{E7886BD2-C520-4387-89E7-5589552246E1}") ||
           has_Key(root, L"QJ_Language.Main") || has_Key(root, L"QJ_Language.Types") ||
           has_Key(root, L"TypeLib\\{6050F1CF-2F6A-427C-910A-7A8EE5F69102}");
}

std::wstring value_Of(HKEY root, const std::wstring& path) {
    wchar_t buffer[512] = {};
    DWORD size = sizeof buffer;
    if (RegGetValueW(root, path.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
        return L"<none>";
    return buffer;
}

HRESULT typelib_Ok(const std::wstring&, bool) {
    return S_OK;
}
HRESULT typelib_Fails(const std::wstring&, bool) {
    return TYPE_E_IOERROR;
}
HRESULT typelib_Refused(const std::wstring&, bool per_user) {
    return per_user ? S_OK : TYPE_E_REGISTRYACCESS;
}
HRESULT untypelib(bool) {
    return S_OK;
}

RegistrationTarget target(HKEY machine, HKEY user, HRESULT (*typelib)(const std::wstring&, bool)) {
    RegistrationTarget t;
    t.machine = machine;
    t.user = user;
    t.own_view = sizeof(void*) == 8 ? KEY_WOW64_64KEY : KEY_WOW64_32KEY;
    t.register_TypeLib = typelib;
    t.unregister_TypeLib = untypelib;
    return t;
}

}  // namespace

int main() {
    RegDeleteTreeW(HKEY_CURRENT_USER, kBase);

    {  // No machine root to write to (refused to a user without administrator
       // rights): the set goes to the user's root.
        HKEY user = open_Root(L"user1");
        bool per_user = false;
        const HRESULT hr = register_In(target(nullptr, user, typelib_Ok), kDll, &per_user);
        check(hr == S_OK && per_user, "no machine root: registered per user");
        check(value_Of(user, kMainClsid + L"\\InprocServer32") == kDll,
              "per user: InprocServer32 is the DLL");
        check(value_Of(user, L"QJ_Language.Ini\\CLSID") == L"{E7886BD2-C520-4387-89E7-5589552246E1}",
              "per user: ProgID names its class");
        check(unregister_In(target(nullptr, user, typelib_Ok)) == S_OK, "unregister per user");
        check(!has_Registration(user), "unregister per user: nothing left");
        RegCloseKey(user);
    }
    {  // Machine-wide when allowed; a type library refused there falls back too.
        HKEY machine = open_Root(L"machine");
        HKEY user = open_Root(L"user2");
        bool per_user = true;
        check(register_In(target(machine, user, typelib_Ok), kDll, &per_user) == S_OK && !per_user,
              "machine root: registered machine-wide");
        check(value_Of(machine, kMainClsid + L"\\InprocServer32") == kDll, "machine: InprocServer32");
        check(!has_Registration(user), "machine-wide: nothing per user");
        check(unregister_In(target(machine, user, typelib_Ok)) == S_OK, "unregister machine-wide");
        check(!has_Registration(machine), "machine-wide: unregister leaves nothing");
        check(register_In(target(machine, user, typelib_Refused), kDll, &per_user) == S_OK && per_user,
              "type library refused machine-wide: per user");
        check(!has_Registration(machine), "type library refused: the machine keys were taken back");
        check(has_Registration(user), "type library refused: the user's set is complete");
        unregister_In(target(machine, user, typelib_Ok));
        RegCloseKey(machine);
        RegCloseKey(user);
    }
    {  // A failure part-way removes the half-written set, and keeps what was there.
        HKEY machine = open_Root(L"machine3");
        HKEY kept = nullptr;
        RegCreateKeyExW(machine, L"CLSID\\{00000000-0000-0000-0000-000000000001}", 0, nullptr, 0,
                        KEY_ALL_ACCESS, nullptr, &kept, nullptr);
        RegCloseKey(kept);
        const HRESULT hr = register_In(target(machine, nullptr, typelib_Fails), kDll);
        check(hr == TYPE_E_IOERROR, "failing type library: the failure is reported");
        check(!has_Registration(machine), "failing type library: no class key or ProgID left");
        check(has_Key(machine, L"CLSID\\{00000000-0000-0000-0000-000000000001}"), "keys of others are kept");
        RegCloseKey(machine);
    }
    // Neither root: a failure, not success.
    check(FAILED(register_In(target(nullptr, nullptr, typelib_Ok), kDll)), "no root: failure");

    RegDeleteTreeW(HKEY_CURRENT_USER, kBase);
    std::printf("verdict: %d checks, %d failed\n", checks, failures);
    return failures;
}
