#include "win32/Win32Ui.h"

#include <commctrl.h>

#include <qj/WideText.h>

#include <map>
#include <string>

namespace QJ_Language_AddIn::win32 {

namespace {
// GetDpiForWindow and SystemParametersInfoForDpi arrived with Windows 10;
// looked up so the DLL loads on earlier systems too.
template <typename F>
F user32_Function(const char* name) {
    return reinterpret_cast<F>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}
}  // namespace

HINSTANCE instance() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&instance), &module);
    return module;
}

const wchar_t* window_Class(const wchar_t* name, WNDPROC procedure, HBRUSH background) {
    static std::map<std::wstring, bool> registered;
    if (!registered[name]) {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof(wc);
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = procedure;
        wc.hInstance = instance();
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = background ? background : GetSysColorBrush(COLOR_BTNFACE);
        wc.lpszClassName = name;
        RegisterClassExW(&wc);
        registered[name] = true;
    }
    return name;
}

UINT dpi_Of(HWND window) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto get = user32_Function<GetDpiForWindowFn>("GetDpiForWindow");
    if (get && window) {
        const UINT dpi = get(window);
        if (dpi) return dpi;
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

HFONT dialog_Font(UINT dpi, bool bold) {
    using SpiForDpiFn = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
    static const auto spi = user32_Function<SpiForDpiFn>("SystemParametersInfoForDpi");
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    bool found = spi && spi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi);
    if (!found) {
        found = SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
        // At the system's resolution: bring it to the window's.
        if (found)
            metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi),
                                                    static_cast<int>(dpi_Of(nullptr)));
    }
    LOGFONTW font = found ? metrics.lfMessageFont : LOGFONTW{};
    if (!found) {
        font.lfHeight = -MulDiv(9, static_cast<int>(dpi), 72);
        wcscpy(font.lfFaceName, L"Segoe UI");
    }
    if (bold) font.lfWeight = FW_BOLD;
    return CreateFontIndirectW(&font);
}

namespace {
BOOL CALLBACK set_ChildFont(HWND child, LPARAM font) {
    SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
    return TRUE;
}
}  // namespace

void set_Font(HWND window, HFONT font) {
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    EnumChildWindows(window, set_ChildFont, reinterpret_cast<LPARAM>(font));
}

void set_Text(HWND window, std::string_view utf8) {
    SetWindowTextW(window, qj::wide_Of(utf8).c_str());
}

std::string text_Of(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return qj::utf8_Of(text);
}

HWND child(HWND parent, const wchar_t* cls, std::wstring_view text, DWORD style, int id, DWORD ex_style) {
    const std::wstring caption(text);
    return CreateWindowExW(ex_style, cls, caption.c_str(), style | WS_CHILD, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance(), nullptr);
}

void add_Tip(HWND tips, HWND control, std::string_view text) {
    std::wstring wide = qj::wide_Of(text);
    TOOLINFOW info = {};
    info.cbSize = sizeof(info);
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = GetParent(control);
    info.uId = reinterpret_cast<UINT_PTR>(control);
    info.lpszText = wide.data();
    SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

}  // namespace QJ_Language_AddIn::win32

namespace QJ_Language_AddIn::win32 {

namespace {
HANDLE styles_Context() {
    static HANDLE context = [] {
        ACTCTXW request = {};
        request.cbSize = sizeof(request);
        request.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
        request.hModule = instance();
        request.lpResourceName = MAKEINTRESOURCEW(2);
        HANDLE made = CreateActCtxW(&request);
        return made == INVALID_HANDLE_VALUE ? nullptr : made;
    }();
    return context;
}

LRESULT CALLBACK select_OnFocus(HWND box, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR) {
    if (message == WM_SETFOCUS) {
        const LRESULT r = DefSubclassProc(box, message, wparam, lparam);
        SendMessageW(box, EM_SETSEL, 0, -1);
        return r;
    }
    return DefSubclassProc(box, message, wparam, lparam);
}
}  // namespace

Styled::Styled() {
    if (HANDLE context = styles_Context()) active_ = ActivateActCtx(context, &cookie_) != FALSE;
    static bool initialised = [] {
        INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_TAB_CLASSES | ICC_BAR_CLASSES |
                                                               ICC_PROGRESS_CLASS | ICC_LISTVIEW_CLASSES |
                                                               ICC_STANDARD_CLASSES};
        return InitCommonControlsEx(&controls) != FALSE;
    }();
    (void)initialised;
    using SetContextFn = void*(WINAPI*)(void*);
    static const auto set_context = user32_Function<SetContextFn>("SetThreadDpiAwarenessContext");
    // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
    if (set_context) previous_dpi_ = set_context(reinterpret_cast<void*>(static_cast<INT_PTR>(-4)));
}

Styled::~Styled() {
    using SetContextFn = void*(WINAPI*)(void*);
    static const auto set_context = user32_Function<SetContextFn>("SetThreadDpiAwarenessContext");
    if (set_context && previous_dpi_) set_context(previous_dpi_);
    if (active_) DeactivateActCtx(0, cookie_);
}

void select_AllOnFocus(HWND box) {
    SetWindowSubclass(box, select_OnFocus, 1, 0);
}

}  // namespace QJ_Language_AddIn::win32
