#pragma once
// One IDE object as the model's wrappers call it: members by name (looked up
// once per object), arguments as variants, failures raised as the model's
// errors naming the object and the call.
#include <oaidl.h>

#include <LateBound.h>

#include <initializer_list>
#include <string>

namespace QJ_Language_AddIn::ide {

using QJ_Language::com::Variant;

// A variant argument; owns its value.
struct Arg {
    VARIANT v;
    explicit Arg(long n);
    explicit Arg(std::string_view text);
    explicit Arg(IDispatch* object);
    Arg(const Arg&) = delete;
    Arg& operator=(const Arg&) = delete;
    ~Arg();
};

class IdeCall {
public:
    // what: the object as errors name it ("component 'Form1'").
    IdeCall(IDispatch* object, std::string what);

    [[nodiscard]] IDispatch* object() const { return late_.object(); }
    [[nodiscard]] const std::string& what() const { return what_; }
    void set_What(std::string what) { what_ = std::move(what); }

    // Property reads and method calls; raise on failure.
    void get(const wchar_t* name, VARIANT* out);
    void call(const wchar_t* name, std::initializer_list<const Arg*> args, VARIANT* out = nullptr);
    void put(const wchar_t* name, const Arg& value);

    std::string text(const wchar_t* name);
    long number(const wchar_t* name);
    bool flag(const wchar_t* name);
    // An object property; nullptr for Nothing. AddRef'd.
    IDispatch* object(const wchar_t* name);
    // The object a call returns; nullptr for Nothing. AddRef'd.
    IDispatch* call_Object(const wchar_t* name, std::initializer_list<const Arg*> args);

    // The items of a collection object, in order: through its enumerator
    // (_NewEnum), else Count and Item(1..Count). Each AddRef'd.
    std::vector<IDispatch*> items();

private:
    [[noreturn]] void raise(const wchar_t* name, HRESULT hr);

    QJ_Language::com::LateBound late_;
    std::string what_;
};

// Text of a variant (UTF-8); numbers and flags as the runtime writes them.
std::string text_Of(const VARIANT& value);
long number_Of(const VARIANT& value);

}  // namespace QJ_Language_AddIn::ide
