#pragma once
// The small helpers the native add-in windows share: the system's dialog
// font at a window's resolution, sizes given at 96 dots per inch scaled to
// it, window classes of this DLL, and text between UTF-8 and the controls.
#include <windows.h>

#include <string>
#include <string_view>

namespace QJ_Language_AddIn::win32 {

// The module (this DLL or the test program) the windows' classes belong to.
HINSTANCE instance();
// Registers a window class of this module once; its name.
const wchar_t* window_Class(const wchar_t* name, WNDPROC procedure, HBRUSH background = nullptr);

// The window's resolution (96 when unknown).
UINT dpi_Of(HWND window);
// `pixels` at 96 dpi, at `dpi`.
inline int scaled(int pixels, UINT dpi) {
    return MulDiv(pixels, static_cast<int>(dpi), 96);
}
// The system's message (dialog) font at `dpi`, bold or not; the caller deletes it.
HFONT dialog_Font(UINT dpi, bool bold = false);
// Sets `font` on the window and all its children.
void set_Font(HWND window, HFONT font);

void set_Text(HWND window, std::string_view utf8);
std::string text_Of(HWND window);

// A child control of the common or predefined classes.
HWND child(HWND parent, const wchar_t* cls, std::wstring_view text, DWORD style, int id, DWORD ex_style = 0);
// A tooltip for `control` in the window's tooltip control `tips`.
void add_Tip(HWND tips, HWND control, std::string_view text);

}  // namespace QJ_Language_AddIn::win32

namespace QJ_Language_AddIn::win32 {

// The module's manifest (resource 2: common controls 6, visual styles) as
// the activation context of the windows made while a Styled lives, since a
// DLL inside another program does not get its own manifest's controls
// otherwise. Also turns on per-monitor resolution for the windows made
// meanwhile, where the system offers it.
class Styled {
public:
    Styled();
    ~Styled();
    Styled(const Styled&) = delete;
    Styled& operator=(const Styled&) = delete;

private:
    ULONG_PTR cookie_ = 0;
    bool active_ = false;
    void* previous_dpi_ = nullptr;
};

// A text box that selects its whole text when it takes the focus.
void select_AllOnFocus(HWND box);

}  // namespace QJ_Language_AddIn::win32
