#pragma once
// Registry work of an in-process server's registration: the values it
// writes, a writer that removes what it made when a set fails part-way, and
// the removal of a key tree. Used by QJ_Language.dll and the add-in's DLL.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "ClassEntry.h"

namespace QJ_Language::com {

// One value to write: key path below a root, value name (empty: the key's
// default value) and text, or a number (REG_DWORD) when `number` is set.
struct RegistryValue {
    std::wstring key;
    std::wstring name;
    std::wstring text;
    std::optional<DWORD> number = std::nullopt;
};

// "{xxxxxxxx-...}"
std::wstring guid_Text(REFGUID guid);
HRESULT hresult_Of_Status(LSTATUS status);
// Refusals that mean "no administrator rights here" (the per-user fallback).
bool refused(HRESULT hr);
// Where DllInstall registers: "user" (regsvr32 /n /i:user, a per-user
// installer) for the current user only, whatever the rights; nothing or
// "machine" as DllRegisterServer does. Anything else is refused (nullopt).
std::optional<bool> user_Only(const wchar_t* command_line);

// The keys of one class: CLSID\{clsid} with its in-process server (apartment
// threaded), ProgID, type library and version; then the ProgID's key.
std::vector<RegistryValue> class_Values(const ClassEntry& entry, REFGUID libid, const wchar_t* version,
                                        const std::wstring& dll_path);

// Writes values below one root and remembers the keys it made, so that a
// failure part-way removes them again (children first).
class KeyWriter {
public:
    KeyWriter(HKEY root, REGSAM view) : root_(root), view_(view) {}
    KeyWriter(const KeyWriter&) = delete;
    KeyWriter& operator=(const KeyWriter&) = delete;

    LSTATUS write(const RegistryValue& value);
    void roll_Back();

private:
    HKEY root_;
    REGSAM view_;
    std::vector<std::wstring> created_;
};

// The type library embedded in the DLL at dll_path, registered through the
// system (per user: RegisterTypeLibForUser), and its removal.
HRESULT register_TypeLibrary(const std::wstring& dll_path, bool per_user);
HRESULT unregister_TypeLibrary(REFGUID libid, WORD major, WORD minor, bool per_user);

bool exists(HKEY root, REGSAM view, const std::wstring& path);
// Removes the key and all below it; a key that is not there is no failure.
LSTATUS delete_Tree(HKEY root, REGSAM view, const std::wstring& path);

}  // namespace QJ_Language::com
