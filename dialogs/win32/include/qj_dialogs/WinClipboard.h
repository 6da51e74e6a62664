#pragma once
// The clipboard as plain text (Unicode text format), for the native Windows
// programs. Both raise QJ_Language::Error when the clipboard cannot be had
// (another program holds it open).
#include <windows.h>

#include <string>
#include <string_view>

namespace qj_dialogs {

void clipboard_Clear(HWND owner);
// Empties the clipboard and puts `text` on it.
void clipboard_SetText(HWND owner, std::string_view text);
// The clipboard's text; empty when it holds none.
std::string clipboard_Text(HWND owner);

}  // namespace qj_dialogs
