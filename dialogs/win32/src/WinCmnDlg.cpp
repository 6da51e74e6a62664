#include "qj_dialogs/WinCmnDlg.h"

#include <commdlg.h>

#include <algorithm>
#include <string>

#include "qj/WideText.h"

namespace qj_dialogs::win {

FileDialogAnswer run_CommonDialog(const FileDialogRequest& request) {
    // The buffers as the contract sizes them: the proposed name, then NULs.
    const std::size_t size = request.buffer_size < 2 ? 2 : request.buffer_size;
    std::wstring file(size, L'\0');
    const std::wstring proposed = qj::wide_Of(request.file_name);
    proposed.copy(file.data(), std::min(proposed.size(), size - 1));
    std::wstring title_buffer(size, L'\0');
    // The filter keeps its NULs: wide_Of converts every byte, NUL included.
    const std::wstring filter = qj::wide_Of(request.filter);
    const std::wstring init_dir = qj::wide_Of(request.init_dir);
    const std::wstring dialog_title = qj::wide_Of(request.title);
    const std::wstring default_ext = qj::wide_Of(request.default_ext);

    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = request.owner;
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = static_cast<DWORD>(request.filter_index < 0 ? 0 : request.filter_index);
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(size);
    ofn.lpstrFileTitle = title_buffer.data();
    ofn.nMaxFileTitle = static_cast<DWORD>(size);
    ofn.lpstrInitialDir = init_dir.empty() ? nullptr : init_dir.c_str();
    ofn.lpstrTitle = dialog_title.empty() ? nullptr : dialog_title.c_str();
    // The caller's flags as they are, with the Explorer look, so that a
    // multiple selection comes back NUL-separated.
    ofn.Flags = static_cast<DWORD>(request.flags) | OFN_EXPLORER;
    ofn.lpstrDefExt = default_ext.empty() ? nullptr : default_ext.c_str();

    const BOOL chosen = request.kind == 2 ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
    FileDialogAnswer answer;
    if (!chosen) {
        answer.extended_error = static_cast<std::int32_t>(CommDlgExtendedError());
        return answer;
    }
    answer.chosen = true;
    // The whole buffer up to its double NUL: one path, or folder and names.
    std::size_t end = 0;
    while (end + 1 < file.size() && !(file[end] == L'\0' && file[end + 1] == L'\0')) ++end;
    std::wstring used = file.substr(0, end);
    if (used.find(L'\0') != std::wstring::npos) used += std::wstring(2, L'\0');
    answer.file_buffer = qj::utf8_Of(used);
    answer.filter_index = static_cast<std::int32_t>(ofn.nFilterIndex);
    return answer;
}

}  // namespace qj_dialogs::win
