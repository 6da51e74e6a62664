#pragma once
// The modal dialogs of the add-in's port: Yes/No and OK message boxes, the
// input box and the file dialog's backend. The defaults are Qt's modal
// dialogs; tests derive and answer from a script, so no test waits on a box.
#include <qj_dialogs/cmnDlg.h>

#include <string>
#include <string_view>

#include "engine/AddInPort.h"

class QWidget;

namespace QJ_Language_AddIn {

class PortDialogs {
public:
    virtual ~PortDialogs() = default;
    // A box with Yes and No; true for Yes.
    virtual bool ask_YesNo(QWidget* owner, std::string_view prompt, std::string_view title, MessageIcon icon);
    virtual void show_Message(QWidget* owner, std::string_view prompt, std::string_view title,
                              MessageIcon icon);
    // The answer, or "" when the box was cancelled.
    virtual std::string input_Box(QWidget* owner, std::string_view prompt, std::string_view title,
                                  std::string_view defaultText);
    // What cmnDlg shows; the default is QFileDialog.
    virtual qj_dialogs::FileDialogAnswer file_Dialog(const qj_dialogs::FileDialogRequest& request);
};

}  // namespace QJ_Language_AddIn
