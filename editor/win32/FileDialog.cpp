/*
 * Shows the system's Open dialog, filtered to *.lan files, and returns the chosen path as UTF-8,
 * or an empty string when the user cancels or the dialog fails.
 */
#include "FileDialog.h"

#include <commdlg.h>

#include <vector>

#include "Wide.h"

namespace Babelbox::win {

std::string choose_LanguageFile(HWND owner, const std::string& initial_dir) {
    // A 32768-character buffer, with nMaxFile set to its size, lets paths longer than MAX_PATH
    // come back whole.
    std::vector<wchar_t> file(32768, L'\0');
    const std::wstring dir = wide(initial_dir);
    static const wchar_t filter[] = L"Languages Files (*.lan)\0*.lan\0All files (*.*)\0*.*\0";
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    // An empty initial directory passes null, so the system picks the starting folder.
    ofn.lpstrInitialDir = dir.empty() ? nullptr : dir.c_str();
    ofn.lpstrTitle = L"Find language file";
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
    ofn.lpstrDefExt = L"lan";
    // GetOpenFileNameW returns zero both on cancel and on error, so both give "".
    if (!GetOpenFileNameW(&ofn)) return {};
    return utf8(file.data());
}

}  // namespace Babelbox::win
