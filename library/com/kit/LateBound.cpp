/*
 * Wraps one IDispatch and calls its members by name. id_Of resolves DISPIDs and caches them,
 * falling back to IDispatchEx for script objects. invoke sends each call through ex_ when it was
 * found and through the IDispatch otherwise, recording the object's own error code and
 * description. get, call and put build the DISPPARAMS for property reads, method calls and
 * assignments. enumerator fetches _NewEnum, and text_Of converts a result to UTF-8.
 */
#include "LateBound.h"

#include <algorithm>

#include "BstrText.h"
#include "ComError.h"
#include "QJ_Language/Error.h"

namespace QJ_Language::com {

LateBound::LateBound(IDispatch* object) : object_(object) {
    // Takes its own reference, released in the destructor together with any IDispatchEx found
    // later.
    if (object_) object_->AddRef();
}

LateBound::~LateBound() {
    if (ex_) ex_->Release();
    if (object_) object_->Release();
}

HRESULT LateBound::id_Of(const wchar_t* name, DISPID* id) {
    if (!object_) return E_POINTER;
    // A name that failed is cached as DISPID_UNKNOWN, so a repeat lookup returns S_OK here and
    // fails only in invoke, with DISP_E_UNKNOWNNAME.
    for (const auto& [known, known_id] : ids_)
        if (known == name) {
            *id = known_id;
            return S_OK;
        }
    auto* names = const_cast<LPOLESTR>(name);
    HRESULT hr = object_->GetIDsOfNames(IID_NULL, &names, 1, LOCALE_USER_DEFAULT, id);
    if (hr == E_NOTIMPL) {
        // Script engines' objects (a VBScript Class) answer names only
        // through IDispatchEx.
        if (!asked_ex_) {
            // The query is made once per LateBound; a refusal leaves ex_ null, and later lookups
            // skip it.
            asked_ex_ = true;
            if (FAILED(object_->QueryInterface(__uuidof(IDispatchEx), reinterpret_cast<void**>(&ex_))))
                ex_ = nullptr;
        }
        if (ex_) {
            // GetDispID takes a BSTR, so the wide name is copied into one and freed straight
            // after.
            BSTR b = SysAllocString(name);
            if (!b) return E_OUTOFMEMORY;
            hr = ex_->GetDispID(b, fdexNameCaseInsensitive, id);
            SysFreeString(b);
        }
    }
    // A name the object lacks is remembered as such too.
    ids_.emplace_back(name, SUCCEEDED(hr) ? *id : DISPID_UNKNOWN);
    if (FAILED(hr)) return hr;
    return S_OK;
}

HRESULT LateBound::invoke(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* out) {
    if (id == DISPID_UNKNOWN) return DISP_E_UNKNOWNNAME;
    EXCEPINFO exception = {};
    // Once ex_ has been found, it carries every later call, including calls to members first named
    // through GetIDsOfNames.
    HRESULT hr =
        ex_ ? ex_->InvokeEx(id, LOCALE_USER_DEFAULT, flags, params, out, &exception, nullptr)
            : object_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, params, out, &exception, nullptr);
    // Reset before looking at the outcome, so a success clears the previous call's failure.
    last_code_ = S_OK;
    last_description_.clear();
    if (hr == DISP_E_EXCEPTION) {
        if (exception.pfnDeferredFillIn) exception.pfnDeferredFillIn(&exception);
        // Prefers scode, then the wCode error number as a FACILITY_CONTROL HRESULT (wCode 5 gives
        // 0x800A0005), and falls back to hr itself.
        last_code_ = exception.scode ? exception.scode : (exception.wCode ? hresult_Of(exception.wCode) : hr);
        if (exception.bstrDescription)
            last_description_.assign(exception.bstrDescription, SysStringLen(exception.bstrDescription));
    }
    // The EXCEPINFO strings are this caller's to free; SysFreeString accepts null, so fields left
    // unfilled cost nothing.
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    return hr;
}

HRESULT LateBound::get(const wchar_t* name, VARIANT* out) {
    DISPID id = DISPID_UNKNOWN;
    const HRESULT hr = id_Of(name, &id);
    if (FAILED(hr)) return hr;
    // A property read only: JScript takes METHOD|PROPERTYGET as a call, which
    // fails for a value that is not a function.
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    return invoke(id, DISPATCH_PROPERTYGET, &none, out);
}

HRESULT LateBound::call(const wchar_t* name, VARIANT* args, UINT count, VARIANT* out) {
    DISPID id = DISPID_UNKNOWN;
    const HRESULT hr = id_Of(name, &id);
    if (FAILED(hr)) return hr;
    // DISPPARAMS take the arguments last first.
    std::vector<VARIANT> reversed(args, args + count);
    std::reverse(reversed.begin(), reversed.end());
    DISPPARAMS params = {reversed.data(), nullptr, count, 0};
    return invoke(id, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &params, out);
}

HRESULT LateBound::put(const wchar_t* name, VARIANT* value) {
    DISPID id = DISPID_UNKNOWN;
    const HRESULT hr = id_Of(name, &id);
    if (FAILED(hr)) return hr;
    DISPID named = DISPID_PROPERTYPUT;
    // The value is the single named argument DISPID_PROPERTYPUT, as IDispatch expects for
    // DISPATCH_PROPERTYPUT.
    DISPPARAMS params = {value, &named, 1, 1};
    return invoke(id, DISPATCH_PROPERTYPUT, &params, nullptr);
}

// *out is written before any check, so out must not be null.
HRESULT LateBound::enumerator(IEnumVARIANT** out) {
    *out = nullptr;
    if (!object_) return E_POINTER;
    Variant result;
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    // result is a Variant, so the returned value is cleared on every exit; the enumerator lives on
    // through the reference QueryInterface adds.
    HRESULT hr = invoke(DISPID_NEWENUM, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &none, &result.v);
    if (FAILED(hr)) return hr;
    IUnknown* unknown = nullptr;
    // Either VT_UNKNOWN or VT_DISPATCH may carry the enumerator; V_UNKNOWN reads the shared
    // pointer field for both.
    if (V_VT(&result.v) == VT_UNKNOWN || V_VT(&result.v) == VT_DISPATCH) unknown = V_UNKNOWN(&result.v);
    if (!unknown) return DISP_E_TYPEMISMATCH;
    return unknown->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(out));
}

std::string text_Of(const VARIANT& value) {
    // Empty and Null read as "" instead of failing.
    if (V_VT(&value) == VT_EMPTY || V_VT(&value) == VT_NULL) return {};
    if (V_VT(&value) == VT_BSTR) return utf8_Of(V_BSTR(&value));
    Variant text;
    // VARIANT_ALPHABOOL makes a Boolean read as "True" or "False" rather than "-1" or "0".
    if (FAILED(VariantChangeType(&text.v, const_cast<VARIANT*>(&value), VARIANT_ALPHABOOL, VT_BSTR)))
        throw Error(kErrTypeMismatch, "The property's value is not text");
    return utf8_Of(V_BSTR(&text.v));
}

}  // namespace QJ_Language::com
