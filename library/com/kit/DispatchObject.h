#pragma once
// What every class of the server shares: reference counting with the
// module's object count (RefCounted), QueryInterface for its one dual interface, IDispatch over the
// embedded type library's description of that interface, and
// ISupportErrorInfo. A class derives from DispatchObject<ItsInterface> and
// implements the interface's methods, each body inside guarded().
#include <windows.h>

#include <oaidl.h>

#include "ComError.h"
#include "RefCounted.h"
#include "TypeInfo.h"

namespace QJ_Language::com {

template <typename Interface>
class DispatchObject : public RefCounted<Interface, ISupportErrorInfo> {
public:
    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
            IsEqualIID(iid, __uuidof(Interface)))
            return this->hand_Interface(static_cast<Interface*>(this), out);
        if (IsEqualIID(iid, IID_ISupportErrorInfo))
            return this->hand_Interface(static_cast<ISupportErrorInfo*>(this), out);
        *out = nullptr;
        return E_NOINTERFACE;
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (index != 0) return DISP_E_BADINDEX;
        return dispatch_TypeInfo(__uuidof(Interface), out);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID,
                                            DISPID* ids) override {
        if (!IsEqualIID(iid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
        ITypeInfo* info = nullptr;
        HRESULT hr = vtable_TypeInfo(__uuidof(Interface), &info);
        if (FAILED(hr)) return hr;
        hr = DispGetIDsOfNames(info, names, count, ids);
        info->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception, UINT* arg_error) override {
        if (!IsEqualIID(iid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
        if (!params) return E_INVALIDARG;
        return invoke_Member(member, lcid, flags, params, result, exception, arg_error);
    }

    // ISupportErrorInfo: every method of the interface may report one.
    HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) override {
        return IsEqualIID(iid, __uuidof(Interface)) ? S_OK : S_FALSE;
    }

protected:
    // source: the ProgID that error reports name as their source.
    explicit DispatchObject(const wchar_t* source) : source_(source) {}

    // The override point of late-bound calls. A class whose methods take
    // arguments the type library's own Invoke cannot carry (records passed as
    // VT_RECORD) answers those members here and hands the rest to
    // invoke_ByTypeInfo.
    virtual HRESULT invoke_Member(DISPID member, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                                  EXCEPINFO* exception, UINT* arg_error) {
        (void)lcid;
        return invoke_ByTypeInfo(member, flags, params, result, exception, arg_error);
    }

    // The system's Invoke: coerces the arguments as the type library
    // describes them, calls the vtable method and turns its failure with the
    // reported IErrorInfo into DISP_E_EXCEPTION with EXCEPINFO.
    HRESULT invoke_ByTypeInfo(DISPID member, WORD flags, DISPPARAMS* params, VARIANT* result,
                              EXCEPINFO* exception, UINT* arg_error) {
        ITypeInfo* info = nullptr;
        HRESULT hr = vtable_TypeInfo(__uuidof(Interface), &info);
        if (FAILED(hr)) return hr;
        hr = DispInvoke(static_cast<Interface*>(this), info, member, flags, params, result, exception,
                        arg_error);
        info->Release();
        return hr;
    }

    // A method body; exceptions become failures reported through IErrorInfo.
    template <typename Body>
    HRESULT guarded(Body&& body) noexcept {
        return com::guarded(__uuidof(Interface), source_, static_cast<Body&&>(body));
    }
    // A failure with its description.
    HRESULT fail(HRESULT hr, const std::string& description) {
        return report_Failure(hr, description, __uuidof(Interface), source_);
    }

private:
    const wchar_t* source_;
};

}  // namespace QJ_Language::com
