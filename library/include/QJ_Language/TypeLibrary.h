#pragma once
// Who this library is to a client project: its type library's identifier,
// version and locale, the name clients write before its classes
// (QJ_Language.Main) and the file of the in-process server. A project that
// calls the library references exactly this, so it is written once here;
// library/com/QJ_Language.idl states the same (a test compares the two).

namespace QJ_Language {

struct TypeLibraryIdentity {
    const char* guid;  // braced, upper-case hexadecimal
    int major;
    int minor;
    int locale;
    const char* name;         // the library's name in client code
    const char* server_file;  // the DLL that carries the type library
};

inline constexpr TypeLibraryIdentity kTypeLibrary{
    "{6050F1CF-2F6A-427C-910A-7A8EE5F69102}", 1, 0, 0, "QJ_Language", "QJ_Language.dll",
};

}  // namespace QJ_Language
