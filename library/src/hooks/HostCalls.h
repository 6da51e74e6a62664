#pragma once
// The library's side of the host hooks (QJ_Language/Hooks.h): the calls its
// routines make, each going to the handler the host installed.
#include <string>

#include "QJ_Language/Hooks.h"

namespace QJ_Language {

// One message box through the installed handler (by default a message box
// on Windows, stderr elsewhere).
void show_HostMessage(const std::string& text, const std::string& title, MessageIcon icon);

}  // namespace QJ_Language
