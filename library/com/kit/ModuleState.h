#pragma once
// What the DLL knows of itself: its handle and path, and the counts of live
// objects and server locks that decide whether COM may unload it.

#include <windows.h>

#include <string>

namespace QJ_Language::com {

HMODULE module_Handle();
void set_ModuleHandle(HMODULE module);
// The full path of the DLL holding this code, as loaded; empty when it cannot be read.
std::wstring module_Path();

void object_Created();
void object_Destroyed();
void lock_Server(bool lock);
// No live object and no lock: DllCanUnloadNow may answer S_OK.
bool unused();

}  // namespace QJ_Language::com
