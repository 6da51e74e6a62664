#include "qj_dialogs/DialogTemplate.h"

namespace qj_dialogs {

void DialogTemplate::word(WORD w) {
    data_.push_back(w);
}
void DialogTemplate::dword(DWORD d) {
    data_.push_back(LOWORD(d));
    data_.push_back(HIWORD(d));
}
void DialogTemplate::text(std::wstring_view s) {
    for (wchar_t c : s) data_.push_back(static_cast<WORD>(c));
    data_.push_back(0);
}
void DialogTemplate::align() {
    // Items start on a DWORD boundary; the vector's storage is itself aligned.
    if (data_.size() % 2) data_.push_back(0);
}

DialogTemplate::DialogTemplate(std::wstring_view title, short width, short height, DWORD style) {
    word(1);       // dlgVer
    word(0xFFFF);  // signature: the extended form
    dword(0);      // helpID
    dword(0);      // exStyle
    dword(style | DS_SHELLFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    count_at_ = data_.size();
    word(0);  // cDlgItems, counted by add()
    word(0);  // x
    word(0);  // y
    word(static_cast<WORD>(width));
    word(static_cast<WORD>(height));
    word(0);  // no menu
    word(0);  // the dialog class
    text(title);
    // DS_SHELLFONT: "MS Shell Dlg" maps to the system's dialog font.
    word(8);  // points
    word(FW_NORMAL);
    word(0x0100);  // italic 0, charset DEFAULT_CHARSET (1)
    text(L"MS Shell Dlg");
}

void DialogTemplate::item(DWORD id, DWORD style, DWORD ex_style, short x, short y, short cx, short cy) {
    align();
    dword(0);  // helpID
    dword(ex_style);
    dword(style | WS_CHILD | WS_VISIBLE);
    word(static_cast<WORD>(x));
    word(static_cast<WORD>(y));
    word(static_cast<WORD>(cx));
    word(static_cast<WORD>(cy));
    dword(id);
    ++count_;
}

void DialogTemplate::add(WORD class_atom, DWORD id, DWORD style, short x, short y, short cx, short cy,
                         std::wstring_view caption, DWORD ex_style) {
    item(id, style, ex_style, x, y, cx, cy);
    word(0xFFFF);
    word(class_atom);
    text(caption);
    word(0);  // no creation data
}

void DialogTemplate::add(std::wstring_view class_name, DWORD id, DWORD style, short x, short y, short cx,
                         short cy, std::wstring_view caption, DWORD ex_style) {
    item(id, style, ex_style, x, y, cx, cy);
    text(class_name);
    text(caption);
    word(0);  // no creation data
}

const DLGTEMPLATE* DialogTemplate::get() {
    data_[count_at_] = count_;
    return reinterpret_cast<const DLGTEMPLATE*>(data_.data());
}

}  // namespace qj_dialogs
