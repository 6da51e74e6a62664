// The one place the type library's identifiers (LIBID_, CLSID_, IID_) are
// defined; every other file only declares them through the header.
#include <initguid.h>

#include "QJ_Language_h.h"
