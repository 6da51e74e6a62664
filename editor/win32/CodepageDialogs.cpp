/*
 * Two modal dialogs are built in memory with DialogTemplate: one picks the code page of a language
 * column, the other lists the texts a page cannot hold and offers to move one language to a page
 * that holds them all. Each public function keeps its state struct on its own stack and passes its
 * address as the LPARAM of WM_INITDIALOG. The dialog procedure stores that address in DWLP_USER
 * and reads it back on every later message, so the state lives exactly as long as the modal loop.
 * The answer comes back through that struct once run_Modal returns.
 */
#include "CodepageDialogs.h"

#include <commctrl.h>

#include <algorithm>

#include "ControlIds.h"
#include "DialogTemplate.h"
#include "UnstorableWords.h"
#include "Wide.h"

namespace Babelbox::win {

namespace {

// CB_GETCURSEL gives a negative value (CB_ERR) when nothing is selected, so an empty combo or no
// choice yields "". The buffer gets one extra character for the terminator, and resizing to wcslen
// drops it again.
std::wstring combo_Text(HWND combo) {
    const LRESULT at = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    if (at < 0) return {};
    std::wstring text(
        static_cast<std::size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(at), 0)) + 1,
        L'\0');
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text.data()));
    text.resize(wcslen(text.c_str()));
    return text;
}

// CB_SELECTSTRING with -1 searches the whole list from the top and selects the first item that
// begins with `current`. When no item matches, the combo is left with no selection, and combo_Text
// then returns "".
void fill_Codepages(HWND combo, const std::vector<std::string>& names, const std::string& current) {
    for (const auto& name : names)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(name).c_str()));
    SendMessageW(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                 reinterpret_cast<LPARAM>(wide(current).c_str()));
}

// prompt is the label's text, pages are the captions offered, current is the caption to preselect,
// and chosen is written only when OK is pressed.
struct CodepageState {
    std::wstring prompt;
    std::vector<std::string> pages;
    std::string current, chosen;
};

INT_PTR CALLBACK page_Proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    // The pointer is null until WM_INITDIALOG stores it. Messages that arrive before that only
    // reach the final return FALSE and never dereference it.
    auto* state = reinterpret_cast<CodepageState*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lparam);
        state = reinterpret_cast<CodepageState*>(lparam);
        center_On_Owner(dialog);
        SetDlgItemTextW(dialog, Label_Codepage, state->prompt.c_str());
        fill_Codepages(GetDlgItem(dialog, Combo_Codepage), state->pages, state->current);
        // Returning TRUE lets the dialog manager put the focus on the first tab stop, which is the
        // combo.
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL)) {
        // On OK this keeps the selected caption, or "" if none is selected. Cancel leaves chosen
        // empty.
        if (LOWORD(wparam) == IDOK) state->chosen = utf8(combo_Text(GetDlgItem(dialog, Combo_Codepage)));
        // The id given to EndDialog becomes run_Modal's result, which ask_Codepage compares with
        // IDOK.
        EndDialog(dialog, LOWORD(wparam));
        return TRUE;
    }
    return FALSE;
}

// Both pointers refer to the caller's vectors, which outlive the modal loop. language and codepage
// are written only by the Change command.
struct UnstorableState {
    const std::vector<QJ_Language::UnstorableText>* texts;
    const std::vector<Workbench::CodepageProposal>* languages;
    std::string language, codepage;
};

