#pragma once
// Registration of the server: the classes' keys, their ProgIDs and the type
// library, machine-wide when allowed, else for the current user.
//
// The CLSID keys live in the registry view of the DLL's bitness; ProgIDs and
// TypeLib are shared by the 32- and 64-bit views, so unregistering one
// bitness leaves them while the other bitness is still registered.

#include <windows.h>

#include <string>
#include <vector>

#include "RegistryKeys.h"

namespace QJ_Language::com {

// Everything registration writes for the DLL at dll_path, class by class.
std::vector<RegistryValue> registration_Values(const std::wstring& dll_path);

// Where the keys go. A test hands in keys of its own (a read-only key for a
// machine root that refuses writes) and typelib calls that do nothing.
struct RegistrationTarget {
    HKEY machine = nullptr;  // HKLM\Software\Classes, or nullptr when it cannot be opened for writing
    HKEY user = nullptr;     // HKCU\Software\Classes
    REGSAM own_view = 0;     // KEY_WOW64_32KEY or KEY_WOW64_64KEY
    // The same roots as the other bitness sees them (opened with its view
    // flag: a key below an open handle is not redirected again); nullptr
    // when there is none, which reads as nothing registered there.
    HKEY machine_other_view = nullptr;
    HKEY user_other_view = nullptr;
    HRESULT (*register_TypeLib)(const std::wstring& dll_path, bool per_user) = nullptr;
    HRESULT (*unregister_TypeLib)(bool per_user) = nullptr;
};

// Writes one complete set, machine-wide first and per user when the machine
// root refuses; a half-written set is removed again. S_OK only when a
// complete set was written; *per_user tells where.
HRESULT register_In(const RegistrationTarget& target, const std::wstring& dll_path, bool* per_user = nullptr);
// Removes this bitness's keys from both roots, and the shared keys where the
// other bitness has nothing registered. Keys already absent are no failure.
HRESULT unregister_In(const RegistrationTarget& target);

// DllRegisterServer / DllUnregisterServer: the real roots and typelib calls.
// `user_only`: the current user's classes only, even with the rights to
// write the machine's (a per-user installation).
HRESULT register_Server(bool user_only = false);
HRESULT unregister_Server(bool user_only = false);

}  // namespace QJ_Language::com
