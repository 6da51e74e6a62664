#pragma once
// UTF-8 (the document's text) to the wide text of the W functions and back.
#include <windows.h>

#include <string>
#include <string_view>

namespace Babelbox::win {

inline std::wstring wide(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

inline std::string utf8(std::wstring_view text) {
    if (text.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr,
                        nullptr);
    return out;
}

// The whole text of a control.
inline std::wstring window_Text(HWND hwnd) {
    const int n = GetWindowTextLengthW(hwnd);
    std::wstring out(static_cast<std::size_t>(n) + 1, L'\0');
    const int got = GetWindowTextW(hwnd, out.data(), n + 1);
    out.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return out;
}

// Line breaks as an edit control shows them (CR LF) and back to the
// document's LF where the text had LF only.
inline std::wstring crlf(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r')) out += L'\r';
        out += text[i];
    }
    return out;
}

}  // namespace Babelbox::win
