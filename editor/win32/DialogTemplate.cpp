/*
 * Builds an extended dialog template (DLGTEMPLATEEX) as a vector of 16-bit words. The constructor
 * writes the header and font, and each add appends one control, aligned to four bytes, then
 * rewrites the control count in the header. get hands the system a pointer into that vector, so
 * all controls must be added before run_Modal or create_Modeless is called. center_On_Owner places
 * a dialog once it exists.
 */
#include "DialogTemplate.h"

#include <algorithm>

namespace Babelbox::win {

// The caller's style is combined with the fixed frame styles. DS_SHELLFONT requires the font
// fields that end the header.
DialogTemplate::DialogTemplate(const std::wstring& title, short width, short height, DWORD style) {
    put_Word(1);       // dlgVer
    put_Word(0xFFFF);  // signature: an extended template
    put_Dword(0);      // helpID
    put_Dword(0);      // exStyle
    put_Dword(style | DS_SHELLFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    // Records the position of the cDlgItems word so that add can patch it after each control.
    count_at_ = data_.size();
    put_Word(0);  // cDlgItems, filled in by add
    // x and y are both zero; the dialogs in this program are positioned afterwards by
    // center_On_Owner.
    put_Word(0);
    put_Word(0);
    put_Word(static_cast<WORD>(width));
    put_Word(static_cast<WORD>(height));
    put_Word(0);  // no menu
    put_Word(0);  // the standard dialog class
    put_String(title);
    put_Word(8);  // point size
    put_Word(FW_NORMAL);
    put_Word(0x0100);  // not italic; the default character set
    put_String(L"MS Shell Dlg");
}

// Writes UTF-16 code units one per word, followed by a zero terminator. Windows' 16-bit wchar_t
// maps onto WORD unchanged.
void DialogTemplate::put_String(const std::wstring& s) {
    for (wchar_t c : s) put_Word(static_cast<WORD>(c));
    put_Word(0);
}

// data_ counts words, so an odd count means the next byte offset is two past a four-byte boundary.
// For example, 37 words (74 bytes) get one padding word, bringing the size to 38 words (76 bytes).
void DialogTemplate::align() {
    if (data_.size() % 2) put_Word(0);  // items start on a DWORD boundary
}

void DialogTemplate::add(const wchar_t* class_name, const std::wstring& text, WORD id, short x, short y,
                         short cx, short cy, DWORD style, DWORD ex_style) {
    align();
    put_Dword(0);  // helpID
    put_Dword(ex_style);
    // Every control is a visible child; callers pass only the styles of their own class.
    put_Dword(style | WS_CHILD | WS_VISIBLE);
    put_Word(static_cast<WORD>(x));
    put_Word(static_cast<WORD>(y));
    put_Word(static_cast<WORD>(cx));
    put_Word(static_cast<WORD>(cy));
    // The extended template stores the id as a DWORD.
    put_Dword(id);
    put_String(class_name);
    put_String(text);
    put_Word(0);  // no creation data
    // The count is written into the header each time, so the template is valid after any number of
    // add calls.
    data_[count_at_] = ++count_;
}

// std::vector may reallocate on add, so this pointer holds only until the next add or until the
// object is destroyed.
const DLGTEMPLATE* DialogTemplate::get() {
    return reinterpret_cast<const DLGTEMPLATE*>(data_.data());
}

// Blocks in the dialog manager's modal loop and returns the value passed to EndDialog.
INT_PTR DialogTemplate::run_Modal(HWND owner, DLGPROC proc, LPARAM param) {
    return DialogBoxIndirectParamW(GetModuleHandleW(nullptr), get(), owner, proc, param);
}

HWND DialogTemplate::create_Modeless(HWND owner, DLGPROC proc, LPARAM param) {
    return CreateDialogIndirectParamW(GetModuleHandleW(nullptr), get(), owner, proc, param);
}

// For example, an owner 800 pixels wide starting at x = 100 and a dialog 400 pixels wide give x =
// 100 + (800 − 400) / 2 = 300, before the result is clamped to the work area.
void center_On_Owner(HWND dialog) {
    HWND owner = GetWindow(dialog, GW_OWNER);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromWindow(owner ? owner : dialog, MONITOR_DEFAULTTONEAREST), &info);
    RECT around = info.rcWork, mine{};
    if (owner) GetWindowRect(owner, &around);
    GetWindowRect(dialog, &mine);
    const LONG w = mine.right - mine.left, h = mine.bottom - mine.top;
    LONG x = around.left + (around.right - around.left - w) / 2;
    LONG y = around.top + (around.bottom - around.top - h) / 2;
    // std::max is applied last, so a dialog wider than the work area lines up with the work area's
    // left or top edge.
    x = std::max(info.rcWork.left, std::min(x, info.rcWork.right - w));
    y = std::max(info.rcWork.top, std::min(y, info.rcWork.bottom - h));
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace Babelbox::win
