#pragma once
// Calls on an object the server knows only through IDispatch (the caller's
// form and controls): members found by name, as a late-bound VB call finds
// them. Names are looked up once per LateBound (one object within one call);
// nothing is kept beyond it, as the object may change between calls.
#include <windows.h>

#include <dispex.h>
#include <oaidl.h>

#include <string>
#include <utility>
#include <vector>

namespace QJ_Language::com {

// Owns one VARIANT.
struct Variant {
    VARIANT v;
    Variant() { VariantInit(&v); }
    ~Variant() { VariantClear(&v); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
};

class LateBound {
public:
    // Takes a reference of its own; a null object makes every call fail.
    explicit LateBound(IDispatch* object);
    ~LateBound();
    LateBound(const LateBound&) = delete;
    LateBound& operator=(const LateBound&) = delete;

    [[nodiscard]] IDispatch* object() const { return object_; }

    // Reads a property.
    HRESULT get(const wchar_t* name, VARIANT* out);
    // Calls a method or reads a property with arguments (in their natural
    // order), e.g. Item(i).
    HRESULT call(const wchar_t* name, VARIANT* args, UINT count, VARIANT* out);
    // Assigns a property.
    HRESULT put(const wchar_t* name, VARIANT* value);
    // The object's enumerator (_NewEnum), when it has one.
    HRESULT enumerator(IEnumVARIANT** out);

    // What the object said of its last failed call (its exception's code and
    // description); 0 and empty when it said nothing.
    [[nodiscard]] HRESULT last_Code() const { return last_code_; }
    [[nodiscard]] const std::wstring& last_Description() const { return last_description_; }

private:
    HRESULT id_Of(const wchar_t* name, DISPID* id);
    HRESULT invoke(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* out);

    IDispatch* object_ = nullptr;
    IDispatchEx* ex_ = nullptr;  // script objects answer names through it only
    bool asked_ex_ = false;
    std::vector<std::pair<std::wstring, DISPID>> ids_;  // a handful per object
    HRESULT last_code_ = S_OK;
    std::wstring last_description_;
};

// The text a property holds, as VB would convert it ("" for Empty and Null).
// Throws QJ_Language::Error when the value has no text form.
std::string text_Of(const VARIANT& value);

}  // namespace QJ_Language::com
