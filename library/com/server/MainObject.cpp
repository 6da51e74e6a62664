#include "ClassTable.h"
namespace QJ_Language::com {
HRESULT create_Main(REFIID, void** out) {
    if (out) *out = nullptr;
    return E_NOTIMPL;
}
}  // namespace QJ_Language::com
