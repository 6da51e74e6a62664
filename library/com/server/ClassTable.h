#pragma once
// The server's classes, one row each: what DllGetClassObject looks a CLSID up
// in and what registration writes. A new class is one row in ClassTable.cpp
// and one file with its creator.

#include <windows.h>

#include <span>

#include "ClassEntry.h"

namespace QJ_Language::com {

std::span<const ClassEntry> server_Classes();
const ClassEntry* find_Class(REFCLSID clsid);

// Creators, one per class file.
HRESULT create_Main(REFIID iid, void** out);
HRESULT create_Admin(REFIID iid, void** out);
HRESULT create_Ini(REFIID iid, void** out);
HRESULT create_Types(REFIID iid, void** out);

}  // namespace QJ_Language::com
