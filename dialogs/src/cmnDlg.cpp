#include "qj_dialogs/cmnDlg.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>
#include <exception>

#include "QJ_Language/Codepage.h"
#include "QJ_Language/Error.h"

namespace qj_dialogs {

std::string convert_Filter(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c == '|') c = '\0';
    while (out.size() < 2 || out[out.size() - 1] != '\0' || out[out.size() - 2] != '\0') out.push_back('\0');
    return out;
}

std::string cut_AtNull(const std::string& buffer) {
    const std::size_t pair = buffer.find(std::string("\0\0", 2));
    if (pair == std::string::npos) return buffer.substr(0, buffer.find('\0'));
    std::string out = buffer.substr(0, pair);
    for (char& c : out)
        if (c == '\0') c = ' ';
    return out;
}

cmnDlg::cmnDlg() : backend_(run_QFileDialog) {}

void cmnDlg::set_Backend(FileDialogBackend backend) {
    backend_ = backend ? std::move(backend) : FileDialogBackend(run_QFileDialog);
}

void cmnDlg::show_Dialog(int kind) {
    api_return_ = 0;
    extended_error_ = 0;
    const std::size_t size = MaxFileSize < 1 ? 128 : static_cast<std::size_t>(MaxFileSize);
    if (kind != 1 && kind != 2) return;
    // The proposed name and its terminating NUL must fit the buffer, which
    // counts characters (of the code page), not the bytes of UTF-8.
    if (QJ_Language::utf8_Length(FileName) >= size) return;

    FileDialogRequest request;
    request.kind = kind;
    request.owner = hWndOwner;
    request.title = DialogTitle;
    request.init_dir = InitDir;
    request.default_ext = DefaultExt;
    request.file_name = FileName;
    request.filter = convert_Filter(Filter);
    request.filter_index = FilterIndex;
    request.flags = Flags;

    FileDialogAnswer answer;
    try {
        answer = backend_(request);
    } catch (const std::exception&) {
        return;  // the dialog itself failed: quietly, as a failed call
    }
    // The buffer holds `size` characters, the final NUL included.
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

namespace {
// NUL-separated description/pattern pairs as Qt name filters. A description
// without a pattern is taken as it is ("Languages Files (*.lan)" carries its
// pattern in parentheses).
QStringList name_Filters(const std::string& converted) {
    QStringList parts;
    std::size_t start = 0;
    while (start < converted.size()) {
        const std::size_t end = converted.find('\0', start);
        if (end == start) break;
        parts << QString::fromStdString(converted.substr(start, end - start));
        start = end + 1;
    }
    QStringList filters;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        if (i + 1 >= parts.size()) {
            filters << parts[i];
            break;
        }
        QString pattern = parts[i + 1];
        pattern.replace(';', ' ');
        filters << (parts[i].contains(pattern) ? parts[i] : parts[i] + " (" + pattern + ")");
    }
    return filters;
}
}  // namespace

FileDialogAnswer run_QFileDialog(const FileDialogRequest& request) {
    QFileDialog dialog(request.owner, QString::fromStdString(request.title),
                       QString::fromStdString(request.init_dir));
    const bool open = request.kind == 1;
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    if (open)
        dialog.setFileMode((request.flags & kOfnAllowMultiSelect) ? QFileDialog::ExistingFiles
                                                                  : QFileDialog::ExistingFile);
    else
        dialog.setOption(QFileDialog::DontConfirmOverwrite, (request.flags & kOfnOverwritePrompt) == 0);
    if (!request.default_ext.empty()) dialog.setDefaultSuffix(QString::fromStdString(request.default_ext));
    const QStringList filters = name_Filters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const qsizetype i = request.filter_index - 1;
        if (i >= 0 && i < filters.size()) dialog.selectNameFilter(filters[i]);
    }
    const QString proposed = QString::fromStdString(request.file_name);
    if (!proposed.isEmpty() && !proposed.contains('*') && !proposed.contains('?'))
        dialog.selectFile(proposed);

    FileDialogAnswer answer;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return answer;
    const QStringList files = dialog.selectedFiles();
    answer.chosen = true;
    if (files.size() == 1) {
        answer.file_buffer = QDir::toNativeSeparators(files[0]).toStdString();
    } else {
        answer.file_buffer = QDir::toNativeSeparators(QFileInfo(files[0]).absolutePath()).toStdString();
        for (const QString& f : files) {
            answer.file_buffer.push_back('\0');
            answer.file_buffer += QFileInfo(f).fileName().toStdString();
        }
        answer.file_buffer.push_back('\0');
    }
    const qsizetype chosen_filter = filters.indexOf(dialog.selectedNameFilter());
    answer.filter_index =
        chosen_filter >= 0 ? static_cast<std::int32_t>(chosen_filter + 1) : request.filter_index;
    return answer;
}

}  // namespace qj_dialogs
