/*
 * Loads the DLL's own type library on first use into one process-wide cache guarded by a single
 * mutex, and hands out AddRef'd references to it or to type descriptions found in it. Every entry
 * point takes the lock before load_Locked runs. Vtable descriptions are kept per interface after
 * the first request, while dispatch descriptions are asked of the library on each call.
 * release_TypeLibrary drops every cached reference and leaves the cache empty, so a later call
 * loads the library again.
 */
#include "TypeInfo.h"

#include <mutex>
#include <utility>
#include <vector>

#include "ModuleState.h"

namespace QJ_Language::com {

namespace {

struct Cache {
    std::mutex lock;
    ITypeLib* library = nullptr;
    // (interface, vtable description); a handful of entries.
    std::vector<std::pair<IID, ITypeInfo*>> vtables;
};

Cache& cache() {
    static Cache c;
    return c;
}

// Callers must hold c.lock. A failed load leaves library null, so the next call tries again.
HRESULT load_Locked(Cache& c) {
    if (c.library) return S_OK;
    const std::wstring path = module_Path();
    if (path.empty()) return HRESULT_FROM_WIN32(GetLastError());
    // REGKIND_NONE: loading must not touch the registry (registration does that).
    return LoadTypeLibEx(path.c_str(), REGKIND_NONE, &c.library);
}

}  // namespace

HRESULT type_Library(ITypeLib** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    Cache& c = cache();
    std::lock_guard<std::mutex> hold(c.lock);
    const HRESULT hr = load_Locked(c);
    if (FAILED(hr)) return hr;
    c.library->AddRef();
    *out = c.library;
    return S_OK;
}

HRESULT dispatch_TypeInfo(REFIID iid, ITypeInfo** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    Cache& c = cache();
    std::lock_guard<std::mutex> hold(c.lock);
    const HRESULT hr = load_Locked(c);
    if (FAILED(hr)) return hr;
    return c.library->GetTypeInfoOfGuid(iid, out);
}

HRESULT vtable_TypeInfo(REFIID iid, ITypeInfo** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    Cache& c = cache();
    std::lock_guard<std::mutex> hold(c.lock);
    for (auto& [known, info] : c.vtables)
        if (IsEqualIID(known, iid)) {
            info->AddRef();
            *out = info;
            return S_OK;
        }
    HRESULT hr = load_Locked(c);
    if (FAILED(hr)) return hr;
    ITypeInfo* dispatch = nullptr;
    hr = c.library->GetTypeInfoOfGuid(iid, &dispatch);
    if (FAILED(hr)) return hr;
    // A dual interface is found as its dispatch half; Invoke needs the
    // interface half, reached through the reference -1.
    ITypeInfo* vtable = nullptr;
    HREFTYPE ref = 0;
    if (SUCCEEDED(dispatch->GetRefTypeOfImplType(-1, &ref)) &&
        SUCCEEDED(dispatch->GetRefTypeInfo(ref, &vtable))) {
        dispatch->Release();
    } else {
        // For an interface that is not dual, or whose interface half cannot be reached, the
        // description found is used as it is.
        vtable = dispatch;
    }
    // The cache keeps the reference obtained above and the caller gets a second one from AddRef,
    // so release_TypeLibrary's Release balances only the cached one.
    c.vtables.emplace_back(iid, vtable);
    vtable->AddRef();
    *out = vtable;
    return S_OK;
}

void release_TypeLibrary() {
    Cache& c = cache();
    std::lock_guard<std::mutex> hold(c.lock);
    for (auto& entry : c.vtables) entry.second->Release();
    c.vtables.clear();
    if (c.library) c.library->Release();
    c.library = nullptr;
}

}  // namespace QJ_Language::com
