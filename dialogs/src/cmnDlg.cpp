/*
 * Turns a common-dialog request into a QFileDialog and returns the answer in the common dialog's
 * shape. name_Filters converts the request's NUL-separated filter string into Qt name filters, and
 * run_QFileDialog uses that same list twice: once to offer the filters and select the one asked
 * for, and again to turn the filter the person chose back into a 1-based index. When several files
 * are chosen they come back in the common dialog's layout: the folder, then each name, with a NUL
 * after every part.
 */
#include "qj_dialogs/cmnDlg.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace qj_dialogs {

namespace {
// NUL-separated description/pattern pairs as Qt name filters. A description
// without a pattern is taken as it is ("Languages Files (*.lan)" carries its
// pattern in parentheses).
QStringList name_Filters(const std::string& converted) {
    QStringList parts;
    std::size_t start = 0;
    while (start < converted.size()) {
        const std::size_t end = converted.find('\0', start);
        // An empty part means a double NUL, which ends the list.
        if (end == start) break;
        parts << QString::fromStdString(converted.substr(start, end - start));
        start = end + 1;
    }
    QStringList filters;
    // Parts are read in pairs, description then pattern. For example "Text
    // (*.txt)\0*.txt\0All\0*.*;*.bak\0\0" gives "Text (*.txt)" unchanged, because it already
    // contains its pattern, and "All (*.* *.bak)".
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        if (i + 1 >= parts.size()) {
            filters << parts[i];
            break;
        }
        QString pattern = parts[i + 1];
        // Qt separates the patterns of one filter with spaces, not semicolons.
        pattern.replace(';', ' ');
        filters << (parts[i].contains(pattern) ? parts[i] : parts[i] + " (" + pattern + ")");
    }
    return filters;
}
}  // namespace

FileDialogAnswer run_QFileDialog(const FileDialogRequest& request) {
    QFileDialog dialog(request.owner, QString::fromStdString(request.title),
                       QString::fromStdString(request.init_dir));
    // A kind of 1 opens; any other kind saves.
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
        // filter_index is 1-based, so 0 or an index past the list leaves Qt's own choice in place.
        const qsizetype i = request.filter_index - 1;
        if (i >= 0 && i < filters.size()) dialog.selectNameFilter(filters[i]);
    }
    const QString proposed = QString::fromStdString(request.file_name);
    // A name holding * or ? is a pattern rather than a file, so it is not proposed.
    if (!proposed.isEmpty() && !proposed.contains('*') && !proposed.contains('?'))
        dialog.selectFile(proposed);

    FileDialogAnswer answer;
    // On a cancel, or when nothing was chosen, the answer is returned as it was constructed.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return answer;
    const QStringList files = dialog.selectedFiles();
    answer.chosen = true;
    if (files.size() == 1) {
        answer.file_buffer = QDir::toNativeSeparators(files[0]).toStdString();
    } else {
        // With several files, the folder is taken from the first file. For C:/a/x.txt and
        // C:/a/y.txt the buffer becomes "C:\a\0x.txt\0y.txt\0".
        answer.file_buffer = QDir::toNativeSeparators(QFileInfo(files[0]).absolutePath()).toStdString();
        for (const QString& f : files) {
            answer.file_buffer.push_back('\0');
            answer.file_buffer += QFileInfo(f).fileName().toStdString();
        }
        answer.file_buffer.push_back('\0');
    }
    // This converts back to a 1-based index; a filter missing from the list keeps the request's
    // index.
    const qsizetype chosen_filter = filters.indexOf(dialog.selectedNameFilter());
    answer.filter_index =
        chosen_filter >= 0 ? static_cast<std::int32_t>(chosen_filter + 1) : request.filter_index;
    return answer;
}

}  // namespace qj_dialogs
