#pragma once
// The DLL carries the compiler's runtime statically, its exception unwinder
// included. At load, the runtime's start-up code hands the DLL's unwind
// tables to the shared runtime DLL instead when one is already in the
// process (QJ_Language.dll brings it), and this DLL's own unwinder then knows
// none of its frames: the first exception thrown inside would end the
// process. These register the tables with the DLL's own unwinder too.
#include <windows.h>

namespace QJ_Language_AddIn {

void register_UnwindTables(HMODULE module);
void deregister_UnwindTables();

}  // namespace QJ_Language_AddIn
