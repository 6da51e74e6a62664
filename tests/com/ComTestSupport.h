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

}  // namespace QJ_Language::com::test
