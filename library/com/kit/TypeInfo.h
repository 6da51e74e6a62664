#pragma once
// The type library embedded in the DLL (resource TYPELIB 1), loaded once per
// process and shared by every object's IDispatch.
#include <windows.h>

#include <oaidl.h>

namespace QJ_Language::com {

// The interface's description as its vtable is laid out (for a dual
// interface, the interface half, which DispInvoke calls through), and the
// dispatch description IDispatch::GetTypeInfo hands out. AddRef'd.
HRESULT vtable_TypeInfo(REFIID iid, ITypeInfo** out);
HRESULT dispatch_TypeInfo(REFIID iid, ITypeInfo** out);
HRESULT type_Library(ITypeLib** out);

// Drops the cached library; called when the DLL is about to be unloaded.
void release_TypeLibrary();

}  // namespace QJ_Language::com
