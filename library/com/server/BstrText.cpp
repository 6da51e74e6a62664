#include "BstrText.h"

#include <climits>

namespace QJ_Language::com {

bool utf8_From(BSTR text, std::string& out) {
    out.clear();
    const UINT length = SysStringLen(text);
    if (length == 0) return true;
    if (length > INT_MAX / 3) return false;
    const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, static_cast<int>(length),
                                         nullptr, 0, nullptr, nullptr);
    if (size <= 0) return false;
    out.resize(static_cast<std::size_t>(size));
    return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, static_cast<int>(length), out.data(),
                               size, nullptr, nullptr) == size;
}

BSTR bstr_From(const std::string& text) {
    if (text.empty()) return SysAllocStringLen(L"", 0);
    if (text.size() > INT_MAX) return nullptr;
    const int n = static_cast<int>(text.size());
    const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), n, nullptr, 0);
    if (size <= 0) return nullptr;
    BSTR out = SysAllocStringLen(nullptr, static_cast<UINT>(size));
    if (out && MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), n, out, size) != size) {
        SysFreeString(out);
        return nullptr;
    }
    return out;
}

}  // namespace QJ_Language::com
