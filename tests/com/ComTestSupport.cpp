#include "ComTestSupport.h"

#include <gtest/gtest.h>

namespace QJ_Language::com::test {

ITypeLib* load_TypeLibrary() {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p(path, n);
    p = p.substr(0, p.find_last_of(L"\\/") + 1) + L"QJ_Language.tlb";
    ITypeLib* lib = nullptr;
    const HRESULT hr = LoadTypeLibEx(p.c_str(), REGKIND_NONE, &lib);
    EXPECT_EQ(hr, S_OK) << "QJ_Language.tlb beside the test program";
    return SUCCEEDED(hr) ? lib : nullptr;
}

std::wstring wide(BSTR text) {
    return std::wstring(text ? text : L"", SysStringLen(text));
}

}  // namespace QJ_Language::com::test
