#pragma once
// The modal dialogs of the add-in's port: Qt's message and input boxes (the
// shared person port) and the file dialog's backend. Tests derive and answer
// from a script, so no test waits on a box.
#include <qj_dialogs/QtPersonPort.h>
#include <qj_dialogs/cmnDlg.h>

namespace QJ_Language_AddIn {

class ReviewList;

class PortDialogs : public qj_dialogs::QtPersonPort {
public:
    // What cmnDlg shows; the default is QFileDialog.
    virtual qj_dialogs::FileDialogAnswer file_Dialog(const qj_dialogs::FileDialogRequest& request);
    // The held literals before the rewrite (ReviewDialog, modal to the
    // owner); false when the person stops the run.
    virtual bool review_Held(ReviewList& list);
};

}  // namespace QJ_Language_AddIn
