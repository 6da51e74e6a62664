#pragma once
// The file dialog wrapper the editor and the add-in's windows share: set the
// properties, call ShowOpen or ShowSave, read back the chosen path. It keeps
// the contract of a common-dialog control (buffer sizes, the filter string
// "description|pattern|...", 1-based FilterIndex, CancelError and the two
// errors it raises) over QFileDialog, or over a backend a test installs.
#include <cstdint>
#include <functional>
#include <string>

class QWidget;
class QObject;

namespace qj_dialogs {

inline constexpr long kErrBufferTooSmall = 32756;  // "Buffer to small"
inline constexpr long kErrCancel = 32755;          // "Cancel was selected."
// The dialog's extended error code for a name too long for the buffer.
inline constexpr std::int32_t kFnerrBufferTooSmall = 12291;
// Flags understood by the Qt backend (the common-dialog values).
inline constexpr std::int32_t kOfnOverwritePrompt = 0x2;
inline constexpr std::int32_t kOfnAllowMultiSelect = 0x200;

// What the dialog is asked, after the wrapper's conversions.
struct FileDialogRequest {
    int kind = 1;  // 1 open, 2 save
    QWidget* owner = nullptr;
    std::string title, init_dir, default_ext;
    std::string file_name;  // the proposed name (may be a pattern such as *.lan)
    std::string filter;     // convert_Filter's form: NUL-separated, two NULs at the end
    std::int32_t filter_index = 0;
    std::int32_t flags = 0;
};
// What the dialog answers: the file buffer as the system dialog fills it
// (a path, or folder NUL name NUL name NUL NUL for several files).
struct FileDialogAnswer {
    bool chosen = false;
    std::string file_buffer;
    std::int32_t filter_index = 0;
    std::int32_t extended_error = 0;
};
using FileDialogBackend = std::function<FileDialogAnswer(const FileDialogRequest&)>;

// "|" becomes NUL, then NULs are added until the text ends with two.
std::string convert_Filter(const std::string& text);
// Text before the first NUL; when the buffer holds two NULs in a row, all
// before them with each single NUL read as a blank.
std::string cut_AtNull(const std::string& buffer);

class cmnDlg {
public:
    cmnDlg();

    [[nodiscard]] std::int16_t Action() const { return 0; }
    [[nodiscard]] std::int32_t APIReturn() const { return api_return_; }
    [[nodiscard]] std::int32_t ExtendedError() const { return extended_error_; }
    [[nodiscard]] QObject* Object() const { return nullptr; }

    bool CancelError = false;
    std::string DefaultExt;
    std::string DialogTitle;
    std::string FileName;
    std::string FileTitle;
    std::string Filter;
    std::int32_t FilterIndex = 0;
    std::int32_t Flags = 0;
    QWidget* hWndOwner = nullptr;
    std::int32_t HelpCommand = 0;                // kept only
    std::string HelpContext, HelpFile, HelpKey;  // kept only
    std::string InitDir;
    std::int32_t MaxFileSize = 0;  // characters; below 1 means 128

    // Throw QJ_Language::Error 32756 when the chosen name does not fit, 32755
    // when no file was chosen and CancelError is set.
    void ShowOpen() { show_Dialog(1); }
    void ShowSave() { show_Dialog(2); }

    // Tests answer instead of a real dialog; an empty backend restores Qt's.
    void set_Backend(FileDialogBackend backend);

private:
    void show_Dialog(int kind);

    std::int32_t api_return_ = 0;
    std::int32_t extended_error_ = 0;
    FileDialogBackend backend_;
};

// The Qt backend: QFileDialog with the request's title, folder, filters,
// default suffix and proposed name.
FileDialogAnswer run_QFileDialog(const FileDialogRequest& request);

}  // namespace qj_dialogs
