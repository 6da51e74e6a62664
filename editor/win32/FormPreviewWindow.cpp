/*
 * Draws the current text's form in a hidden tool window with GDI. create registers the class once
 * and builds the window, and proc binds it to this object through GWLP_USERDATA. show_Picture
 * stores a FormPicture and repaints, and show sizes the window to that picture and places it
 * beside its owner. paint lays out the caption and each control from the form's 96-DPI coordinates
 * through scaled and extent_Of, and it caches one HFONT per font spec in fonts_. A DPI change
 * drops the cached fonts so they are rebuilt at the new size, and destruction destroys the window
 * and then deletes the fonts.
 */
#include "FormPreviewWindow.h"

#include <algorithm>

#include "BufferedPaint.h"
#include "CellTint.h"
#include "Dpi.h"
#include "Wide.h"

namespace Babelbox::win {

namespace {
constexpr wchar_t kClass[] = L"BabelboxFormPreview";
// The same margin sizes the window in show and sets the drawing origin in paint and extent_Of,
// with one more pixel there for the frame line.
constexpr int kMargin = 10;  // pixels at 96 DPI around the form

// COLORREF keeps red in its low byte, so the 0xRRGGBB bytes are split out: 0x112233 becomes
// RGB(0x11, 0x22, 0x33).
COLORREF colour_Of(std::uint32_t rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}
}  // namespace

// DestroyWindow sends WM_NCDESTROY, which unbinds the object and clears hwnd_. The cached control
// fonts and the UI font are deleted after that.
FormPreviewWindow::~FormPreviewWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
    drop_Fonts();
}

// Deletes every cached control font and the UI font and empties the cache, so font_For and paint
// build them again at the current dpi_. Used on a DPI change and on destruction.
void FormPreviewWindow::drop_Fonts() {
    for (auto& [key, font] : fonts_) DeleteObject(font);
    fonts_.clear();
    if (ui_font_) DeleteObject(ui_font_);
    ui_font_ = nullptr;
}

// The static initializer registers the class only once per process. The window is made without
// WS_VISIBLE, so it stays hidden until show(true).
void FormPreviewWindow::create(HWND owner) {
    static const ATOM registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &FormPreviewWindow::proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = kClass;
        return RegisterClassExW(&wc);
    }();
    (void)registered;
    // The handle is not stored here: proc sets hwnd_ on WM_NCCREATE. If creation fails, hwnd_
    // stays null and show and show_Picture do nothing to a window.
    CreateWindowExW(WS_EX_TOOLWINDOW, kClass, L"Form preview", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 420,
                    320, owner, nullptr, GetModuleHandleW(nullptr), this);
}