// The combo's index is used directly as an index into s.languages. This holds because the combo
// has no CBS_SORT style and was filled in vector order.
void show_Suggestion(HWND dialog, const UnstorableState& s) {
    const LRESULT at = SendDlgItemMessageW(dialog, Combo_Language, CB_GETCURSEL, 0, 0);
    // There is no usable language when nothing is selected or the list is empty. All three
    // controls are then disabled and only the file-wide suggestion is shown.
    const bool some = at >= 0 && static_cast<std::size_t>(at) < s.languages->size();
    EnableWindow(GetDlgItem(dialog, Combo_Language), some);
    EnableWindow(GetDlgItem(dialog, Combo_Codepage), some);
    EnableWindow(GetDlgItem(dialog, Command_ChangeCodepage), some);
    if (!some) {
        // Only the file's own fields (names, the file name): no language's page to change.
        SetDlgItemTextW(dialog, Label_Suggestion, wide(suggestion_Text({}, nullptr)).c_str());
        return;
    }
    // l.holding lists the pages of this language that can hold every unstorable text.
    const auto& l = (*s.languages)[static_cast<std::size_t>(at)];
    // Only pages that hold every text: one lacking a character would turn it into another.
    HWND pages = GetDlgItem(dialog, Combo_Codepage);
    // The page combo is rebuilt on each language change, so its indices match l.holding for the
    // language currently selected.
    SendMessageW(pages, CB_RESETCONTENT, 0, 0);
    for (const QJ_Language::Codepage* page : l.holding)
        SendMessageW(pages, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(wide(codepage_Caption(page->name())).c_str()));
    const bool offered = !l.holding.empty();
    // The first page is preselected so that it agrees with the suggestion text, which is built
    // from holding.front().
    if (offered) SendMessageW(pages, CB_SETCURSEL, 0, 0);
    EnableWindow(pages, offered);
    EnableWindow(GetDlgItem(dialog, Command_ChangeCodepage), offered);
    // When no page holds every text, the Change button is hidden as well as disabled. The label
    // then carries the suggestion alone.
    ShowWindow(GetDlgItem(dialog, Command_ChangeCodepage), offered ? SW_SHOW : SW_HIDE);
    SetDlgItemTextW(dialog, Label_Suggestion,
                    wide(suggestion_Text(l.language, offered ? l.holding.front() : nullptr)).c_str());
}

