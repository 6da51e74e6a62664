#include <mlang.h>
#include <windows.h>

#include <climits>
#include <string>

#include "DetectorCalls.h"

namespace qj::detection {

namespace {
// MLang's identities, spelled out: not every import library carries them.
const IID kIMultiLanguage2 = {0xDCCFC164, 0x2B38, 0x11D2, {0xB7, 0xEC, 0x00, 0xC0, 0x4F, 0x8F, 0x5D, 0x9A}};
const CLSID kCMultiLanguage = {0x275C23E2, 0x3747, 0x11D0, {0x9F, 0xEA, 0x00, 0xAA, 0x00, 0x3F, 0x86, 0x46}};
}  // namespace

// MLang answers a Windows code page number; it is given back as "CP<n>" and
// mapped like the names of other detectors.
std::string detector_Answer(std::string_view bytes) {
    const bool started = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    std::string out;
    IMultiLanguage2* ml = nullptr;
    if (SUCCEEDED(CoCreateInstance(kCMultiLanguage, nullptr, CLSCTX_INPROC_SERVER, kIMultiLanguage2,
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
