/*
 * Wraps late-bound calls on one IDE object and turns their failures into the model's errors. Arg
 * builds an owned VARIANT from a number, a text or an object. get, call and put pass such values
 * to LateBound and send any failing HRESULT to raise, which maps dispatch errors to the model's
 * numbers and names the object and member. The typed readers and items build on get and call, and
 * text_Of and number_Of convert what the IDE answers.
 */
#include "environment/ide/IdeCall.h"

#include <BstrText.h>
#include <ComError.h>

#include <vector>

#include "environment/Errors.h"

namespace QJ_Language_AddIn::ide {

namespace {
constexpr long kErrOutOfMemory = 7;  // the runtime's "Out of memory"
}  // namespace

Arg::Arg(long n) {
    VariantInit(&v);
    V_VT(&v) = VT_I4;
    V_I4(&v) = n;
}
Arg::Arg(std::string_view text) {
    VariantInit(&v);
    V_VT(&v) = VT_BSTR;
    // A text that cannot be converted raises error 7 from the constructor.
    if (FAILED(QJ_Language::com::to_Bstr(text, &V_BSTR(&v))))
        raise_Error(kErrOutOfMemory, "Out of memory for a text handed to the IDE");
}
Arg::Arg(IDispatch* object) {
    VariantInit(&v);
    V_VT(&v) = VT_DISPATCH;
    V_DISPATCH(&v) = object;
    // The variant takes its own reference, which VariantClear in the destructor releases.
    if (object) object->AddRef();
}
Arg::~Arg() {
    VariantClear(&v);
}

IdeCall::IdeCall(IDispatch* object, std::string what) : late_(object), what_(std::move(what)) {}

void IdeCall::raise(const wchar_t* name, HRESULT hr) {
    // By default the HRESULT itself becomes the error number; the cases below replace it.
    long number = hr;
    std::string said;
    if (hr == DISP_E_EXCEPTION) {
        const HRESULT code = late_.last_Code();
        // An error the IDE raised by number (FACILITY_CONTROL) keeps that number.
        number = HRESULT_FACILITY(code) == FACILITY_CONTROL ? HRESULT_CODE(code) : code;
        said = QJ_Language::com::utf8_Of(std::wstring_view(late_.last_Description()));
    } else if (hr == DISP_E_UNKNOWNNAME || hr == DISP_E_MEMBERNOTFOUND) {
        number = QJ_Language::kErrNoSuchMember;
        said = "the object has no such member";
    } else if (hr == DISP_E_BADINDEX) {
        number = QJ_Language::kErrSubscript;
        said = "subscript out of range";
    } else if (hr == DISP_E_TYPEMISMATCH) {
        number = QJ_Language::kErrTypeMismatch;
        said = "type mismatch";
    }
    // The object's error name and the member are joined with a dot, as in "The IDE refused
    // component 'Form1'.Name: type mismatch".
    std::string description =
        "The IDE refused " + what_ + "." + QJ_Language::com::utf8_Of(std::wstring_view(name));
    char code[16];
    // Eight upper-case hex digits, so E_FAIL reads "(error 0x80004005)" when no text was found for
    // the failure.
    snprintf(code, sizeof code, "%08lX", static_cast<unsigned long>(hr));
    description += said.empty() ? std::string(" (error 0x") + code + ")" : ": " + said;
    raise_Error(number, description);
}

void IdeCall::get(const wchar_t* name, VARIANT* out) {
    if (const HRESULT hr = late_.get(name, out); FAILED(hr)) raise(name, hr);
}

void IdeCall::call(const wchar_t* name, std::initializer_list<const Arg*> args, VARIANT* out) {
    std::vector<VARIANT> values;
    values.reserve(args.size());
    for (const Arg* a : args) values.push_back(a->v);  // borrowed: LateBound copies no ownership
    // A call whose result nobody asked for still gets a variant to fill; the variant is cleared
    // when it goes out of scope.
    Variant ignored;
    const HRESULT hr =
        late_.call(name, values.data(), static_cast<UINT>(values.size()), out ? out : &ignored.v);
    if (FAILED(hr)) raise(name, hr);
}

void IdeCall::put(const wchar_t* name, const Arg& value) {
    // The Arg keeps ownership of any string or object; the copy only lends its contents for the
    // call.
    VARIANT copy = value.v;  // borrowed
    if (const HRESULT hr = late_.put(name, &copy); FAILED(hr)) raise(name, hr);
}

std::string IdeCall::text(const wchar_t* name) {
    Variant v;
    get(name, &v.v);
    return text_Of(v.v);
}

long IdeCall::number(const wchar_t* name) {
    Variant v;
    get(name, &v.v);
    return number_Of(v.v);
}

bool IdeCall::flag(const wchar_t* name) {
    // Any non-zero number counts as true, so both the runtime's True (-1) and 1 give true.
    return number(name) != 0;
}

namespace {
// Both object branches hand back a reference the caller must release: by AddRef for a dispatch
// value, by QueryInterface for an unknown one. Any other type, or a null unknown, gives nullptr.
IDispatch* dispatch_Of(VARIANT& v) {
    if (V_VT(&v) == VT_DISPATCH) {
        IDispatch* d = V_DISPATCH(&v);
        if (d) d->AddRef();
        return d;
    }
    if (V_VT(&v) == VT_UNKNOWN && V_UNKNOWN(&v)) {
        IDispatch* d = nullptr;
        V_UNKNOWN(&v)->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&d));
        return d;
    }
    return nullptr;
}
}  // namespace

IDispatch* IdeCall::object(const wchar_t* name) {
    Variant v;
    get(name, &v.v);
    return dispatch_Of(v.v);
}

IDispatch* IdeCall::call_Object(const wchar_t* name, std::initializer_list<const Arg*> args) {
    Variant v;
    call(name, args, &v.v);
    return dispatch_Of(v.v);
}

std::vector<IDispatch*> IdeCall::items() {
    std::vector<IDispatch*> out;
    IEnumVARIANT* items = nullptr;
    // Fetches one item at a time until Next stops answering S_OK or fetches nothing.
    if (SUCCEEDED(late_.enumerator(&items)) && items) {
        for (;;) {
            Variant item;
            ULONG fetched = 0;
            if (items->Next(1, &item.v, &fetched) != S_OK || fetched == 0) break;
            // An item that is not an object adds nullptr, so positions still follow the IDE's.
            out.push_back(dispatch_Of(item.v));
        }
        items->Release();
        return out;
    }
    // No enumerator: Count, then Item from 1.
    const long count = number(L"Count");
    // Item is asked by position from 1 to Count; a count of 0 or less adds nothing.
    for (long i = 1; i <= count; ++i) {
        const Arg index(i);
        out.push_back(call_Object(L"Item", {&index}));
    }
    return out;
}

std::string text_Of(const VARIANT& value) {
    return QJ_Language::com::text_Of(value);
}

long number_Of(const VARIANT& value) {
    if (V_VT(&value) == VT_I4) return V_I4(&value);
    if (V_VT(&value) == VT_I2) return V_I2(&value);
    // A true VT_BOOL becomes -1, as the runtime writes true.
    if (V_VT(&value) == VT_BOOL) return V_BOOL(&value) ? -1 : 0;
    Variant n;
    // Other types go through VariantChangeType; a text such as "abc" fails there and raises type
    // mismatch.
    if (FAILED(VariantChangeType(&n.v, const_cast<VARIANT*>(&value), 0, VT_I4)))
        raise_Error(QJ_Language::kErrTypeMismatch, "The IDE answered a value that is not a number");
    return V_I4(&n.v);
}

}  // namespace QJ_Language_AddIn::ide
