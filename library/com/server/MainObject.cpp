// Main: the runtime translator, a shell over QJ_Language::Main. No method
// raises an error to the application: what cannot be answered gives the
// neutral value, as the C++ class does.
#include <new>

#include "BstrText.h"
#include "ClassTable.h"
#include "DispatchForm.h"
#include "DispatchObject.h"
#include "QJ_Language/Main.h"
#include "QJ_Language_h.h"

namespace QJ_Language::com {

namespace {

// Runs a lookup; any failure (text that is not Unicode, no memory) leaves
// the neutral answer in place.
template <typename Body>
void quietly(Body&& body) noexcept {
    try {
        body();
    } catch (...) {
    }
}

// The string a late-bound caller passed, as script hosts pass strings: by
// value, or by reference to a string or to a variant holding one (a
// variable). Null for anything else, which the type library's coercions
// handle.
const BSTR* string_Argument(const VARIANT& v) {
    switch (V_VT(&v)) {
        case VT_BSTR:
            return &V_BSTR(&v);
        case VT_BSTR | VT_BYREF:
            return V_BSTRREF(&v);
        case VT_VARIANT | VT_BYREF: {
            const VARIANT* inner = V_VARIANTREF(&v);
            if (!inner) return nullptr;
            if (V_VT(inner) == VT_BSTR) return &V_BSTR(inner);
            if (V_VT(inner) == (VT_BSTR | VT_BYREF)) return V_BSTRREF(inner);
            return nullptr;
        }
        default:
            return nullptr;
    }
}

// The argument at `position` (0: the first) of a late-bound call, given by
// position or by name; null when the caller left it out.
const VARIANT* argument_At(const DISPPARAMS& params, UINT position) {
    for (UINT i = 0; i < params.cNamedArgs; ++i)
        if (params.rgdispidNamedArgs[i] == static_cast<DISPID>(position)) return &params.rgvarg[i];
    const UINT positional = params.cArgs - params.cNamedArgs;
    return position < positional ? &params.rgvarg[params.cArgs - 1 - position] : nullptr;
}

// Whether a late-bound argument is an object the type library can hand on
// as IDispatch (Nothing included); a string, a number or Empty is not.
bool is_DispatchArgument(const VARIANT& v) {
    const VARIANT* inner = &v;
    if (V_VT(&v) == (VT_VARIANT | VT_BYREF)) {
        if (!V_VARIANTREF(&v)) return false;
        inner = V_VARIANTREF(&v);
    }
    switch (V_VT(inner)) {
        case VT_DISPATCH:
        case VT_DISPATCH | VT_BYREF:
            return true;
        case VT_UNKNOWN:
        case VT_UNKNOWN | VT_BYREF: {
            IUnknown* unknown = V_VT(inner) == VT_UNKNOWN ? V_UNKNOWN(inner)
                                                         : (V_UNKNOWNREF(inner) ? *V_UNKNOWNREF(inner) : nullptr);
            if (!unknown) return true;
            IDispatch* dispatch = nullptr;
            if (FAILED(unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch))))
                return false;
            dispatch->Release();
            return true;
        }
        default:
            return false;
    }
}

constexpr DISPID kTranslate = 0x60030001;
constexpr DISPID kTranslateComponent = 0x60030005;

class MainObject final : public DispatchObject<_Main> {
public:
    MainObject() : DispatchObject(L"QJ_Language.Main") {}

    HRESULT STDMETHODCALLTYPE version(BSTR* result) override {
        if (!result) return E_POINTER;
        std::string text;
        quietly([&] { text = main_.version(); });
        return to_Bstr(text, result);
    }

    HRESULT STDMETHODCALLTYPE Translate(BSTR Index, BSTR LanguageToUse, BSTR* result) override {
        if (!result) return E_POINTER;
        std::string text;
        quietly([&] { text = main_.Translate(utf8_Of(Index), utf8_Of(LanguageToUse)); });
        return to_Bstr(text, result);
    }

