// Drives a running Babelbox.exe from outside, one step per call, for the
// screenshots (scripts/babelbox-screenshots.sh):
//   babelbox_drive wait                  until the window shows rows
//   babelbox_drive current ROW COL       makes a cell current (and shown)
//   babelbox_drive dialog ROW COL        the translation dialog on a cell
//   babelbox_drive menu LETTER           opens a menu of the menu bar (f, e, l, v)
//   babelbox_drive escape                closes a menu
//   babelbox_drive codepage ROW COL      the code-page dialog of a column
//   babelbox_drive form ROW COL          View > Form preview on a cell
//   babelbox_drive refuse ROW COL TEXT   types TEXT into a cell, then saves
//   babelbox_drive close TITLE           cancels the dialog titled TITLE
//   babelbox_drive quit                  closes the window without saving
// Exits 0 when the step's window came up.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ControlIds.h"
#include "GridWindow.h"

namespace {
using namespace Babelbox::win;

HWND main_Window() {
    return FindWindowW(L"BabelboxMain", nullptr);
}
HWND grid_Of(HWND main) {
    return FindWindowExW(main, nullptr, L"BabelboxGrid", nullptr);
}
// Waits for a top-level window of the dialog class titled `title` (a
// guard of a minute, not a measurement).
bool wait_For(const wchar_t* title) {
    for (int i = 0; i < 600; ++i) {
        HWND w = FindWindowW(L"#32770", title);
        if (w && IsWindowVisible(w)) return true;
        Sleep(100);
    }
    return false;
}
BOOL CALLBACK redraw_One(HWND hwnd, LPARAM) {
    if (IsWindowVisible(hwnd))
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return TRUE;
}
void settle() {
    Sleep(1200);  // the other process paints what it just opened (a loaded machine is slow)
    // Windows shown since are painted once more, so that their pixels reach the screen.
    EnumWindows(redraw_One, 0);
    Sleep(1200);
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    const std::wstring step = argv[1];
    HWND main = nullptr;
    for (int i = 0; i < 600 && !main; ++i) {
        main = main_Window();
        if (!main) Sleep(100);
    }
    if (!main) return 1;
    HWND grid = grid_Of(main);
    auto number = [&](int i) { return argc > i ? _wtoi(argv[i]) : 0; };
    if (step == L"wait") {
        for (int i = 0; i < 1200; ++i) {
            grid = grid_Of(main);  // made with the window, perhaps after it was found
            if (grid && SendMessageW(grid, kGridShownRows, 0, 0) > 0) {
                settle();
                return 0;
            }
            Sleep(100);
        }
        return 1;
    }
    if (step == L"dialog") {
        SendMessageW(grid, kGridSetCurrent, number(2), number(3));
        PostMessageW(grid, WM_KEYDOWN, VK_RETURN, 0);
        const bool up = wait_For(L"Translation window");
        settle();
        return up ? 0 : 1;
    }
    if (step == L"current") {  // the grid scrolls to show the cell
        SendMessageW(grid, kGridSetCurrent, number(2), number(3));
        settle();
        return 0;
    }
    if (step == L"menu") {
        SetForegroundWindow(main);
        PostMessageW(main, WM_SYSCOMMAND, SC_KEYMENU, argc > 2 ? argv[2][0] : L'f');
        settle();
        return 0;
    }
    if (step == L"escape") {
        PostMessageW(main, WM_CANCELMODE, 0, 0);
        PostMessageW(main, WM_KEYDOWN, VK_ESCAPE, 0);
        settle();
        return 0;
    }
    if (step == L"codepage") {
        SendMessageW(grid, kGridSetCurrent, number(2), number(3));
        PostMessageW(main, WM_COMMAND, MAKEWPARAM(menu_codepage, 0), 0);
        settle();
        return 0;
    }
    if (step == L"form") {
        SendMessageW(grid, kGridSetCurrent, number(2), number(3));
        PostMessageW(main, WM_COMMAND, MAKEWPARAM(menu_form_preview, 0), 0);
        settle();
        return 0;
    }
    if (step == L"refuse" && argc > 4) {
        SendMessageW(grid, kGridSetCurrent, number(2), number(3));
        SendMessageW(grid, WM_KEYDOWN, VK_F2, 0);
        HWND editor = reinterpret_cast<HWND>(SendMessageW(grid, kGridEditor, 0, 0));
        if (!editor) return 1;
        SetWindowTextW(editor, argv[4]);
        SendMessageW(editor, WM_KEYDOWN, VK_RETURN, 0);
        PostMessageW(main, WM_COMMAND, MAKEWPARAM(menu_save, 0), 0);
        const bool up = wait_For(L"Texts the code page cannot hold");
        settle();
        return up ? 0 : 1;
    }
    if (step == L"close" && argc > 2) {
        HWND w = FindWindowW(L"#32770", argv[2]);
        if (!w) return 1;
        PostMessageW(w, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
        settle();
        return 0;
    }
    if (step == L"quit") {
        // Closing asks to save an edited file: the question is answered No.
        PostMessageW(main, WM_CLOSE, 0, 0);
        for (int i = 0; i < 50; ++i) {
            Sleep(100);
            if (HWND box = FindWindowW(L"#32770", L"Babelbox")) {
                PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDNO, 0), 0);
                break;
            }
        }
        return 0;
    }
    return 2;
}
