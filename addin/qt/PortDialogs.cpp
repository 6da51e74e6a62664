#include "qt/PortDialogs.h"

namespace QJ_Language_AddIn {

qj_dialogs::FileDialogAnswer PortDialogs::file_Dialog(const qj_dialogs::FileDialogRequest& request) {
    return qj_dialogs::run_QFileDialog(request);
}

}  // namespace QJ_Language_AddIn
