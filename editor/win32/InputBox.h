#pragma once
// The input box: a prompt, a text box with the default text selected, OK and
// Cancel. The answer, or "" when cancelled.
#include <windows.h>

#include <string>

namespace Babelbox::win {

std::wstring input_Box(HWND owner, const std::wstring& prompt, const std::wstring& title,
                       const std::wstring& default_text);

// Dialog control ids shared by the program's dialogs (tests find them by these).
enum : WORD { kIdPrompt = 100, kIdAnswer = 101 };

}  // namespace Babelbox::win
