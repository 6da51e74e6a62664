// The identifiers of the add-in's type library, defined once for the DLL.
#include <windows.h>

#include <initguid.h>

#include "QJ_Language_AddIn_h.h"
