#pragma once
// What the library shows when no host installed a message handler: on
// Windows a message box (the library runs inside programs that have no
// console, a VB6 application among them), elsewhere standard error.
#include <string>

#include "QJ_Language/Hooks.h"

namespace QJ_Language {

void show_DefaultMessage(const std::string& text, const std::string& title, MessageIcon icon);

#ifdef _WIN32
// The call that puts up the box, MessageBoxW's arguments (the owner is a
// window handle). Tests replace it to see the box without one appearing;
// nullptr puts the system's back. Returns the one replaced.
using MessageBoxCall = int (*)(void* owner, const wchar_t* text, const wchar_t* caption, unsigned style);
MessageBoxCall set_MessageBoxCall(MessageBoxCall call);
#endif

}  // namespace QJ_Language
