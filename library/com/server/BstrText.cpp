/*
 * Converts text between UTF-16 BSTRs and UTF-8 strings with the Win32 code-page calls, each
 * measuring the output first and then converting into a buffer of exactly that size.
 */
#include "BstrText.h"

#include <limits>

#include "QJ_Language/Error.h"

namespace QJ_Language::com {

std::string utf8_Of(BSTR text) {
    // A null BSTR becomes an empty view; SysStringLen takes the stored length, so embedded nulls
    // are kept.
    return utf8_Of(std::wstring_view(text, text ? SysStringLen(text) : 0));
}

std::string utf8_Of(std::wstring_view text) {
    if (text.empty()) return {};
    // Each UTF-16 unit yields at most 3 UTF-8 bytes, so bounding the input by INT_MAX/3 keeps the
    // output length n within int.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 3))
        throw Error(kErrOverflow, "The text is too long");
    const auto length = static_cast<int>(text.size());
    const int n =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        throw Error(kErrInvalidCall, "The text is not valid Unicode (it holds half of a surrogate pair)");
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), length, out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring wide_Of(std::string_view utf8) {
    // Empty or oversized input gives ""; without MB_ERR_INVALID_CHARS, malformed UTF-8 is replaced
    // rather than refused.
    if (utf8.empty() || utf8.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

HRESULT to_Bstr(std::string_view utf8, BSTR* out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // Checked before the int cast, which could otherwise wrap to a negative length.
    if (utf8.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return E_OUTOFMEMORY;
    const int n = utf8.empty() ? 0
                               : MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                                     nullptr, 0);
    // An empty result is still a BSTR: callers such as VBScript compare it
    // with "" and some hosts do not take NULL for a string result.
    BSTR b = SysAllocStringLen(nullptr, static_cast<UINT>(n > 0 ? n : 0));
    if (!b) return E_OUTOFMEMORY;
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), b, n);
    *out = b;
    return S_OK;
}

}  // namespace QJ_Language::com
