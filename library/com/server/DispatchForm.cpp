/*
 * Implements the form and control models over late-bound IDispatch calls. Text properties are read
 * and written by name through LateBound, and failed reads throw an Error that names the member and
 * its HRESULT. The Controls collection is read once, on the first count_Controls or get_Control,
 * into DispatchControl wrappers the form owns.
 */
#include "DispatchForm.h"

#include <cstdio>

#include "BstrText.h"
#include "QJ_Language/Error.h"

namespace QJ_Language::com {

namespace {

// Controls collections larger than this are not forms (a form holds at most
// a few hundred controls); the limit keeps a hostile Count from running long.
constexpr long kMaxControls = 1 << 20;

// The HRESULT is printed as 8 hex digits; for example, 0x80004005 gives "80004005", and code[16]
// holds them plus the terminator.
[[noreturn]] void fail_Member(const wchar_t* name, HRESULT hr) {
    char code[16];
    std::snprintf(code, sizeof code, "%08lX", static_cast<unsigned long>(hr));
    throw Error(kErrNoSuchMember, "The object has no usable member " + utf8_Of(std::wstring_view(name)) +
                                      " (error 0x" + code + ")");
}

std::string read_Text(LateBound& object, const wchar_t* name) {
    Variant value;
    const HRESULT hr = object.get(name, &value.v);
    if (FAILED(hr)) fail_Member(name, hr);
    return text_Of(value.v);
}

// Assigns text; false when the object refuses.
bool write_Text(LateBound& object, const wchar_t* name, const std::string& text) {
    Variant value;
    V_VT(&value.v) = VT_BSTR;
    // With a valid out pointer, to_Bstr fails only for lack of memory or oversized text, so that
    // failure surfaces as bad_alloc.
    if (FAILED(to_Bstr(text, &V_BSTR(&value.v)))) throw std::bad_alloc();
    // The object's refusal becomes false, and each caller chooses between returning it and
    // throwing.
    return SUCCEEDED(object.put(name, &value.v));
}

IDispatch* dispatch_Of(VARIANT& value) {
    VARIANT* v = &value;
    // Unwraps one level of variant-by-reference, as when a script passes a variable; only a plain
    // VT_DISPATCH is then accepted.
    if (V_VT(v) == (VT_VARIANT | VT_BYREF)) v = V_VARIANTREF(v);
    if (V_VT(v) == VT_DISPATCH) return V_DISPATCH(v);
    return nullptr;
}

}  // namespace

std::string DispatchControl::Name() const {
    return read_Text(control_, L"Name");
}

std::optional<long> DispatchControl::Index() const {
    Variant value;
    // A control without an Index member, or whose Index does not convert to a 4-byte integer, has
    // no index.
    if (FAILED(control_.get(L"Index", &value.v))) return std::nullopt;
    Variant number;
    if (FAILED(VariantChangeType(&number.v, &value.v, 0, VT_I4))) return std::nullopt;
    return V_I4(&number.v);
}

bool DispatchControl::set_Property(std::string_view PropertyName, const std::string& value) {
    const std::wstring name = wide_Of(PropertyName);
    // Refused without calling the object when the name is empty.
    if (name.empty()) return false;
    return write_Text(control_, name.c_str(), value);
}

std::string DispatchForm::Name() const {
    return read_Text(form_, L"Name");
}
std::string DispatchForm::Caption() const {
    return read_Text(form_, L"Caption");
}
std::string DispatchForm::Tag() const {
    return read_Text(form_, L"Tag");
}
void DispatchForm::set_Caption(const std::string& value) {
    // Unlike set_Property, a refused Caption or Tag throws instead of returning false.
    if (!write_Text(form_, L"Caption", value))
        throw Error(kErrPropertyNotFound, "The form's Caption cannot be set");
}
void DispatchForm::set_Tag(const std::string& value) {
    if (!write_Text(form_, L"Tag", value)) throw Error(kErrPropertyNotFound, "The form's Tag cannot be set");
}

std::size_t DispatchForm::count_Controls() const {
    read_Controls();
    return controls_.size();
}

ControlModel& DispatchForm::get_Control(std::size_t position) {
    read_Controls();
    if (position >= controls_.size()) throw Error(kErrSubscript, "No control at that position");
    return *controls_[position];
}

void DispatchForm::read_Controls() const {
    if (controls_read_) return;
    // Set before reading, so a read that throws part-way is not retried; later calls see only the
    // controls gathered before the failure.
    controls_read_ = true;
    Variant collection_value;
    HRESULT hr = form_.get(L"Controls", &collection_value.v);
    if (FAILED(hr)) fail_Member(L"Controls", hr);
    IDispatch* collection_object = dispatch_Of(collection_value.v);
    if (!collection_object) throw Error(kErrObjectRequired, "The form's Controls is not a collection");
    LateBound collection(collection_object);

    auto add = [&](VARIANT& item) {
        IDispatch* control = dispatch_Of(item);
        if (!control) throw Error(kErrObjectRequired, "An item of Controls is not an object");
        controls_.push_back(std::make_unique<DispatchControl>(control));
    };

    IEnumVARIANT* items = nullptr;
    // When the collection gives an enumerator, its walk is the whole read and the Count/Item path
    // is skipped.
    if (SUCCEEDED(collection.enumerator(&items))) {
        struct Release {
            IEnumVARIANT* p;
            ~Release() { p->Release(); }
        } release{items};
        for (;;) {
            Variant item;
            ULONG fetched = 0;
            hr = items->Next(1, &item.v, &fetched);
            if (FAILED(hr)) throw Error(kErrInvalidCall, "The Controls collection cannot be walked");
            // S_FALSE or no item fetched ends the walk.
            if (hr != S_OK || fetched == 0) return;
            // Checked before adding, so at most kMaxControls wrappers are ever kept.
            if (controls_.size() >= static_cast<std::size_t>(kMaxControls))
                throw Error(kErrOverflow, "Too many controls");
            add(item.v);
        }
    }

    Variant count_value;
    hr = collection.get(L"Count", &count_value.v);
    if (FAILED(hr)) fail_Member(L"Count", hr);
    Variant count;
    if (FAILED(VariantChangeType(&count.v, &count_value.v, 0, VT_I4)))
        throw Error(kErrTypeMismatch, "The Controls collection's Count is not a number");
    const long n = V_I4(&count.v);
    // A negative or oversized Count is refused before reserve, which would otherwise allocate for
    // it.
    if (n < 0 || n > kMaxControls)
        throw Error(kErrOverflow, "The Controls collection's Count is out of range");
    controls_.reserve(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) {
        VARIANT index;
        VariantInit(&index);
        V_VT(&index) = VT_I4;
        V_I4(&index) = i;
        Variant item;
        // Items are asked for from 0 through Count-1.
        hr = collection.call(L"Item", &index, 1, &item.v);
        if (FAILED(hr)) fail_Member(L"Item", hr);
        add(item.v);
    }
}

}  // namespace QJ_Language::com
