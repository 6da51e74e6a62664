#include "AdminObject.h"

namespace QJ_Language::com {

HRESULT AdminObject::invoke_Member(DISPID member, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* exception, UINT* arg_error) {
    (void)lcid;
    return invoke_ByTypeInfo(member, flags, params, result, exception, arg_error);
}

}  // namespace QJ_Language::com
