#pragma once
// Text between the library (UTF-8) and COM callers (BSTR, UTF-16).
#include <oleauto.h>
#include <windows.h>

#include <string>

namespace QJ_Language::com {

// The text of a BSTR (a null BSTR is ""), or false when it holds a lone
// surrogate, which has no UTF-8 form: such text is refused, never mended.
bool utf8_From(BSTR text, std::string& out);
// A new BSTR, or nullptr when out of memory or the text is no UTF-8.
BSTR bstr_From(const std::string& text);

}  // namespace QJ_Language::com
