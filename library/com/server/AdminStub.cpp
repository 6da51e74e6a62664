// Placeholder creator of the Admin class until its object is written: the
// class is registered, and creating it answers "not implemented".
// (Replaced by the file with the Admin object; delete this one then.)
#include "ClassTable.h"

namespace QJ_Language::com {

HRESULT create_Admin(REFIID, void** out) {
    if (out) *out = nullptr;
    return E_NOTIMPL;
}

}  // namespace QJ_Language::com
