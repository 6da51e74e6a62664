#pragma once
// Reference counting for an object the DLL hands to COM: AddRef and Release
// for every interface it implements, the delete at zero, and the module's
// count of live objects that DllCanUnloadNow asks (a sink the IDE still holds
// keeps the DLL loaded). QueryInterface stays each class's own: which
// interfaces it answers is what tells the classes apart.
#include <windows.h>

#include <unknwn.h>

#include <atomic>

#include "ModuleState.h"

namespace QJ_Language::com {

template <typename... Interfaces>
class RefCounted : public Interfaces... {
public:
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        const long left = --references_;
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

protected:
    RefCounted() { object_Created(); }
    virtual ~RefCounted() { object_Destroyed(); }

    // The answer of a QueryInterface that has the interface: `what`, AddRef'd.
    HRESULT hand_Interface(void* what, void** out) {
        *out = what;
        AddRef();
        return S_OK;
    }

private:
    std::atomic<long> references_{1};
};

}  // namespace QJ_Language::com
