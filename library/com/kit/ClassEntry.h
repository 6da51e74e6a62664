#pragma once
// One class of an in-process server: what DllGetClassObject looks a CLSID up
// in and what registration writes, with the usual ways of making its objects.
#include <windows.h>

#include <new>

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
