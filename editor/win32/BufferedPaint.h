#pragma once
// WM_PAINT drawn off screen first, then copied whole: no flicker while a
// window scrolls or its picture changes.
#include <windows.h>

#include <algorithm>

namespace Babelbox::win {

// `draw(HDC, const RECT& update)` paints the whole client area into the DC
// it is given (transparent text background); the update rectangle is the
// part the system asks for.
template <class Draw>
void paint_Buffered(HWND hwnd, Draw&& draw) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc{};
    GetClientRect(hwnd, &rc);
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, std::max(1L, rc.right), std::max(1L, rc.bottom));
    HGDIOBJ old = SelectObject(mem, bitmap);
    SetBkMode(mem, TRANSPARENT);
    draw(mem, ps.rcPaint);
    BitBlt(dc, 0, 0, rc.right, rc.bottom, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
    EndPaint(hwnd, &ps);
}

}  // namespace Babelbox::win
