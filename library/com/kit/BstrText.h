#pragma once
// The one conversion between the server's strings (BSTR, UTF-16) and the
// library's (UTF-8 std::string).
#include <windows.h>

#include <oleauto.h>

#include <string>
#include <string_view>

namespace QJ_Language::com {

// A NULL BSTR is the empty string (what VB passes for ""). Throws
// QJ_Language::Error for text that is not UTF-16 (a lone surrogate): no
// character is ever replaced by another.
std::string utf8_Of(BSTR text);
std::string utf8_Of(std::wstring_view text);

// A new BSTR for *out (the caller frees it); E_OUTOFMEMORY when none can be
// made, *out then NULL. Malformed UTF-8, which the library never hands out,
// becomes U+FFFD.
HRESULT to_Bstr(std::string_view utf8, BSTR* out);

std::wstring wide_Of(std::string_view utf8);

}  // namespace QJ_Language::com