// Change ends the dialog with IDOK after filling the state. Go back and Esc end it with IDCANCEL,
// which leaves the state empty.
INT_PTR CALLBACK unstorable_Proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* state = reinterpret_cast<UnstorableState*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG: {
            SetWindowLongPtrW(dialog, DWLP_USER, lparam);
            state = reinterpret_cast<UnstorableState*>(lparam);
            center_On_Owner(dialog);
            // This is the caller's vector; its size drives both the heading and the "more" row.
            const auto& texts = *state->texts;
            SetDlgItemTextW(dialog, Label_Unstorable, wide(unstorable_Heading(texts.size())).c_str());
            HWND list = GetDlgItem(dialog, List_Unstorable);
            ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
            const wchar_t* headers[] = {L"Language", L"Index", L"Name", L"Characters", L"Code page"};
            // The widths are in dialog units. MapDialogRect turns each into pixels for this
            // dialog's font, and r.right carries the mapped width.
            const int widths[] = {70, 36, 130, 130, 56};  // dialog units, within the list
            for (int i = 0; i < 5; ++i) {
                RECT r{0, 0, widths[i], 0};
                MapDialogRect(dialog, &r);
                LVCOLUMNW c{};
                c.mask = LVCF_TEXT | LVCF_WIDTH;
                c.pszText = const_cast<wchar_t*>(headers[i]);
                c.cx = r.right;
                ListView_InsertColumn(list, i, &c);
            }
            // At most kUnstorableListed rows are shown. With texts.size() = kUnstorableListed + 7,
            // one further row reads "... and 7 more".
            const std::size_t shown = std::min(texts.size(), kUnstorableListed);
            for (std::size_t r = 0; r < shown; ++r) {
                const auto& t = texts[r];
                // An empty language marks one of the file's own fields. It is shown as "(file)"
                // with no index.
                std::wstring cells[5] = {t.language.empty() ? L"(file)" : wide(t.language),
                                         t.language.empty() ? L"" : std::to_wstring(t.index),
                                         wide(t.parameter), wide(spell_Characters(t.characters, t.codepage)),
                                         wide(codepage_Caption(t.codepage))};
                LVITEMW it{};
                it.mask = LVIF_TEXT;
                it.iItem = static_cast<int>(r);
                // pszText points into cells, which stays alive until the list view has copied the
                // text during the insert calls.
                it.pszText = cells[0].data();
                ListView_InsertItem(list, &it);
                for (int c = 1; c < 5; ++c)
                    ListView_SetItemText(list, static_cast<int>(r), c, cells[c].data());
            }
            if (texts.size() > shown) {
                std::wstring more = L"... and " + std::to_wstring(texts.size() - shown) + L" more";
                LVITEMW it{};
                it.mask = LVIF_TEXT;
                it.iItem = static_cast<int>(shown);
                it.pszText = more.data();
                ListView_InsertItem(list, &it);
            }
            // The texts' columns as wide as what they hold: the characters and
            // the page are what the person must read whole (the list scrolls).
            RECT margin{0, 0, 12, 0};
            MapDialogRect(dialog, &margin);
            // Only columns 2 to 4 (Name, Characters, Code page) are widened. Each takes the
            // largest of three widths: its designed width, the autosized content plus half the
            // margin, and the header text plus the full margin. LVSCW_AUTOSIZE is applied first
            // only so that the fitted width can be read back.
            for (const int c : {2, 3, 4}) {
                const int designed = ListView_GetColumnWidth(list, c);
                ListView_SetColumnWidth(list, c, LVSCW_AUTOSIZE);
                const int content = ListView_GetColumnWidth(list, c) + margin.right / 2;
                const int header = ListView_GetStringWidth(list, headers[c]) + margin.right;
                ListView_SetColumnWidth(list, c, std::max({designed, content, header}));
            }
            // Entries are added in vector order; show_Suggestion and the Change command both rely
            // on this.
            for (const auto& l : *state->languages)
                SendDlgItemMessageW(dialog, Combo_Language, CB_ADDSTRING, 0,
                                    reinterpret_cast<LPARAM>(wide(l.language).c_str()));
            // On an empty list CB_SETCURSEL fails, leaving no selection, and show_Suggestion then
            // disables the controls.
            SendDlgItemMessageW(dialog, Combo_Language, CB_SETCURSEL, 0, 0);
            show_Suggestion(dialog, *state);
            SetFocus(GetDlgItem(dialog, Command_GoBack));
            // FALSE is returned because the focus was set by hand. TRUE would make the dialog
            // manager move it to the first tab stop.
            return FALSE;
        }
        case WM_COMMAND:
            switch (LOWORD(wparam)) {
                case Combo_Language:
                    // Only a changed selection refreshes the page list; other notifications from
                    // the combo are ignored.
                    if (HIWORD(wparam) == CBN_SELCHANGE) show_Suggestion(dialog, *state);
                    return TRUE;
                case Command_ChangeCodepage: {
                    const LRESULT l = SendDlgItemMessageW(dialog, Combo_Language, CB_GETCURSEL, 0, 0);
                    const LRESULT p = SendDlgItemMessageW(dialog, Combo_Codepage, CB_GETCURSEL, 0, 0);
                    // Both indices are checked again here, because either combo may be empty or
                    // unselected. In that case the button does nothing and the dialog stays open.
                    if (l < 0 || p < 0 || static_cast<std::size_t>(l) >= state->languages->size())
                        return TRUE;
                    const auto& language = (*state->languages)[static_cast<std::size_t>(l)];
                    if (static_cast<std::size_t>(p) >= language.holding.size()) return TRUE;
                    state->language = language.language;
                    // The page's own name is kept, not its caption.
                    state->codepage = language.holding[static_cast<std::size_t>(p)]->name();
                    EndDialog(dialog, IDOK);
                    return TRUE;
                }
                case Command_GoBack:
                case IDCANCEL:
                    // The Go back button and Esc (IDCANCEL) end the dialog the same way.
                    EndDialog(dialog, IDCANCEL);
                    return TRUE;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return FALSE;
}

}  // namespace

