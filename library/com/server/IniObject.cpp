#include "ClassTable.h"
namespace QJ_Language::com {
HRESULT create_Ini(REFIID, void** out) {
    if (out) *out = nullptr;
    return E_NOTIMPL;
}
}  // namespace QJ_Language::com
