#include "BstrText.h"

#include <limits>

#include "QJ_Language/Error.h"
#include "qj/WideText.h"

namespace QJ_Language::com {

std::string utf8_Of(BSTR text) {
    return utf8_Of(std::wstring_view(text, text ? SysStringLen(text) : 0));
}

std::string utf8_Of(std::wstring_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 3))
        throw Error(kErrOverflow, "The text is too long");
    std::string out;
    if (!qj::utf8_Of_Exact(text, out))
        throw Error(kErrInvalidCall, "The text is not valid Unicode (it holds half of a surrogate pair)");
    return out;
}

std::wstring wide_Of(std::string_view utf8) {
    return qj::wide_Of(utf8);
}

HRESULT to_Bstr(std::string_view utf8, BSTR* out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (utf8.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return E_OUTOFMEMORY;
    const std::wstring wide = qj::wide_Of(utf8);
    // An empty result is still a BSTR: callers such as VBScript compare it
    // with "" and some hosts do not take NULL for a string result.
    BSTR b = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    if (!b) return E_OUTOFMEMORY;
    *out = b;
    return S_OK;
}

}  // namespace QJ_Language::com
