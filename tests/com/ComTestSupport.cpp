/*
 * Finds the server's type library and DLL beside the running test program, makes objects through
 * the DLL's exported class factory without registry entries, and reads BSTRs and the thread's
 * error info into std::wstring.
 */
#include "ComTestSupport.h"

#include <gtest/gtest.h>

namespace QJ_Language::com::test {

ITypeLib* load_TypeLibrary() {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p(path, n);
    // Keeps the folder with its trailing separator: C:\t\tests.exe becomes C:\t\QJ_Language.tlb;
    // with no separator, npos + 1 wraps to 0 and only the file name remains.
    p = p.substr(0, p.find_last_of(L"\\/") + 1) + L"QJ_Language.tlb";
    ITypeLib* lib = nullptr;
    const HRESULT hr = LoadTypeLibEx(p.c_str(), REGKIND_NONE, &lib);
    EXPECT_EQ(hr, S_OK) << "QJ_Language.tlb beside the test program";
    return SUCCEEDED(hr) ? lib : nullptr;
}

IUnknown* create_Unknown(REFCLSID clsid, REFIID iid) {
    // The static loads the DLL once per process; a failed load stays null for every later call.
    static HMODULE dll = LoadLibraryW(L"QJ_Language.dll");
    EXPECT_NE(dll, nullptr) << "QJ_Language.dll beside the test program";
    if (!dll) return nullptr;
    using GetClassObject = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);
    auto get =
        reinterpret_cast<GetClassObject>(reinterpret_cast<void*>(GetProcAddress(dll, "DllGetClassObject")));
    EXPECT_NE(get, nullptr);
    IClassFactory* factory = nullptr;
    if (!get || FAILED(get(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory)))) return nullptr;
    void* object = nullptr;
    const HRESULT hr = factory->CreateInstance(nullptr, iid, &object);
    factory->Release();
    EXPECT_EQ(hr, S_OK);
    return static_cast<IUnknown*>(object);
}

std::wstring last_ErrorDescription() {
    IErrorInfo* info = nullptr;
    if (GetErrorInfo(0, &info) != S_OK || !info) return {};
    BSTR text = nullptr;
    info->GetDescription(&text);
    info->Release();
    std::wstring out = wide(text);
    SysFreeString(text);
    return out;
}

std::wstring wide(BSTR text) {
    // SysStringLen keeps embedded NULs; a null BSTR gives length 0 and so an empty string.
    return std::wstring(text ? text : L"", SysStringLen(text));
}

}  // namespace QJ_Language::com::test
