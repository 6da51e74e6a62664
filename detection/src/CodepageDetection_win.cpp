#include <mlang.h>
#include <windows.h>

#include <climits>
#include <string>

#include "DetectorCall.h"

namespace qj::detection {

// MLang answers a Windows code page number; it is given back as "CP<n>" and
// mapped like the names of other detectors.
std::string detector_Answer(std::string_view bytes) {
    const bool started = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    std::string out;
    IMultiLanguage2* ml = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_CMultiLanguage, nullptr, CLSCTX_INPROC_SERVER, IID_IMultiLanguage2,
                                   reinterpret_cast<void**>(&ml)))) {
        DetectEncodingInfo found[4] = {};
        INT count = 4;
        INT size = static_cast<INT>(bytes.size() > INT_MAX ? INT_MAX : bytes.size());
        if (ml->DetectInputCodepage(MLDETECTCP_8BIT, 0, const_cast<CHAR*>(bytes.data()), &size, found,
                                    &count) == S_OK &&
            count > 0)
            out = "CP" + std::to_string(found[0].nCodePage);
        ml->Release();
    }
    if (started) CoUninitialize();
    return out;
}

}  // namespace qj::detection
