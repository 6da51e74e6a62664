#pragma once
// View > Form preview on Windows: the current text's whole form in the
// cell's language (FormPicture.h, the rule the Qt window draws by), drawn
// with GDI at the monitor's DPI: the form at its recorded size with its
// caption above, every recorded control at its place with its text in its
// font, those whose text does not fit edged in red, the current one marked.
// A tool window owned by the main window, hidden until asked for.
//
// Control messages (tests): kFormPreviewItems: the controls drawn;
// kFormPreviewItemRect wParam item, lParam RECT*: where it is drawn.
// WM_PRINTCLIENT paints into the DC it is given.
#include <windows.h>

#include <map>
#include <tuple>

#include "FormPicture.h"

namespace Babelbox::win {

enum : UINT {
    kFormPreviewItems = WM_APP + 40,
    kFormPreviewItemRect,
};

class FormPreviewWindow {
public:
    FormPreviewWindow() = default;
    ~FormPreviewWindow();
    FormPreviewWindow(const FormPreviewWindow&) = delete;
    FormPreviewWindow& operator=(const FormPreviewWindow&) = delete;

    void create(HWND owner);
    [[nodiscard]] HWND hwnd() const { return hwnd_; }
    [[nodiscard]] bool shown() const { return hwnd_ && IsWindowVisible(hwnd_); }
    // Shown (sized to the form drawn, by the owner's right edge) or hidden.
    void show(bool on);
    void show_Picture(FormPicture picture);

private:
    static LRESULT CALLBACK proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    void paint(HDC dc);
    [[nodiscard]] RECT extent_Of(const FormItem& item) const;
    [[nodiscard]] int scaled(double pixels96) const { return MulDiv(static_cast<int>(pixels96 + 0.5), dpi_, 96); }
    [[nodiscard]] int title_Height() const;
    HFONT font_For(const qj::review::FontSpec& font);
    void drop_Fonts();

    HWND hwnd_ = nullptr;
    int dpi_ = 96;
    HFONT ui_font_ = nullptr;
    FormPicture picture_;
    std::map<std::tuple<std::string, double, bool, bool>, HFONT> fonts_;
};

}  // namespace Babelbox::win
