/*
 * Gives uchardet's charset name for the bytes, which the shared mapping turns into a Windows code
 * page; empty when it has none.
 */
#include <uchardet/uchardet.h>

#include <memory>

#include "DetectorCalls.h"

namespace qj::detection {

std::string detector_Answer(std::string_view bytes) {
    std::unique_ptr<std::remove_pointer_t<uchardet_t>, void (*)(uchardet_t)> ud(uchardet_new(),
                                                                                uchardet_delete);
    // A detector that cannot be created or fed gives an empty answer.
    if (!ud || uchardet_handle_data(ud.get(), bytes.data(), bytes.size()) != 0) return {};
    uchardet_data_end(ud.get());
    const char* name = uchardet_get_charset(ud.get());
    return name ? name : "";
}

}  // namespace qj::detection
