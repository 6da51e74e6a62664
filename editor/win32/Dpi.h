#pragma once
// Per-monitor DPI: the window's DPI and the system's message font at it.
// The functions came with Windows 10; where the system lacks them (older
// Windows, some Wine versions) the system DPI serves.
#include <windows.h>

namespace Babelbox::win {

// Asks for per-monitor awareness (v2, else v1, else system-wide) before
// any window exists; the manifest asks too.
void become_DpiAware();
[[nodiscard]] int dpi_Of(HWND hwnd);
// The message font of the system (the one dialogs use) at `dpi`; the caller deletes it.
[[nodiscard]] HFONT message_Font(int dpi);

}  // namespace Babelbox::win
