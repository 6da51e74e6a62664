/*
 * Hands COM a new IClassFactory for each request, bound to one class-table entry. CreateInstance
 * defers to that entry's creator, and LockServer feeds the module's lock count, which decides
 * whether the DLL may unload.
 */
#include "ClassFactory.h"

#include <new>

#include "ModuleState.h"
#include "RefCounted.h"

namespace QJ_Language::com {

namespace {

class ClassFactory final : public RefCounted<IClassFactory> {
public:
    explicit ClassFactory(const ClassEntry& entry) : entry_(entry) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory))
            return hand_Interface(static_cast<IClassFactory*>(this), out);
        *out = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        // Creators take no outer unknown, so an aggregating caller gets CLASS_E_NOAGGREGATION.
        if (outer) return CLASS_E_NOAGGREGATION;
        try {
            return entry_.create(iid, out);
        } catch (...) {
            // Creators do not throw; this keeps a bad_alloc from crossing anyway.
            return E_OUTOFMEMORY;
        }
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        lock_Server(lock != FALSE);
        return S_OK;
    }

private:
    ~ClassFactory() override = default;
    // The entry is held by reference, so it must outlive the factory.
    const ClassEntry& entry_;
};

}  // namespace

HRESULT get_ClassFactory(const ClassEntry& entry, REFIID iid, void** out) {
    // A failed nothrow new gives null, which hand_Out turns into E_OUTOFMEMORY. On success,
    // QueryInterface adds the caller's reference and Release drops the one taken at construction.
    auto* factory = new (std::nothrow) ClassFactory(entry);
    return hand_Out(factory, iid, out);
}

}  // namespace QJ_Language::com