// Returns the caption of the page chosen, or "" when the dialog is cancelled or OK is pressed with
// nothing selected.
std::string ask_Codepage(HWND owner, const Workbench::CodepageQuestion& question) {
    // The pages with their scripts; the workbench takes the caption chosen back to its page.
    CodepageState state{wide(question.prompt), question.captions, codepage_Caption(question.current), {}};
    // The size is in dialog units; the four controls below are placed within 250 by 92.
    DialogTemplate t(wide(question.title), 250, 92);
    t.add(L"STATIC", L"", Label_Codepage, 7, 7, 236, 36, SS_LEFT | SS_NOPREFIX);
    t.add(L"COMBOBOX", L"", Combo_Codepage, 7, 48, 236, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
    t.add(L"BUTTON", L"OK", IDOK, 139, 71, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP);
    t.add(L"BUTTON", L"Cancel", IDCANCEL, 193, 71, 50, 14, BS_PUSHBUTTON | WS_TABSTOP);
    // Only IDOK returns the choice. Closing the dialog any other way yields "".
    return t.run_Modal(owner, page_Proc, reinterpret_cast<LPARAM>(&state)) == IDOK ? state.chosen
                                                                                   : std::string();
}

// Returns true only when Change was pressed and both the language and the page are non-empty. The
// out parameters are left untouched otherwise.
bool ask_Unstorable(HWND owner, const std::vector<QJ_Language::UnstorableText>& texts,
                    const std::vector<Workbench::CodepageProposal>& languages, std::string& language,
                    std::string& codepage) {
    // language and codepage start empty and are filled only by the Change command.
    UnstorableState state{&texts, &languages, {}, {}};
    DialogTemplate t(L"Texts the code page cannot hold", 440, 250);
    t.add(L"STATIC", L"", Label_Unstorable, 7, 7, 426, 26, SS_LEFT | SS_NOPREFIX);
    // LVS_SINGLESEL and LVS_NOSORTHEADER keep the list in the order of `texts`, so it is for
    // reading only.
    t.add(WC_LISTVIEWW, L"", List_Unstorable, 7, 36, 426, 120,
          LVS_REPORT | LVS_SINGLESEL | LVS_NOSORTHEADER | WS_BORDER | WS_TABSTOP);
    t.add(L"STATIC", L"Change the code page of", 0, 7, 164, 90, 12, SS_LEFT | SS_CENTERIMAGE);
    t.add(L"COMBOBOX", L"", Combo_Language, 99, 162, 120, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
    t.add(L"STATIC", L"to", 0, 225, 164, 14, 12, SS_LEFT | SS_CENTERIMAGE);
    t.add(L"COMBOBOX", L"", Combo_Codepage, 241, 162, 110, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
    t.add(L"STATIC", L"", Label_Suggestion, 7, 182, 426, 30, SS_LEFT | SS_NOPREFIX);
    t.add(L"BUTTON", L"&Change code page and save", Command_ChangeCodepage, 233, 229, 120, 14,
          BS_PUSHBUTTON | WS_TABSTOP);
    // Go back is the default button, so Enter leaves the document unsaved rather than changing a
    // page.
    t.add(L"BUTTON", L"&Go back", Command_GoBack, 359, 229, 74, 14, BS_DEFPUSHBUTTON | WS_TABSTOP);
    if (t.run_Modal(owner, unstorable_Proc, reinterpret_cast<LPARAM>(&state)) != IDOK) return false;
    language = state.language;
    codepage = state.codepage;
    // Guards against an IDOK that came without both values set.
    return !language.empty() && !codepage.empty();
}

}  // namespace Babelbox::win
