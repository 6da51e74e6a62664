#pragma once
// Registration of the add-in's DLL: the class Connect with its ProgID and
// type library (machine-wide when allowed, else for the current user), and
// the IDE's add-in entry, which the IDE keeps per user, under
// HKCU\Software\Microsoft\Visual Basic\6.0\Addins\TKLanguagesSupport.Connect.
#include <windows.h>

#include <string>
#include <vector>

#include <RegistryKeys.h>

namespace QJ_Language_AddIn {

inline constexpr const wchar_t* kAddInsKey = L"Software\\Microsoft\\Visual Basic\\6.0\\Addins";
// The IDE loads the add-in when it starts (1); 0 would wait for the Add-In
// Manager. Not safe from the command line: it shows a window (0).
inline constexpr DWORD kLoadAtStartup = 1;
inline constexpr DWORD kCommandLineSafe = 0;

// The IDE's entry: FriendlyName, Description, LoadBehavior, CommandLineSafe.
std::vector<QJ_Language::com::RegistryValue> addin_EntryValues();

// `user_only`: the class for the current user only, even with the rights to
// write the machine's (a per-user installation).
HRESULT register_AddIn(bool user_only = false);
HRESULT unregister_AddIn(bool user_only = false);

}  // namespace QJ_Language_AddIn