    HRESULT STDMETHODCALLTYPE set_Language(BSTR LanguageToUse) override {
        quietly([&] { main_.set_Language(utf8_Of(LanguageToUse)); });
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_LanguageInUse(BSTR* result) override {
        if (!result) return E_POINTER;
        return to_Bstr(main_.get_LanguageInUse(), result);
    }

    HRESULT STDMETHODCALLTYPE load_LanguageFile(BSTR LanguageFileName,
                                                VARIANT_BOOL ValidateLanguageFile) override {
        // A file that cannot be read leaves the previous database; the
        // application is not told (it shows empty texts), as the class says.
        quietly(
            [&] { main_.load_LanguageFile(utf8_Of(LanguageFileName), ValidateLanguageFile ? True : False); });
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE TranslateComponent(BSTR ProjectName, IDispatch* FormToTranslate,
                                                 BSTR LanguageToUse) override {
        // Nothing (a null object) has nothing to translate.
        if (!FormToTranslate) return S_OK;
        quietly([&] {
            DispatchForm form(FormToTranslate);
            main_.TranslateComponent(utf8_Of(ProjectName), form, utf8_Of(LanguageToUse));
        });
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_DefaultLanguage(BSTR* result) override {
        if (!result) return E_POINTER;
        return to_Bstr(main_.get_DefaultLanguage(), result);
    }

    HRESULT STDMETHODCALLTYPE get_NumberOfLanguages(LONG* result) override {
        if (!result) return E_POINTER;
        *result = main_.get_NumberOfLanguages();
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_LanguageName(LONG Index, BSTR* result) override {
        if (!result) return E_POINTER;
        return to_Bstr(main_.get_LanguageName(Index), result);
    }

    // Script hosts look the name up before every call; Translate's is
    // answered without searching the type library.
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid,
                                            DISPID* ids) override {
        if (IsEqualIID(iid, IID_NULL) && count == 1 && names && names[0] && ids &&
            CompareStringOrdinal(names[0], -1, L"Translate", -1, TRUE) == CSTR_EQUAL) {
            ids[0] = kTranslate;
            return S_OK;
        }
        return DispatchObject::GetIDsOfNames(iid, names, count, lcid, ids);
    }

protected:
    // Translate is what an application calls for every text it shows: with
    // string arguments it goes straight to the method, without the type
    // library's argument copies and coercions; anything else (numbers, named
    // arguments, a missing argument marked as such) takes the general path.
    HRESULT invoke_Member(DISPID member, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                          EXCEPINFO* exception, UINT* arg_error) override {
        if (member == kTranslate && (flags & DISPATCH_METHOD) && params->cNamedArgs == 0 &&
            (params->cArgs == 1 || params->cArgs == 2)) {
            // Arguments arrive last first.
            const BSTR* index = string_Argument(params->rgvarg[params->cArgs - 1]);
            const BSTR* language = params->cArgs == 2 ? string_Argument(params->rgvarg[0]) : nullptr;
            if (index && (params->cArgs == 1 || language)) {
                BSTR text = nullptr;
                const HRESULT hr = Translate(*index, language ? *language : nullptr, &text);
                if (FAILED(hr)) return hr;
                if (result) {
                    VariantInit(result);
                    V_VT(result) = VT_BSTR;
                    V_BSTR(result) = text;
                } else {
                    SysFreeString(text);
                }
                return S_OK;
            }
        }
        // A form is an object. Anything else a script passes in its place (a
        // string, a number, Empty) has nothing to translate and changes
        // nothing, as Nothing does, where the type library's coercion would
        // raise a type mismatch: no method of Main raises an error.
        if (member == kTranslateComponent && (flags & DISPATCH_METHOD)) {
            const VARIANT* form = argument_At(*params, 1);
            if (form && !is_DispatchArgument(*form)) {
                if (result) VariantInit(result);
                return S_OK;
            }
        }
        return DispatchObject::invoke_Member(member, lcid, flags, params, result, exception, arg_error);
    }

private:
    QJ_Language::Main main_;
};

}  // namespace

HRESULT create_Main(REFIID iid, void** out) {
    return make_Object<MainObject>(iid, out);
}

}  // namespace QJ_Language::com
