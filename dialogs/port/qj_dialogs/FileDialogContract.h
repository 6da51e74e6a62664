#pragma once
// The file dialog wrapper's contract, whatever toolkit shows the dialog: set
// the properties, call ShowOpen or ShowSave, read back the chosen path. It
// keeps the rules of a common-dialog control (buffer sizes in characters, the
// filter string "description|pattern|...", 1-based FilterIndex, CancelError
// and the two errors it raises); a backend (Qt's dialog, the system's common
// dialogs, a test's script) only shows the dialog. No toolkit here: the Qt
// and the Win32 wrappers are this template over their window handle.
#include <QJ_Language/Codepage.h>
#include <QJ_Language/Error.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace qj_dialogs {

inline constexpr long kErrBufferTooSmall = 32756;  // "Buffer to small"
inline constexpr long kErrCancel = 32755;          // "Cancel was selected."
// The dialog's extended error code for a name too long for the buffer.
inline constexpr std::int32_t kFnerrBufferTooSmall = 12291;
// Flags every backend understands (the common-dialog values).
inline constexpr std::int32_t kOfnOverwritePrompt = 0x2;
inline constexpr std::int32_t kOfnAllowMultiSelect = 0x200;

// "|" becomes NUL, then NULs are added until the text ends with two.
inline std::string convert_Filter(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c == '|') c = '\0';
    while (out.size() < 2 || out[out.size() - 1] != '\0' || out[out.size() - 2] != '\0') out.push_back('\0');
    return out;
}

// Text before the first NUL; when the buffer holds two NULs in a row, all
// before them with each single NUL read as a blank.
inline std::string cut_AtNull(const std::string& buffer) {
    const std::size_t pair = buffer.find(std::string("\0\0", 2));
    if (pair == std::string::npos) return buffer.substr(0, buffer.find('\0'));
    std::string out = buffer.substr(0, pair);
    for (char& c : out)
        if (c == '\0') c = ' ';
    return out;
}

// What the dialog is asked, after the wrapper's conversions.
template <typename Owner>
struct BasicFileDialogRequest {
    int kind = 1;  // 1 open, 2 save
    Owner owner{};
    std::string title, init_dir, default_ext;
    std::string file_name;  // the proposed name (may be a pattern such as *.lan)
    std::string filter;     // convert_Filter's form: NUL-separated, two NULs at the end
    std::int32_t filter_index = 0;
    std::int32_t flags = 0;
    std::size_t buffer_size = 128;  // characters of the returned name, its final NUL included
};

// What the dialog answers: the file buffer as the system dialog fills it
// (a path, or folder NUL name NUL name NUL NUL for several files).
struct FileDialogAnswer {
    bool chosen = false;
    std::string file_buffer;
    std::int32_t filter_index = 0;
    std::int32_t extended_error = 0;
};

template <typename Owner>
class basic_cmnDlg {
public:
    using Request = BasicFileDialogRequest<Owner>;
    using Backend = std::function<FileDialogAnswer(const Request&)>;

    [[nodiscard]] std::int16_t Action() const { return 0; }
    [[nodiscard]] std::int32_t APIReturn() const { return api_return_; }
    [[nodiscard]] std::int32_t ExtendedError() const { return extended_error_; }

    bool CancelError = false;
    std::string DefaultExt;
    std::string DialogTitle;
    std::string FileName;
    std::string FileTitle;
    std::string Filter;
    std::int32_t FilterIndex = 0;
    std::int32_t Flags = 0;
    Owner hWndOwner{};
    std::int32_t HelpCommand = 0;                // kept only
    std::string HelpContext, HelpFile, HelpKey;  // kept only
    std::string InitDir;
    std::int32_t MaxFileSize = 0;  // characters; below 1 means 128

    // Throw QJ_Language::Error 32756 when the chosen name does not fit, 32755
    // when no file was chosen and CancelError is set.
    void ShowOpen() { show_Dialog(1); }
    void ShowSave() { show_Dialog(2); }

    // Tests answer instead of a real dialog; an empty backend restores the toolkit's.
    void set_Backend(Backend backend) { backend_ = backend ? std::move(backend) : default_; }

protected:
    explicit basic_cmnDlg(Backend toolkit) : default_(toolkit), backend_(std::move(toolkit)) {}

private:
    void show_Dialog(int kind) {
        api_return_ = 0;
        extended_error_ = 0;
        const std::size_t size = MaxFileSize < 1 ? 128 : static_cast<std::size_t>(MaxFileSize);
        if (kind != 1 && kind != 2) return;
        // The proposed name and its terminating NUL must fit the buffer, which
        // counts characters, not the bytes of UTF-8.
        if (QJ_Language::utf8_Length(FileName) >= size) return;

        Request request;
        request.kind = kind;
        request.owner = hWndOwner;
        request.title = DialogTitle;
        request.init_dir = InitDir;
        request.default_ext = DefaultExt;
        request.file_name = FileName;
        request.filter = convert_Filter(Filter);
        request.filter_index = FilterIndex;
        request.flags = Flags;
        request.buffer_size = size;

        FileDialogAnswer answer;
        try {
            answer = backend_(request);
        } catch (const std::exception&) {
            return;  // the dialog itself failed: quietly, as a failed call
        }
        if (answer.chosen && QJ_Language::utf8_Length(answer.file_buffer) + 1 > size) {
            answer.chosen = false;
            answer.extended_error = kFnerrBufferTooSmall;
        }
        if (answer.chosen) {
            api_return_ = 1;
            FileName = cut_AtNull(answer.file_buffer);
            const std::string first = answer.file_buffer.substr(0, answer.file_buffer.find('\0'));
            // Both separators count: the buffer may hold a Windows path anywhere.
            const std::size_t slash = first.find_last_of("\\/");
            FileTitle = slash == std::string::npos ? first : first.substr(slash + 1);
            FilterIndex = answer.filter_index;
            return;
        }
        extended_error_ = answer.extended_error;
        if (extended_error_ == kFnerrBufferTooSmall)
            throw QJ_Language::Error(kErrBufferTooSmall, "Buffer to small");
        if (CancelError) throw QJ_Language::Error(kErrCancel, "Cancel was selected.");
    }

    std::int32_t api_return_ = 0;
    std::int32_t extended_error_ = 0;
    Backend default_;
    Backend backend_;
};

}  // namespace qj_dialogs
