/*
 * Turns a VB error number into a FACILITY_CONTROL HRESULT and publishes a failure description as
 * the calling thread's IErrorInfo, for guarded() to return.
 */
#include "ComError.h"

#include "BstrText.h"

namespace QJ_Language::com {

HRESULT hresult_Of(long number) {
    // Only the low 16 bits survive: error 13 becomes 0x800A000D.
    return MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, static_cast<unsigned>(number) & 0xFFFFu);
}

HRESULT report_Failure(HRESULT hr, const std::string& description, REFIID iid, const wchar_t* source) {
    ICreateErrorInfo* create = nullptr;
    // If no error object can be made, hr is still returned, only without a description.
    if (SUCCEEDED(CreateErrorInfo(&create))) {
        const std::wstring text = wide_Of(description);
        create->SetGUID(iid);
        create->SetSource(const_cast<LPOLESTR>(source));
        create->SetDescription(const_cast<LPOLESTR>(text.c_str()));
        IErrorInfo* info = nullptr;
        if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info)))) {
            SetErrorInfo(0, info);
            info->Release();
        }
        create->Release();
    }
    return hr;
}

}  // namespace QJ_Language::com
