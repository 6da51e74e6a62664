#include "ClassFactory.h"

#include <atomic>
#include <new>

#include "ModuleState.h"

namespace QJ_Language::com {

namespace {

class ClassFactory final : public IClassFactory {
public:
    explicit ClassFactory(const ClassEntry& entry) : entry_(entry) { object_Created(); }
    ClassFactory(const ClassFactory&) = delete;
    ClassFactory& operator=(const ClassFactory&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
            *out = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        const long left = --references_;
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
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
    ~ClassFactory() { object_Destroyed(); }
    const ClassEntry& entry_;
    std::atomic<long> references_{1};
};

}  // namespace

HRESULT get_ClassFactory(const ClassEntry& entry, REFIID iid, void** out) {
    auto* factory = new (std::nothrow) ClassFactory(entry);
    return hand_Out(factory, iid, out);
}

}  // namespace QJ_Language::com
