#pragma once
// One class factory per DllGetClassObject call, making objects of one row of
// the class table.
#include <windows.h>

#include <unknwn.h>

#include "ClassEntry.h"

namespace QJ_Language::com {

HRESULT get_ClassFactory(const ClassEntry& entry, REFIID iid, void** out);

}  // namespace QJ_Language::com
