// Late-bound calls of Admin's members that take records. The system's Invoke
// does not carry a record argument (a VARIANT of VT_RECORD, by reference
// from VB), so these members are called here: each argument is taken as the
// type library describes the parameter, the vtable method is called as an
// early-bound client would call it, and a record result is handed back as a
// VT_RECORD the caller owns. The other members go to the system's Invoke.
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "AdminObject.h"
#include "RecordConvert.h"
#include "TypeInfo.h"

namespace QJ_Language::com {

namespace {

// How one parameter of a member travels.
enum class Shape { Value, Record, Array, Unknown };

// A member's description in the vtable half of _Admin; desc is null when
// the interface has no such member, info too when the type library is missing.
struct MemberDescription {
    ITypeInfo* info = nullptr;
    FUNCDESC* desc = nullptr;
    explicit MemberDescription(DISPID member) {
        TYPEATTR* attr = nullptr;
        if (FAILED(vtable_TypeInfo(IID__Admin, &info)) || FAILED(info->GetTypeAttr(&attr))) return;
        const UINT functions = attr->cFuncs;
        info->ReleaseTypeAttr(attr);
        for (UINT i = 0; i < functions && !desc; ++i) {
            FUNCDESC* candidate = nullptr;
            if (FAILED(info->GetFuncDesc(i, &candidate))) continue;
            if (candidate->memid == member)
                desc = candidate;
            else
                info->ReleaseFuncDesc(candidate);
        }
    }
    ~MemberDescription() {
        if (desc) info->ReleaseFuncDesc(desc);
        if (info) info->Release();
    }
    MemberDescription(const MemberDescription&) = delete;
    MemberDescription& operator=(const MemberDescription&) = delete;
};

// The record a user-defined type names, or GUID_NULL.
GUID record_Guid(ITypeInfo* info, const TYPEDESC& type) {
    GUID guid = GUID_NULL;
    ITypeInfo* target = nullptr;
    if (type.vt != VT_USERDEFINED || FAILED(info->GetRefTypeInfo(type.hreftype, &target))) return guid;
    TYPEATTR* attr = nullptr;
    if (SUCCEEDED(target->GetTypeAttr(&attr))) {
        if (attr->typekind == TKIND_RECORD) guid = attr->guid;
        target->ReleaseTypeAttr(attr);
    }
    target->Release();
    return guid;
}

Shape shape_Of(ITypeInfo* info, const TYPEDESC& type, GUID* record) {
    if (type.vt != VT_PTR) return Shape::Value;
    const TYPEDESC& pointed = *type.lptdesc;
    if (pointed.vt == VT_SAFEARRAY) return Shape::Array;
    *record = record_Guid(info, pointed);
    return IsEqualGUID(*record, GUID_NULL) ? Shape::Unknown : Shape::Record;
}

// The VARIANT an argument refers to, through one level of VT_VARIANT|VT_BYREF.
VARIANT* referred(VARIANT* v) {
    if (V_VT(v) == (VT_VARIANT | VT_BYREF) && V_VARIANTREF(v)) return V_VARIANTREF(v);
    return v;
}

bool is_Missing(const VARIANT* v) {
    return V_VT(v) == VT_ERROR && V_ERROR(v) == DISP_E_PARAMNOTFOUND;
}

// Everything one call needs to keep alive until the method returns.
struct Argument {
    VARIANT value;               // what is pushed: a plain value or a pointer (VT_BYREF)
    ::ConfigurationFile copy{};  // a record passed by value, copied here
    bool owns_copy = false;
    SAFEARRAY* array = nullptr;  // an array passed by value
    Argument() { VariantInit(&value); }
    ~Argument() {
        if (owns_copy) clear_Com(copy);
        if (!(V_VT(&value) & VT_BYREF)) VariantClear(&value);
    }
    Argument(const Argument&) = delete;
    Argument& operator=(const Argument&) = delete;
    void point_At(void* p) {
        V_VT(&value) = VT_BYREF | VT_UI1;
        V_BYREF(&value) = p;
    }
};

// Takes one argument as its parameter describes it: a plain value converted,
// a record (the caller's own by reference, a copy by value) or an array
// pointed at. DISP_E_TYPEMISMATCH for anything else.
HRESULT take_Argument(const ELEMDESC& param, Shape shape, const GUID& record_type, VARIANT& given,
                      Argument& argument, const RecordTypes& types) {
    switch (shape) {
        case Shape::Value:
            return SUCCEEDED(VariantChangeType(&argument.value, &given, 0, param.tdesc.vt))
                       ? S_OK
                       : DISP_E_TYPEMISMATCH;
        case Shape::Record: {
            const VARTYPE vt = V_VT(&given);
            if ((vt & ~VT_BYREF) != VT_RECORD || !V_RECORD(&given) ||
                !is_Record(V_RECORDINFO(&given), record_type))
                return DISP_E_TYPEMISMATCH;
            auto* record = static_cast<::ConfigurationFile*>(V_RECORD(&given));
            if (vt & VT_BYREF) {
                // The caller's own record: changes reach it.
                argument.point_At(record);
            } else {
                // A record passed by value stays the caller's.
                to_Com(from_Com(*record, false), types.entries(), argument.copy);
                argument.owns_copy = true;
                argument.point_At(&argument.copy);
            }
            return S_OK;
        }
        case Shape::Array:
            if (!(V_VT(&given) & VT_ARRAY)) return DISP_E_TYPEMISMATCH;
            if (V_VT(&given) & VT_BYREF) {
                argument.point_At(V_ARRAYREF(&given));
            } else {
                argument.array = V_ARRAY(&given);
                argument.point_At(&argument.array);
            }
            return S_OK;
        case Shape::Unknown:
            break;
    }
    return DISP_E_TYPEMISMATCH;
}

// The result of one call, in the type the method writes; what is not handed
// to the caller is freed with it.
struct ResultStorage {
    ::ConfigurationFile record{};
    ::indexes entry{};
    BSTR text = nullptr;
    LONG number = 0;
    VARIANT_BOOL flag = VARIANT_FALSE;
    ResultStorage() = default;
    ResultStorage(const ResultStorage&) = delete;
    ResultStorage& operator=(const ResultStorage&) = delete;
    ~ResultStorage() {
        clear_Com(record);
        clear_Com(entry);
        SysFreeString(text);
    }
};

// The failure the method reported, as Invoke reports it.
HRESULT exception_Of(HRESULT hr, EXCEPINFO* exception) {
    if (!exception) return hr;
    std::memset(exception, 0, sizeof *exception);
    exception->scode = hr;
    IErrorInfo* info = nullptr;
    if (GetErrorInfo(0, &info) == S_OK && info) {
        info->GetSource(&exception->bstrSource);
        info->GetDescription(&exception->bstrDescription);
        info->Release();
    }
    return DISP_E_EXCEPTION;
}

// A record result as a VT_RECORD the caller owns: a new record of the
// record description takes over the fields `made` holds.
template <typename ComRecord>
HRESULT hand_Record(ComRecord& made, IRecordInfo* info, VARIANT* result) {
    void* record = info->RecordCreate();
    if (!record) return E_OUTOFMEMORY;
    std::memcpy(record, &made, sizeof made);
    made = ComRecord{};
    info->AddRef();
    V_VT(result) = VT_RECORD;
    V_RECORD(result) = record;
    V_RECORDINFO(result) = info;
    return S_OK;
}

}  // namespace

HRESULT AdminObject::invoke_Member(DISPID member, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* exception, UINT* arg_error) {
    const MemberDescription held(member);
    const FUNCDESC* desc = held.desc;
    if (!desc) return invoke_ByTypeInfo(member, flags, params, result, exception, arg_error);

    // Members without records or arrays: the system's Invoke carries them.
    const UINT count = static_cast<UINT>(desc->cParams);
    std::vector<Shape> shapes(count);
    std::vector<GUID> records(count, GUID_NULL);
    bool own = false;
    for (UINT i = 0; i < count; ++i) {
        shapes[i] = shape_Of(held.info, desc->lprgelemdescParam[i].tdesc, &records[i]);
        own = own || shapes[i] == Shape::Record || shapes[i] == Shape::Array;
    }
    if (!own) return invoke_ByTypeInfo(member, flags, params, result, exception, arg_error);
    (void)lcid;

    if (!(flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET))) return DISP_E_MEMBERNOTFOUND;
    if (params->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
    const bool has_retval =
        count > 0 && (desc->lprgelemdescParam[count - 1].paramdesc.wParamFlags & PARAMFLAG_FRETVAL);
    const UINT inputs = has_retval ? count - 1 : count;
    if (params->cArgs > inputs) return DISP_E_BADPARAMCOUNT;

    std::vector<std::unique_ptr<Argument>> arguments;
    ResultStorage storage;
    const RecordTypes* types_found = nullptr;
    const auto mismatch = [&](UINT i) {
        if (arg_error) *arg_error = params->cArgs - 1 - i;
        return DISP_E_TYPEMISMATCH;
    };
    try {
        types_found = &types();
        for (UINT i = 0; i < inputs; ++i) {
            const ELEMDESC& param = desc->lprgelemdescParam[i];
            arguments.push_back(std::make_unique<Argument>());
            Argument& argument = *arguments.back();
            // Arguments arrive last first.
            VARIANT* given = i < params->cArgs ? referred(&params->rgvarg[params->cArgs - 1 - i]) : nullptr;
            if (!given || is_Missing(given)) {
                const bool has_default =
                    (param.paramdesc.wParamFlags & PARAMFLAG_FHASDEFAULT) && param.paramdesc.pparamdescex;
                if (shapes[i] != Shape::Value || !has_default) {
                    if (given && arg_error) *arg_error = params->cArgs - 1 - i;
                    return DISP_E_PARAMNOTOPTIONAL;
                }
                given = &param.paramdesc.pparamdescex->varDefaultValue;
            }
            const HRESULT hr = take_Argument(param, shapes[i], records[i], *given, argument, *types_found);
            if (FAILED(hr)) return hr == DISP_E_TYPEMISMATCH ? mismatch(i) : hr;
        }
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const Error&) {
        // A record passed by value that cannot be read.
        return DISP_E_TYPEMISMATCH;
    } catch (const std::exception&) {
        return E_UNEXPECTED;  // the server's own type library is missing
    }
    const RecordTypes& record_types = *types_found;

    // The result's storage, as the method's last parameter.
    std::vector<VARTYPE> types_pushed;
    std::vector<VARIANT*> pushed;
    for (auto& argument : arguments) {
        types_pushed.push_back(V_VT(&argument->value));
        pushed.push_back(&argument->value);
    }
    VARIANT retval_pointer;
    VariantInit(&retval_pointer);
    VARTYPE result_type = VT_EMPTY;
    if (has_retval) {
        const ELEMDESC& param = desc->lprgelemdescParam[count - 1];
        void* target = nullptr;
        const VARTYPE pointed =
            param.tdesc.vt == VT_PTR ? param.tdesc.lptdesc->vt : static_cast<VARTYPE>(VT_EMPTY);
        if (shapes[count - 1] == Shape::Record) {
            const bool whole = IsEqualGUID(records[count - 1], kGuid_ConfigurationFile);
            target = whole ? static_cast<void*>(&storage.record) : static_cast<void*>(&storage.entry);
            result_type = VT_RECORD;
        } else if (pointed == VT_BSTR) {
            target = &storage.text;
            result_type = VT_BSTR;
        } else if (pointed == VT_I4) {
            target = &storage.number;
            result_type = VT_I4;
        } else if (pointed == VT_BOOL) {
            target = &storage.flag;
            result_type = VT_BOOL;
        } else {
            return DISP_E_MEMBERNOTFOUND;
        }
        V_VT(&retval_pointer) = VT_BYREF | VT_UI1;
        V_BYREF(&retval_pointer) = target;
        types_pushed.push_back(V_VT(&retval_pointer));
        pushed.push_back(&retval_pointer);
    }

    VARIANT returned;
    VariantInit(&returned);
    HRESULT hr =
        DispCallFunc(static_cast<_Admin*>(this), desc->oVft, CC_STDCALL, VT_ERROR,
                     static_cast<UINT>(pushed.size()), types_pushed.data(), pushed.data(), &returned);
    if (SUCCEEDED(hr)) hr = V_ERROR(&returned);
    if (FAILED(hr)) return exception_Of(hr, exception);
    if (!result) return S_OK;

    VariantInit(result);
    switch (result_type) {
        case VT_RECORD:
            if (IsEqualGUID(records[count - 1], kGuid_ConfigurationFile))
                return hand_Record(storage.record, record_types.configuration_File(), result);
            return hand_Record(storage.entry, record_types.indexes(), result);
        case VT_BSTR:
            V_VT(result) = VT_BSTR;
            V_BSTR(result) = std::exchange(storage.text, nullptr);
            break;
        case VT_I4:
            V_VT(result) = VT_I4;
            V_I4(result) = storage.number;
            break;
        case VT_BOOL:
            V_VT(result) = VT_BOOL;
            V_BOOL(result) = storage.flag;
            break;
        default:
            break;
    }
    return S_OK;
}

}  // namespace QJ_Language::com
