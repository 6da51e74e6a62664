#pragma once
// A failure on its way to a COM caller: the HRESULT and the description the
// caller's error object will carry.
#include <windows.h>

#include <string>

namespace QJ_Language::com {

struct ComError {
    HRESULT hr;
    std::string description;
};

}  // namespace QJ_Language::com
