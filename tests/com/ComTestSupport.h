#pragma once
// What the COM server's tests share: the type library beside the test
// program, and a COM apartment for the test's thread.
#include <windows.h>

#include <oleauto.h>

#include <string>

namespace QJ_Language::com::test {

// QJ_Language.tlb beside the running program, loaded without registering;
// nullptr (with a test failure) when it is missing.
ITypeLib* load_TypeLibrary();

// A BSTR freed at the end of its scope.
struct Bstr {
    BSTR p = nullptr;
    explicit Bstr(const wchar_t* text) : p(SysAllocString(text)) {}
    Bstr(const wchar_t* text, UINT length) : p(SysAllocStringLen(text, length)) {}
    ~Bstr() { SysFreeString(p); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
};

std::wstring wide(BSTR text);

// A new object of QJ_Language.dll (beside the test program) through the
// DLL's own class object, without registration; nullptr, with a test
// failure, when it cannot be made.
IUnknown* create_Unknown(REFCLSID clsid, REFIID iid);
template <typename Interface>
Interface* create_Object(REFCLSID clsid, REFIID iid) {
    return static_cast<Interface*>(static_cast<void*>(create_Unknown(clsid, iid)));
}

// The description of the calling thread's last reported error ("" when none).
std::wstring last_ErrorDescription();

// Interface pointers released at the end of their scope.
template <typename Interface>
struct Ref {
    Interface* p = nullptr;
    explicit Ref(Interface* q) : p(q) {}
    ~Ref() {
        if (p) p->Release();
    }
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    Interface* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

}  // namespace QJ_Language::com::test
