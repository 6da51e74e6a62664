#pragma once
// An extended dialog template built in memory, for the small modal boxes the
// native programs show (the input box): laid out in dialog units, so the
// system scales it with the dialog font and the monitor's resolution, and
// written in the system's dialog font (DS_SHELLFONT).
#include <windows.h>

#include <string_view>
#include <vector>

namespace qj_dialogs {

class DialogTemplate {
public:
    // A modal frame with a caption and a close box, centred on its owner;
    // `style` adds to it (WS_THICKFRAME: the person may size it).
    DialogTemplate(std::wstring_view title, short width, short height, DWORD style = 0);

    // The predefined classes by their atoms: 0x0080 button, 0x0081 edit, 0x0082 static,
    // 0x0085 combo box.
    static constexpr WORD kButton = 0x0080;
    static constexpr WORD kEdit = 0x0081;
    static constexpr WORD kStatic = 0x0082;
    static constexpr WORD kComboBox = 0x0085;
    void add(WORD class_atom, DWORD id, DWORD style, short x, short y, short cx, short cy,
             std::wstring_view text = {}, DWORD ex_style = 0);
    // A control of a class known by name (a common control: WC_LISTVIEWW, ...).
    void add(std::wstring_view class_name, DWORD id, DWORD style, short x, short y, short cx, short cy,
             std::wstring_view text = {}, DWORD ex_style = 0);

    // The template DialogBoxIndirectParamW takes; valid while this lives.
    [[nodiscard]] const DLGTEMPLATE* get();

private:
    void word(WORD w);
    void dword(DWORD d);
    void text(std::wstring_view s);
    void align();
    void item(DWORD id, DWORD style, DWORD ex_style, short x, short y, short cx, short cy);

    std::vector<WORD> data_;
    std::size_t count_at_ = 0;  // where the item count is written
    WORD count_ = 0;
};

}  // namespace qj_dialogs
