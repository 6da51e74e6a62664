// Starts Babelbox.exe on the four-code-page file (written first) the way
// Windows does for a double-clicked file, waits until its window shows the
// file's rows, prints the window's title, and closes it with WM_CLOSE.
//   babelbox_run_check BABELBOX.EXE FILE.lan
//   babelbox_run_check --open FILE.lan     (the program ".lan" is associated with)
//   babelbox_run_check ... FILE.lan --every-script   (with Chinese and Korean too)
// Exits 0 when the window showed the four rows and the program ended.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>

#include "../../babelbox_win/FourCodepages.h"
#include "GridWindow.h"
#include "QJ_Language/LanguageFile.h"

namespace {
struct Found {
    DWORD process;
    HWND window = nullptr;
};

BOOL CALLBACK find_Main(HWND hwnd, LPARAM lparam) {
    auto* found = reinterpret_cast<Found*>(lparam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    wchar_t cls[32] = {};
    GetClassNameW(hwnd, cls, 32);
    if (pid == found->process && std::wstring(cls) == L"BabelboxMain") {
        found->window = hwnd;
        return FALSE;
    }
    return TRUE;
}

std::string utf8(const std::wstring& w) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, out.data(), n, nullptr, nullptr);
    out.resize(out.size() - 1);
    return out;
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
    const bool every_script = argc == 4 && std::wstring(argv[3]) == L"--every-script";
    if (argc != 3 && !every_script) {
        std::fputs("usage: babelbox_run_check BABELBOX.EXE|--open FILE.lan\n", stderr);
        return 2;
    }
    const std::string file = utf8(argv[2]);
    const auto written = QJ_Language::write_LanguageFile(
        file, every_script ? babelbox_win_test::every_Script(file) : babelbox_win_test::four_Codepages(file));
    if (!written) {
        std::fprintf(stderr, "the file could not be written: %s\n", written.error().describe().c_str());
        return 1;
    }
    PROCESS_INFORMATION pi{};
    if (std::wstring(argv[1]) == L"--open") {
        // As Explorer opens a double-clicked file: by its type's open verb.
        SHELLEXECUTEINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
        info.lpVerb = L"open";
        info.lpFile = argv[2];
        info.nShow = SW_SHOWNORMAL;
        if (!ShellExecuteExW(&info) || !info.hProcess) {
            std::fprintf(stderr, "no program opened the file (error %lu)\n", GetLastError());
            return 1;
        }
        pi.hProcess = info.hProcess;
        pi.dwProcessId = GetProcessId(info.hProcess);
    } else {
        std::wstring command = L"\"" + std::wstring(argv[1]) + L"\" \"" + argv[2] + L"\"";
        STARTUPINFOW si{};
        si.cb = sizeof(si);
        if (!CreateProcessW(argv[1], command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
            std::fprintf(stderr, "Babelbox.exe did not start (error %lu)\n", GetLastError());
            return 1;
        }
        CloseHandle(pi.hThread);
    }
    WaitForInputIdle(pi.hProcess, 60000);
    // The window, and in it the grid with the file's rows; a minute at most
    // (a guard against a program that never comes up, not a measurement).
    Found found{pi.dwProcessId};
    LRESULT rows = 0;
    for (int i = 0; i < 600 && rows != 4; ++i) {
        if (WaitForSingleObject(pi.hProcess, 100) == WAIT_OBJECT_0) break;
        found.window = nullptr;
        EnumWindows(find_Main, reinterpret_cast<LPARAM>(&found));
        if (!found.window) continue;
        HWND grid = FindWindowExW(found.window, nullptr, L"BabelboxGrid", nullptr);
        if (grid) rows = SendMessageW(grid, Babelbox::win::kGridShownRows, 0, 0);
    }
    wchar_t title[512] = {};
    if (found.window) GetWindowTextW(found.window, title, 512);
    if (found.window) PostMessageW(found.window, WM_CLOSE, 0, 0);
    const bool ended = WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0;
    if (!ended) TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hProcess);
    std::printf("window \"%s\" showed %ld rows%s\n", utf8(title).c_str(), static_cast<long>(rows),
                ended ? ", closed" : ", did not close");
    return rows == 4 && ended ? 0 : 1;
}