void FormPreviewWindow::show(bool on) {
    if (!hwnd_) return;
    if (on) {
        // As large as the form with its margins, up to most of a screen;
        // at the owner's right edge, so that the grid's keys stay in sight.
        const int margin = MulDiv(kMargin, dpi_, 96) * 2 + 2;
        // Takes the form's width, and its height plus the caption, capping each at 1000 by 750
        // pixels at 96 DPI (scaled), then adds the margins. An empty picture gets a fixed 360 by
        // 120 box instead, which holds the message.
        RECT want{0, 0, std::min(scaled(picture_.width), MulDiv(1000, dpi_, 96)) + margin,
                  std::min(scaled(picture_.height) + title_Height(), MulDiv(750, dpi_, 96)) + margin};
        if (picture_.empty()) want = {0, 0, MulDiv(360, dpi_, 96), MulDiv(120, dpi_, 96)};
        // Turns the wanted client size into the outer window size for this window's own style and
        // extended style.
        AdjustWindowRectEx(&want, GetWindowLongW(hwnd_, GWL_STYLE), FALSE, GetWindowLongW(hwnd_, GWL_EXSTYLE));
        const int w = want.right - want.left, h = want.bottom - want.top;
        RECT owner{};
        GetWindowRect(GetWindow(hwnd_, GW_OWNER), &owner);
        // The right edge sits 24 scaled pixels inside the owner's right edge, but the window never
        // starts left of the owner's left edge. The top sits 80 scaled pixels below the owner's
        // top.
        SetWindowPos(hwnd_, nullptr, std::max(owner.left, owner.right - w - MulDiv(24, dpi_, 96)),
                     owner.top + MulDiv(80, dpi_, 96), w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // SW_SHOWNOACTIVATE leaves the keyboard focus in the main window while the preview appears or
    // hides.
    ShowWindow(hwnd_, on ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void FormPreviewWindow::show_Picture(FormPicture picture) {
    // The picture is kept even before the window exists, so a later create and show draw it.
    picture_ = std::move(picture);
    if (!hwnd_) return;
    const std::wstring title = picture_.empty() ? std::wstring(L"Form preview")
                                                : L"Form preview - " + wide(picture_.form);
    SetWindowTextW(hwnd_, title.c_str());
    // Erasing is skipped by WM_ERASEBKGND, and paint fills the whole client area itself.
    InvalidateRect(hwnd_, nullptr, TRUE);
}

int FormPreviewWindow::title_Height() const {
    return MulDiv(22, dpi_, 96);
}

// Maps a control's 96-DPI place to client pixels below the caption. At 120 DPI, left = 13 + 1 = 14
// and top = 14 + 28 = 42, so a control at x 20 starts at 14 + 25 = 39. Both edges are scaled from
// form coordinates, so neighbouring controls still meet after rounding.
RECT FormPreviewWindow::extent_Of(const FormItem& item) const {
    const int left = MulDiv(kMargin, dpi_, 96) + 1, top = left + title_Height();
    return {left + scaled(item.place.x), top + scaled(item.place.y), left + scaled(item.place.x + item.place.width),
            top + scaled(item.place.y + item.place.height)};
}

// Keeps one HFONT per name, size, bold and italic. The first request builds it from the em height
// in 96-DPI pixels scaled to dpi_, and the height is negative so it sets the character height. A
// failed CreateFontIndirectW caches null, and paint then uses the UI font.
HFONT FormPreviewWindow::font_For(const qj::review::FontSpec& wanted) {
    auto [it, made] = fonts_.try_emplace({wanted.name, wanted.size, wanted.bold, wanted.italic}, nullptr);
    if (made) {
        LOGFONTW lf{};
        lf.lfHeight = -MulDiv(qj::review::em_Pixels(wanted.size), dpi_, 96);
        lf.lfWeight = wanted.bold ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = wanted.italic ? TRUE : FALSE;
        lf.lfCharSet = DEFAULT_CHARSET;
        // lstrcpynW cuts a longer face name to fit LF_FACESIZE, keeping the terminator.
        lstrcpynW(lf.lfFaceName, wide(wanted.name).c_str(), LF_FACESIZE);
        it->second = CreateFontIndirectW(&lf);
    }
    return it->second;
}

// WM_NCCREATE carries the create parameters, so the object is bound there with hwnd_ and dpi_ set.
// Messages that arrive while no object is bound go to DefWindowProcW.
LRESULT CALLBACK FormPreviewWindow::proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<FormPreviewWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        self->hwnd_ = hwnd;
        self->dpi_ = dpi_Of(hwnd);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<FormPreviewWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, message, wparam, lparam);
    return self->handle(message, wparam, lparam);
}

LRESULT FormPreviewWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_CLOSE:  // closing hides it: the View menu shows it again
            ShowWindow(hwnd_, SW_HIDE);
            return 0;
        // Unbinding on the last message keeps proc from reaching this object later. A null hwnd_
        // also makes shown() false and lets the destructor skip DestroyWindow.
        case WM_NCDESTROY:
            SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
            hwnd_ = nullptr;
            return DefWindowProcW(hwnd_, message, wparam, lparam);
        // The new DPI comes in wparam's high word, and lparam points to the rectangle the system
        // suggests. The fonts are dropped so the next paint makes them at the new size.
        case WM_DPICHANGED: {
            dpi_ = HIWORD(wparam);
            drop_Fonts();
            const RECT* r = reinterpret_cast<const RECT*>(lparam);
            SetWindowPos(hwnd_, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            InvalidateRect(hwnd_, nullptr, TRUE);
            return 0;
        }
        // paint covers the whole client area itself, so erasing first would only flash the
        // background.
        case WM_ERASEBKGND:
            return 1;
        // Paints straight into the DC it is given, so a caller can capture the window's picture.
        case WM_PRINTCLIENT:
            paint(reinterpret_cast<HDC>(wparam));
            return 0;
        case WM_PAINT:
            paint_Buffered(hwnd_, [this](HDC dc, const RECT&) { paint(dc); });
            return 0;
        // Gives the number of controls in the picture. The next message gives item wparam's client
        // rectangle, or FALSE when the index is out of range or no RECT is given.
        case kFormPreviewItems:
            return static_cast<LRESULT>(picture_.items.size());
        case kFormPreviewItemRect: {
            auto* out = reinterpret_cast<RECT*>(lparam);
            if (!out || wparam >= picture_.items.size()) return FALSE;
            *out = extent_Of(picture_.items[wparam]);
            return TRUE;
        }
        default:
            break;
    }
    return DefWindowProcW(hwnd_, message, wparam, lparam);
}

// Fills the client with the window colour. It then draws either the message for an empty picture,
// or the form: its frame, caption bar and face, every control in two passes, and focus marks on
// the current ones. It restores the first font before returning.
void FormPreviewWindow::paint(HDC dc) {
    RECT rc{};
    GetClientRect(hwnd_, &rc);
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    // ExtTextOutW with ETO_OPAQUE and no text only fills rc with the background colour set just
    // above.
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
    SetBkMode(dc, TRANSPARENT);
    // The UI font is made at the current dpi_ on first use and kept until drop_Fonts.
    if (!ui_font_) ui_font_ = message_Font(dpi_);
    HGDIOBJ old_font = SelectObject(dc, ui_font_);
    if (picture_.empty()) {
        RECT t = rc;
        InflateRect(&t, -MulDiv(kMargin, dpi_, 96), -MulDiv(kMargin, dpi_, 96));
        DrawTextW(dc, L"No control of this text's form is recorded.", -1, &t, DT_WORDBREAK | DT_NOPREFIX);
        SelectObject(dc, old_font);
        return;
    }
    // Uses the same origin as extent_Of, so the form face and its controls line up. The caption
    // band of title_Height sits above the form, and the frame runs one pixel outside both.
    const int left = MulDiv(kMargin, dpi_, 96) + 1, top = left + title_Height();
    const RECT form{left, top, left + scaled(picture_.width), top + scaled(picture_.height)};
    RECT title{form.left, form.top - title_Height(), form.right, form.top};
    RECT whole{title.left - 1, title.top - 1, form.right + 1, form.bottom + 1};
    FrameRect(dc, &whole, GetSysColorBrush(COLOR_WINDOWFRAME));
    FillRect(dc, &title, GetSysColorBrush(COLOR_ACTIVECAPTION));
    SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
    RECT caption = title;
    InflateRect(&caption, -MulDiv(6, dpi_, 96), 0);
    const std::wstring title_text = wide(picture_.title);
    DrawTextW(dc, title_text.c_str(), -1, &caption, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    FillRect(dc, &form, GetSysColorBrush(COLOR_BTNFACE));

    // Controls are cut at the form's edge, as the form cuts them; those whose
    // text does not fit last, so that what runs past their edge reads.
    HRGN clip = CreateRectRgnIndirect(&form);
    // The DC takes a copy of the region, so the handle is still deleted once painting is done.
    SelectClipRgn(dc, clip);
    // item.fit.flagged() picks the pass, so each control is drawn exactly once, and the flagged
    // ones are drawn over the rest.
    for (const bool flagged : {false, true})
        for (const FormItem& item : picture_.items) {
            if (item.fit.flagged() != flagged) continue;
            const RECT r = extent_Of(item);
            // A font that could not be made falls back to the UI font. The metrics of whichever
            // font is selected are passed to face_Of.
            HFONT font = font_For(item.place.room->font);
            SelectObject(dc, font ? font : ui_font_);
            TEXTMETRICW tm{};
            GetTextMetricsW(dc, &tm);
            // The face in the forms' 96-DPI pixels, then scaled like the rest.
            const qj::review::PlacedControl& at = item.place;
            // The text height is turned back into 96-DPI pixels, so face_Of works in the form's
            // units. For example, a 20-pixel font at 120 DPI counts as 16.
            const ControlFace face = face_Of(*at.room, item.property, at.x, at.y, at.width, at.height,
                                             tm.tmHeight * 96.0 / dpi_);
            // in is where face_Of puts the text. Its edges are scaled from form coordinates, like
            // extent_Of.
            RECT in{left + scaled(face.x), top + scaled(face.y), left + scaled(face.x + face.width),
                          top + scaled(face.y + face.height)};
            const std::wstring text = wide(item.text);
            // A copy, because the drawing calls below take a writable rectangle.
            RECT box = r;
            switch (face.kind) {
                case ControlKind::Button:
                    DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONPUSH);
                    break;
                case ControlKind::CheckBox:
                case ControlKind::OptionButton: {
                    // The check or option mark is 13 pixels at 96 DPI, at the control's left,
                    // centred vertically. A control from y 40 to 60 has mid 50, so at 96 DPI its
                    // mark spans 44 to 57.
                    const int s = MulDiv(13, dpi_, 96), mid = (r.top + r.bottom) / 2;
                    RECT mark{r.left, mid - s / 2, r.left + s, mid - s / 2 + s};
                    DrawFrameControl(dc, &mark, DFC_BUTTON,
                                     face.kind == ControlKind::CheckBox ? DFCS_BUTTONCHECK : DFCS_BUTTONRADIO);
                    break;
                }
                case ControlKind::Frame: {
                    // The etched edge starts half a text line down, so the frame's caption lies
                    // across its top line. Under the caption, a strip of face colour clears the
                    // line; it is as wide as the text, at most the width of in, plus 2 pixels on
                    // each side.
                    RECT edge{r.left, r.top + tm.tmHeight / 2, r.right, r.bottom};
                    DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT);
                    if (!text.empty()) {
                        SIZE size{};
                        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
                        RECT gap{in.left - 2, in.top, in.left + std::min<LONG>(size.cx, in.right - in.left) + 2,
                                 in.top + tm.tmHeight};
                        FillRect(dc, &gap, GetSysColorBrush(COLOR_BTNFACE));
                    }
                    break;
                }
                case ControlKind::Label:
                    break;
                case ControlKind::PictureBox:
                    DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT);
                    break;
                case ControlKind::Box:
                    FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOW));
                    DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT);
                    break;
            }
            // DT_NOCLIP lets text run past its control, and only the form's clip cuts it. An &
            // marks a mnemonic only when face.mnemonic is set. Wrapping text centres only across,
            // because DT_VCENTER needs DT_SINGLELINE.
            if (!text.empty()) {
                SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
                UINT format = DT_NOCLIP | (face.mnemonic ? 0 : DT_NOPREFIX);
                format |= face.wraps ? DT_WORDBREAK : DT_SINGLELINE;
                if (face.centred) format |= face.wraps ? DT_CENTER : DT_CENTER | DT_VCENTER;
                DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &in, format);
            }
            // A red pen, 2 scaled pixels wide, with the hollow stock brush outlines the control
            // one pixel outside it. The old pen and brush are selected back before the pen is
            // deleted.
            if (flagged) {
                HPEN red = CreatePen(PS_SOLID, MulDiv(2, dpi_, 96), colour_Of(kNotFittingEdge));
                HGDIOBJ old_pen = SelectObject(dc, red);
                HGDIOBJ old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
                Rectangle(dc, r.left - 1, r.top - 1, r.right + 1, r.bottom + 1);
                SelectObject(dc, old_brush);
                SelectObject(dc, old_pen);
                DeleteObject(red);
            }
        }
    // Focus marks are drawn after both passes, 3 scaled pixels outside each current control, so no
    // control drawn later covers them.
    for (const FormItem& item : picture_.items)
        if (item.current) {
            RECT mark = extent_Of(item);
            InflateRect(&mark, MulDiv(3, dpi_, 96), MulDiv(3, dpi_, 96));
            DrawFocusRect(dc, &mark);
        }
    // The clip is cleared before the region is deleted, and the first font is restored, so the DC
    // goes back as it came.
    SelectClipRgn(dc, nullptr);
    DeleteObject(clip);
    SelectObject(dc, old_font);
}

}  // namespace Babelbox::win
