#pragma once
// The server's classes, one row each: what DllGetClassObject looks a CLSID up
// in and what registration writes. A new class is one row in ClassTable.cpp
// and one file with its creator.

#include <windows.h>

#include <new>
#include <span>

namespace QJ_Language::com {

// Makes a new object and answers the interface `iid` of it (E_NOINTERFACE,
// *out NULL, when it has none).
using Creator = HRESULT (*)(REFIID iid, void** out);

struct ClassEntry {
    const CLSID* clsid;
    const wchar_t* progid;       // e.g. L"QJ_Language.Main"
    const wchar_t* description;  // the CLSID key's default value
    Creator create;
};

std::span<const ClassEntry> server_Classes();
const ClassEntry* find_Class(REFCLSID clsid);

// Creators, one per class file.
HRESULT create_Main(REFIID iid, void** out);
HRESULT create_Admin(REFIID iid, void** out);
HRESULT create_Ini(REFIID iid, void** out);
HRESULT create_Types(REFIID iid, void** out);

// The usual tail of a creator: hand out `iid` of a new object (which starts
// with one reference of its own) and drop that reference.
template <typename Object>
HRESULT hand_Out(Object* object, REFIID iid, void** out) {
    if (!object) return E_OUTOFMEMORY;
    const HRESULT hr = object->QueryInterface(iid, out);
    object->Release();
    return hr;
}

// A creator of a class whose constructor takes no arguments.
template <typename Object>
HRESULT make_Object(REFIID iid, void** out) noexcept {
    if (!out) return E_POINTER;
    *out = nullptr;
    try {
        return hand_Out(new Object, iid, out);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

}  // namespace QJ_Language::com
