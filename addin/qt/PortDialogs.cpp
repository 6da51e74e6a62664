/*
 * Default bodies of the port's two dialog hooks: Qt's file dialog, and a modal ReviewDialog whose
 * acceptance lets the run continue.
 */
#include "qt/PortDialogs.h"

#include "qt/ReviewDialog.h"

namespace QJ_Language_AddIn {

qj_dialogs::FileDialogAnswer PortDialogs::file_Dialog(const qj_dialogs::FileDialogRequest& request) {
    return qj_dialogs::run_QFileDialog(request);
}

bool PortDialogs::review_Held(ReviewList& list) {
    ReviewDialog dialog(list, owner());
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace QJ_Language_AddIn
