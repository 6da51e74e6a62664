/*
 * Looks up newer user32 functions by name at run time, so the program still starts where they are
 * missing. Each function falls back to older calls or the screen DC's DPI. dpi_Of and message_Font
 * together let a window size its font for the monitor it is on.
 */
#include "Dpi.h"

namespace Babelbox::win {

namespace {
// GetProcAddress returns null for a missing export, and the caller's `if` then skips the call. The
// cast goes through void* to convert between function pointer types.
template <typename F>
F user32(const char* name) {
    return reinterpret_cast<F>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}
}  // namespace

void become_DpiAware() {
    using SetContext = BOOL(WINAPI*)(HANDLE);
    // The v2 context is tried first, then v1. SetProcessDPIAware is used only when the function is
    // missing or both contexts are refused.
    if (auto set = user32<SetContext>("SetProcessDpiAwarenessContext")) {
        // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2 and _PER_MONITOR_AWARE
        if (set(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4))) ||
            set(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-3))))
            return;
    }
    using SetAware = BOOL(WINAPI*)();
    if (auto set = user32<SetAware>("SetProcessDPIAware")) set();
}

int dpi_Of(HWND hwnd) {
    using GetDpi = UINT(WINAPI*)(HWND);
    // Both the function and a window are needed. A result of 0 falls through to the screen DC.
    if (auto get = user32<GetDpi>("GetDpiForWindow"); get && hwnd) {
        if (const UINT dpi = get(hwnd); dpi > 0) return static_cast<int>(dpi);
    }
    HDC dc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    // Falls back to 96 if the device reports no DPI.
    return dpi > 0 ? dpi : 96;
}

HFONT message_Font(int dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    using ForDpi = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
    if (auto get = user32<ForDpi>("SystemParametersInfoForDpi");
        get && get(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, static_cast<UINT>(dpi))) {
        return CreateFontIndirectW(&metrics.lfMessageFont);
    }
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    // The system's metrics are at the system DPI: scaled to the window's.
    HDC dc = GetDC(nullptr);
    const int system = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    // MulDiv scales and rounds. For example, an lfHeight of −12 at a system DPI of 96 becomes −18
    // at 144.
    metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, dpi, system > 0 ? system : 96);
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

}  // namespace Babelbox::win
