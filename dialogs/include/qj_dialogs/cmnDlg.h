#pragma once
// The file dialog wrapper the editor and the add-in's Qt windows share: the
// common-dialog contract (FileDialogContract.h) over QFileDialog, or over a
// backend a test installs.
#include <cstdint>
#include <functional>
#include <string>

#include "qj_dialogs/FileDialogContract.h"

class QWidget;
class QObject;

namespace qj_dialogs {

using FileDialogRequest = BasicFileDialogRequest<QWidget*>;
using FileDialogBackend = std::function<FileDialogAnswer(const FileDialogRequest&)>;

// The Qt backend: QFileDialog with the request's title, folder, filters,
// default suffix and proposed name.
FileDialogAnswer run_QFileDialog(const FileDialogRequest& request);

class cmnDlg : public basic_cmnDlg<QWidget*> {
public:
    cmnDlg() : basic_cmnDlg(run_QFileDialog) {}
    [[nodiscard]] QObject* Object() const { return nullptr; }
};

}  // namespace qj_dialogs
