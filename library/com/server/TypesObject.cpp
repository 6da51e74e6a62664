// Types: no methods; the class exists so that the record types are published
// in the type library beside a creatable class.
#include <new>

#include "ClassTable.h"
#include "DispatchObject.h"
#include "QJ_Language_h.h"

namespace QJ_Language::com {

namespace {
class TypesObject final : public DispatchObject<_Types> {
public:
    TypesObject() : DispatchObject(L"QJ_Language.Types") {}
};
}  // namespace

HRESULT create_Types(REFIID iid, void** out) {
    return hand_Out(new (std::nothrow) TypesObject, iid, out);
}

}  // namespace QJ_Language::com
