#pragma once
// The Open command's file dialog ("Find language file", *.lan), the
// system's common dialog with wide paths of any length.
#include <windows.h>

#include <string>

namespace Babelbox::win {

// The path chosen, or "" when cancelled.
std::string choose_LanguageFile(HWND owner, const std::string& initial_dir);

}  // namespace Babelbox::win
