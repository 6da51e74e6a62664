#pragma once
// The choice box (the input box is the shared person port's).
#include <windows.h>

#include <string>
#include <vector>

namespace Babelbox::win {

// The choice box: a prompt and a drop-down list of `items` with `selected`
// chosen, OK and Cancel. The index chosen, or -1 when cancelled.
int choice_Box(HWND owner, const std::wstring& prompt, const std::wstring& title,
               const std::vector<std::wstring>& items, std::size_t selected);

// Dialog control ids shared by the program's dialogs (tests find them by these).
enum : WORD { kIdPrompt = 100, kIdAnswer = 101 };

}  // namespace Babelbox::win
