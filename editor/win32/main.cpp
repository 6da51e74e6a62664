// Babelbox: the translator's editor of language files, on Windows.
//   Babelbox.exe [FILE.lan]
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <filesystem>

#include "BackgroundRead.h"
#include "Dpi.h"
#include "EditorFrame.h"
#include "Wide.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
    // DPI awareness is set before any window is created.
    Babelbox::win::become_DpiAware();
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_BAR_CLASSES;
    InitCommonControlsEx(&controls);

    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::wstring program(MAX_PATH, L'\0');
    // GetModuleFileNameW returns the full buffer size when it truncates, so the buffer doubles,
    // starting from MAX_PATH, until the path fits.
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
        if (n < program.size()) {
            program.resize(n);
            break;
        }
        program.resize(program.size() * 2);
    }
    std::string file;
    if (argc > 1) {
        std::error_code ec;
        // The error_code overload does not throw; on error it yields an empty path, which leaves
        // `file` empty so no file is opened.
        file = Babelbox::win::utf8(std::filesystem::absolute(argv[1], ec).wstring());
    }
    // Frees argv only after argv[1] has been copied into `file`.
    LocalFree(argv);
    // A file named on the command line (or opened by a double-click) is read
    // while the window is being built.
    auto early = file.empty() ? nullptr : std::make_unique<Babelbox::BackgroundRead>(file);

    Babelbox::win::EditorFrame::Options options;
    options.ends_Program = true;
    options.program_dir = Babelbox::win::utf8(std::filesystem::path(program).parent_path().wstring());
    Babelbox::win::EditorFrame frame(std::move(options));
    if (!frame.create(show)) return 1;
    // Receives null when no file was named.
    frame.document().expect_Read(std::move(early));
    if (!file.empty()) frame.open_Chosen(file);
    return Babelbox::win::run_Loop(frame);
}
