#pragma once
// A dialog laid out in dialog units and built in memory: the system's dialog
// font ("MS Shell Dlg", DS_SHELLFONT) and the dialog manager's scaling to the
// monitor's DPI come with it, and keyboard navigation (Tab, access keys,
// Enter and Esc) is the dialog manager's.
#include <windows.h>

#include <string>
#include <vector>

namespace Babelbox::win {

class DialogTemplate {
public:
    DialogTemplate(const std::wstring& title, short width, short height, DWORD style = 0);
    // class_name: L"BUTTON", L"EDIT", L"STATIC", L"COMBOBOX", L"LISTBOX" or a registered class.
    void add(const wchar_t* class_name, const std::wstring& text, WORD id, short x, short y, short cx,
             short cy, DWORD style, DWORD ex_style = 0);
    [[nodiscard]] const DLGTEMPLATE* get();

    INT_PTR run_Modal(HWND owner, DLGPROC proc, LPARAM param);
    HWND create_Modeless(HWND owner, DLGPROC proc, LPARAM param);

private:
    void align();
    void put_Word(WORD w) { data_.push_back(w); }
    void put_Dword(DWORD d) {
        put_Word(LOWORD(d));
        put_Word(HIWORD(d));
    }
    void put_String(const std::wstring& s);
    std::vector<WORD> data_;
    std::size_t count_at_ = 0;
    WORD count_ = 0;
};

// Centres a dialog on its owner (on the monitor's work area when it has
// none), kept within that work area.
void center_On_Owner(HWND dialog);

}  // namespace Babelbox::win
