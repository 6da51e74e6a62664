#pragma once
// The file dialog wrapper of the native Windows programs: the common-dialog
// contract (FileDialogContract.h) over the system's open and save dialogs
// (GetOpenFileNameW, GetSaveFileNameW), or over a backend a test installs.
#include <windows.h>

#include "qj_dialogs/FileDialogContract.h"

namespace qj_dialogs::win {

using FileDialogRequest = BasicFileDialogRequest<HWND>;

// The system's dialog for the request; the buffers hold request.buffer_size
// characters, so a longer name comes back as the dialog's "buffer too small".
FileDialogAnswer run_CommonDialog(const FileDialogRequest& request);

class cmnDlg : public basic_cmnDlg<HWND> {
public:
    cmnDlg() : basic_cmnDlg(run_CommonDialog) {}
    [[nodiscard]] void* Object() const { return nullptr; }
};

}  // namespace qj_dialogs::win
