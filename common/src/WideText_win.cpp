#include "qj/WideText.h"

#include <windows.h>

#include <limits>

namespace qj {

namespace {
// UTF-8 takes at most three bytes per UTF-16 unit.
constexpr std::size_t kMaxWide = static_cast<std::size_t>(std::numeric_limits<int>::max() / 3);

bool convert(std::wstring_view wide, DWORD flags, std::string& out) {
    if (wide.empty()) {
        out.clear();
        return true;
    }
    if (wide.size() > kMaxWide) return false;
    const auto length = static_cast<int>(wide.size());
    const int n = WideCharToMultiByte(CP_UTF8, flags, wide.data(), length, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return false;
    std::string text(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, flags, wide.data(), length, text.data(), n, nullptr, nullptr);
    out = std::move(text);
    return true;
}
}  // namespace

std::wstring wide_Of(std::string_view utf8) {
    if (utf8.empty() || utf8.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return {};
    const auto length = static_cast<int>(utf8.size());
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    if (n <= 0) return {};
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, out.data(), n);
    return out;
}

std::string utf8_Of(std::wstring_view wide) {
    std::string out;
    convert(wide, 0, out);
    return out;
}

bool utf8_Of_Exact(std::wstring_view wide, std::string& out) {
    return convert(wide, WC_ERR_INVALID_CHARS, out);
}

}  // namespace qj
