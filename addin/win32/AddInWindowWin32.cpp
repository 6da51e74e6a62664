/*
 * Shows the add-in window with plain Win32 controls over the frmAddIn form engine. The constructor
 * creates the window, a tooltip window and every control in tab order, and records each control
 * with the tab page it sits on (-1 for one shown on every page); layout positions them from
 * margins scaled to the window's DPI. The show_ methods put the engine's values into the controls
 * and the typed_Text, option_Checked and row_ queries read them back; refresh and pull hand the
 * form and this window to fields_ for that. Clicks arrive as WM_COMMAND and go through
 * run_Handler, which runs one handler at a time and refreshes afterwards, while the port's yield
 * callback refreshes during long handlers. A keyboard hook on the thread gives these windows
 * dialog navigation and Ctrl+Tab paging.
 */
#include "win32/AddInWindowWin32.h"

#include <commctrl.h>

#include <QJ_Language/Codepage.h>
#include <qj/WideText.h>

#include <algorithm>
#include <climits>
#include <exception>

#include "engine/Preferences.h"
#include "engine/WindowFields.h"
#include "win32/Win32Ui.h"

namespace QJ_Language_AddIn {

using namespace win32;

namespace {

constexpr int kMargin = 6;         // at 96 dpi
constexpr int kRow = 24;           // a text box or button row
constexpr int kButtonHeight = 26;  // push buttons
constexpr int kBarHeight = 6;      // each progress bar
constexpr int kStatusHeight = 22;
// While a handler runs, show_Logs rewrites the log boxes at most once per this many milliseconds.
constexpr ULONGLONG kLogsEveryMs = 250;
// Bounds kTabs and the index select_Tab accepts.
constexpr int kPages = kTabCount;

// The windows of this thread whose keyboard navigation we answer (the
// IDE's message loop does not call IsDialogMessage for them).
std::vector<AddInWindowWin32*>& navigable() {
    // A function-local static, so the list exists before the first window registers.
    static std::vector<AddInWindowWin32*> windows;
    return windows;
}
// One hook serves every registered window of the thread: installed with the first and removed with
// the last.
HHOOK g_hook = nullptr;

// Runs for each message the thread's loop retrieves; only key messages actually removed from the
// queue (PM_REMOVE) are looked at, so a message that is only peeked is not handled twice. A
// handled message is turned into WM_NULL so the loop's own dispatch does nothing with it, and the
// next hook is always called.
LRESULT CALLBACK keyboard_Hook(int code, WPARAM wparam, LPARAM lparam) {
    auto* message = reinterpret_cast<MSG*>(lparam);
    if (code >= 0 && wparam == PM_REMOVE && message->message >= WM_KEYFIRST &&
        message->message <= WM_KEYLAST) {
        for (AddInWindowWin32* w : navigable()) {
            HWND top = w->window();
            // Only the registered window that owns the message, itself or through a child, handles
            // it; the loop stops at the first such window.
            if (!top || (message->hwnd != top && !IsChild(top, message->hwnd))) continue;
            // Ctrl+Tab and Ctrl+Shift+Tab go from tab to tab.
            if (message->message == WM_KEYDOWN && message->wParam == VK_TAB &&
                (GetKeyState(VK_CONTROL) & 0x8000)) {
                HWND tabs = w->control(SSTab_Main);
                const int count = static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
                const int now = static_cast<int>(SendMessageW(tabs, TCM_GETCURSEL, 0, 0));
                // A step of count - 1 goes back one tab modulo count: with five tabs on tab 0, (0
                // + 4) % 5 = 4, the last tab.
                const int step = (GetKeyState(VK_SHIFT) & 0x8000) ? count - 1 : 1;
                // While the tab strip is disabled (show_Enabled during a handler) the page stays
                // as it is, but the key is still swallowed.
                if (IsWindowEnabled(tabs)) w->select_Tab((now + step) % count);
                message->message = WM_NULL;
            } else if (IsDialogMessageW(top, message)) {
                message->message = WM_NULL;
            }
            break;
        }
    }
    return CallNextHookEx(g_hook, code, wparam, lparam);
}

void navigable_Add(AddInWindowWin32* w) {
    navigable().push_back(w);
    // The hook is tied to the current thread, so no module handle is needed.
    if (!g_hook) g_hook = SetWindowsHookExW(WH_GETMESSAGE, keyboard_Hook, nullptr, GetCurrentThreadId());
}
void navigable_Remove(AddInWindowWin32* w) {
    auto& list = navigable();
    // Removes every occurrence of the window, then unhooks once no window is left.
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
    if (list.empty() && g_hook) {
        UnhookWindowsHookEx(g_hook);
        g_hook = nullptr;
    }
}

// Tab captions (an access key each, as the form's).
constexpr const wchar_t* kTabs[kPages] = {L" Project", L" &Process", L"E&xclude", L"Options", L"Logs"};

}  // namespace

// The name is captured by value; an empty one means default_ConfigFileName() is asked at each
// creation.
AddInWindowFactory win32_AddInWindowFactory(std::string ConfigFileName) {
    return [config = std::move(ConfigFileName)]() -> std::unique_ptr<AddInWindow> {
        return std::make_unique<AddInWindowWin32>(config.empty() ? default_ConfigFileName() : config);
    };
}

// form_ is built over *port_, so port_ must exist before it; without a port given, a new Win32Port
// is made.
AddInWindowWin32::AddInWindowWin32(std::string ConfigFileName, std::unique_ptr<Win32Port> port)
    : port_(port ? std::move(port) : std::make_unique<Win32Port>()),
      form_(std::make_unique<frmAddIn>(*port_, std::move(ConfigFileName))) {
    const Styled styled;
    // `this` goes in as the create parameter: procedure stores it and sets window_ at WM_NCCREATE.
    // The size of 0 by 0 is replaced in use_Dpi, and WS_EX_CONTROLPARENT lets dialog navigation
    // descend into the children.
    window_ = CreateWindowExW(WS_EX_CONTROLPARENT, window_Class(L"QJ_Language_AddIn_Window", procedure),
                              L"QJ_Language AddIn",
                              WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                              CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance(), this);
    // The tooltip window is owned by the main window; TTS_NOPREFIX keeps an ampersand in a tip as
    // written, and the maximum width of 400 makes long tips wrap.
    tips_ = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0, 0,
                            window_, nullptr, instance(), nullptr);
    SendMessageW(tips_, TTM_SETMAXTIPWIDTH, 0, 400);
    create_Controls();
    // The tab strip under the pages' controls, which lie on it: above them it
    // would paint over them.
    SetWindowPos(control(SSTab_Main), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The bars are passed in the order main, extraction, sub, the same order show_Bar reaches
    // through ProgressBar_main + index.
    port_->set_Window(window_, control(StatusBar_Main),
                      {control(ProgressBar_main), control(ProgressBar_extraction), control(ProgressBar_sub)});
    // The window is sized and laid out only once every control exists, since layout moves each of
    // them.
    use_Dpi(dpi_Of(window_));
    // Controls are created without WS_VISIBLE; this shows page 0's and keeps the other pages'
    // hidden.
    show_Page(0);
    refresh(true);
    // The listener and the yield callback are set only after the first full refresh, so no engine
    // call reaches a half-built window.
    form_->set_Listener(this);
    port_->set_OnYield([this] { refresh(); });
    navigable_Add(this);
}

// Teardown runs in reverse: the hook, the yield callback and the listener go first, so nothing
// calls into this object while it is destroyed.
AddInWindowWin32::~AddInWindowWin32() {
    navigable_Remove(this);
    port_->set_OnYield(nullptr);
    form_->set_Listener(nullptr);
    if (window_) {
        // Clearing the stored pointer first sends the messages of DestroyWindow to DefWindowProcW
        // through procedure's null check.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    // The font is deleted only after the controls that use it are gone.
    if (font_) DeleteObject(font_);
}

// Every control goes through here so that items_ knows its page (-1: every page); show_Page,
// show_Enabled and WM_CTLCOLORSTATIC rely on that record.
HWND AddInWindowWin32::add(int page, const wchar_t* cls, std::wstring_view text, DWORD style, int id,
                           const char* tip, DWORD ex_style) {
    HWND w = child(window_, cls, text, style, id, ex_style);
    items_.push_back({w, page});
    if (tip) add_Tip(tips_, w, tip);
    return w;
}

// Several parts rely on consecutive ids: a keyword label at base, its list at base + 1 and its
// buttons at base + 2 to base + 6; each log label followed by its count, its text box and its Copy
// button; and the type and option check boxes counted from chkFRM and Check_deletelan.
void AddInWindowWin32::create_Controls() {
    // Created in tab order: the tab strip, then each page's controls, then
    // what every page shares.
    HWND tabs = add(-1, WC_TABCONTROLW, L"", WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS, SSTab_Main);
    for (int i = 0; i < kPages; ++i) {
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(kTabs[i]);
        SendMessageW(tabs, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    const DWORD edit = WS_TABSTOP | ES_AUTOHSCROLL;
    const DWORD push = WS_TABSTOP | BS_PUSHBUTTON;
    const DWORD check = WS_TABSTOP | BS_AUTOCHECKBOX;
    // Project
    add(0, L"STATIC", L"&Language file:", SS_LEFT, Labels_0);
    select_AllOnFocus(
        add(0, L"EDIT", L"", edit, Text_LanguageFile,
            "This is the file to be included into your VB project installation package: it contains "
            "all languages references",
            WS_EX_CLIENTEDGE));
    add(0, L"BUTTON", L"&Open...", push, Command_browse, "Open language file");
    add(0, L"BUTTON", L"&Save", push | WS_DISABLED, ButtonPlus_save, "Save current language file");
    add(0, L"STATIC", L"VB project &language is:", SS_LEFT, Labels_1);
    select_AllOnFocus(add(0, L"EDIT", L"", edit, Text_ProjectLanguage,
                          "This the language used and hard coded into your project", WS_EX_CLIENTEDGE));
    add(0, L"STATIC", L"Project &name is:", SS_LEFT, Labels_7);
    select_AllOnFocus(add(0, L"EDIT", L"", edit, Text_ProjectName,
                          "This is the name to be used fo retrieving traslations!", WS_EX_CLIENTEDGE));
    add(0, L"BUTTON", L"&Add new string", push, Command_AddManually, "Add a new string manually");
    // BS_DEFPUSHBUTTON makes Enter, through IsDialogMessageW, press Process Project.
    add(0, L"BUTTON", L"Process P&roject...", push | BS_DEFPUSHBUTTON, cmdProcessProject,
        "Sart handling your source code");
    // Process
    add(1, L"STATIC", L"&Components", SS_LEFT, Labels_2);
    // LBS_NOINTEGRALHEIGHT lets layout give the list the exact height it computes instead of a
    // whole number of rows.
    add(1, L"LISTBOX", L"",
        WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | LBS_MULTIPLESEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
        ListBox_Components, nullptr, WS_EX_CLIENTEDGE);
    add(1, L"BUTTON", L"Components &Types", BS_GROUPBOX, fraComponentsTypes);
    // One check box per caption, with ids from chkFRM on; WS_GROUP on the first starts a group,
    // and the one on Select all below closes it, so arrow keys move only among the check boxes.
    for (std::size_t i = 0; i < kTypeCaptions.size(); ++i)
        add(1, L"BUTTON", qj::wide_Of(kTypeCaptions[i]), check | (i == 0 ? WS_GROUP : 0),
            chkFRM + static_cast<int>(i));
    add(1, L"BUTTON", L"Select &all", push | WS_GROUP, cmdSelectAll_Components, "Select all");
    add(1, L"BUTTON", L"&Unselect all", push, cmdUnSelectAll, "Deselect all");
    // Exclude
    const auto keywords = [&](bool instr) {
        const int base = instr ? Label_KeywordsInstr : Label_KeywordsSeparated;
        add(2, L"STATIC",
            instr ? L"Exclude code lines which contain word (&instr):"
                  : L"Exclude code lines which contain &separated word:",
            SS_LEFT, base);
        HWND list = add(2, WC_LISTVIEWW, L"",
                        WS_TABSTOP | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                        base + 1, nullptr, WS_EX_CLIENTEDGE);
        // The check boxes carry each keyword's state (row_Selected reads them); the one column's
        // width is set in layout from the list's width.
        SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
        LVCOLUMNW column = {};
        column.mask = LVCF_WIDTH;
        column.cx = 100;
        SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
        add(2, L"BUTTON", L"All", push, base + 2, "Check every keyword");
        add(2, L"BUTTON", L"None", push, base + 3, "Uncheck every keyword");
        add(2, L"BUTTON", L"Add...", push, base + 4, "Add a new keyword to this list");
        add(2, L"BUTTON", L"Delete", push, base + 5, "Delete the checked keywords");
        add(2, L"BUTTON", L"Defaults", push, base + 6, "Put back the default keywords of this list");
    };
    keywords(true);
    keywords(false);
    // Options
    add(3, L"BUTTON", L"&Delete .lan if exists", check, Check_deletelan);
    add(3, L"BUTTON", L"Only si&mulation", check, Check_simulation,
        "If checked, no modification will be applied to original source code but language file will be "
        "created "
        "without translated source code lines");
    add(3, L"BUTTON", L"Process all components (&forms, user controls...)", check, Check_process_Components,
        "Turn this checked if you wish to let QJ_Language to see into properties of all your project "
        "components");
    add(3, L"BUTTON", L"Process all source c&ode", check, Check_process_SourceCode,
        "Turn this checked if you wish to let QJ_Language to see into source code of your project");
    add(3, L"BUTTON", L"Ask confirmation &before replacing a string", check, Check_askconfirmationreplacing,
        "In source code, if a string is found, QJ_Language will ask you the permission to replace it: it's "
        "suggested to set this option ON");
    add(3, L"BUTTON", L"Store texts changed since stored", check, Check_update_changed,
        "A control text edited in the project after it was stored replaces the stored text, and its "
        "translations "
        "are marked as needing review; when off, the stored text is kept (it may carry a correction) and the "
        "change is only reported");
    add(3, L"STATIC", L"Code pa&ge:", SS_LEFT, Label_Codepage);
    // An editable drop-down, so a code page not in the choices can be typed.
    HWND combo =
        add(3, WC_COMBOBOXW, L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, Combo_Codepage,
            "Code page of the language file's texts in languages its built-in table does not name (the "
            "project's language among them); empty: the default one");
    // The empty first entry stands for the default code page, as the tip says.
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L""));
    for (const char* name : kCodepageChoices)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(qj::wide_Of(name).c_str()));
    // SS_NOPREFIX shows an ampersand in the guessed name as written; a name too long for the label
    // ends in an ellipsis.
    add(3, L"STATIC", L"", SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, Label_DetectedCodepage,
        "The code page the project's files look written in, guessed when the window loaded");
    add(3, L"BUTTON", L"Show orphans in lan file", push, ButtonPlus_OrphansLan,
        "Shows strings into .lan file that are not referred from your source code");
    add(3, L"BUTTON", L"Show orphans in code", push, ButtonPlus_OrphansSourceCode,
        "Shows source code (\"MyQJ_Language.Translate\") that referers to an unexisting string into .lan "
        "file");
    // Starts disabled; show_Enabled's sixth flag turns it on.
    add(3, L"BUTTON", L"s&top", push | WS_DISABLED, ButtonPlus_Cancel, "Stop orphans processes");
    add(3, L"BUTTON", L"Show me rows will be added to my source code", push, Command_showSC,
        "Add a new string manually");
    add(3, L"BUTTON", L"Debug", BS_GROUPBOX, Frame_debug);
    add(3, L"BUTTON", L"Object's name", push, ButtonPlus_copyObjects,
        "Copy all objects' name into the clipboard");
    add(3, L"BUTTON", L"Translations values", push, ButtonPlus_copyTranslations,
        "Copy all objects' name into the clipboard");
    // Logs
    const DWORD log =
        WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL;
    add(4, L"STATIC", L"To replace/replaced", SS_LEFT, Labels_4);
    add(4, L"STATIC", L"0", SS_LEFT, Label_ReplacedCount);
    select_AllOnFocus(add(4, L"EDIT", L"", log, Text_Log_replace, nullptr, WS_EX_CLIENTEDGE));
    add(4, L"BUTTON", L"Copy", push, ButtonPlus_copyToClipbpard_0, "Copy this text to the clipboard");
    add(4, L"STATIC", L"To ignore/ignored", SS_LEFT, Labels_5);
    add(4, L"STATIC", L"0", SS_LEFT, Label_IgnoredCount);
    select_AllOnFocus(add(4, L"EDIT", L"", log, Text_Log_ignore, nullptr, WS_EX_CLIENTEDGE));
    add(4, L"BUTTON", L"Copy", push, ButtonPlus_copyToClipbpard_1, "Copy this text to the clipboard");
    add(4, L"STATIC", L"Held for review", SS_LEFT, Labels_6);
    add(4, L"STATIC", L"0", SS_LEFT, Label_HeldCount);
    select_AllOnFocus(add(4, L"EDIT", L"", log, Text_Log_held, nullptr, WS_EX_CLIENTEDGE));
    add(4, L"BUTTON", L"Copy", push, ButtonPlus_copyToClipbpard_2, "Copy this text to the clipboard");
    // Every page
    add(-1, PROGRESS_CLASSW, L"", 0, ProgressBar_main);
    add(-1, PROGRESS_CLASSW, L"", 0, ProgressBar_extraction);
    add(-1, PROGRESS_CLASSW, L"", 0, ProgressBar_sub);
    add(-1, L"BUTTON", L"Close", WS_VISIBLE | push, cmdCancel, "Close QJ_Language AddIn");
    add(-1, STATUSCLASSNAMEW, L"", WS_VISIBLE, StatusBar_Main);
}

// The old font is deleted before the new one is made; each size comes from twips: with 1440 twips
// per inch, 7200 twips at 144 dpi give 7200 * 144 / 1440 = 720 px, and the + 0.5 rounds to the
// nearest pixel.
void AddInWindowWin32::use_Dpi(UINT dpi) {
    dpi_ = dpi;
    if (font_) DeleteObject(font_);
    font_ = dialog_Font(dpi_);
    set_Font(window_, font_);
    // One size, in twips at this resolution: the outer window, as the form's.
    const int width = static_cast<int>(kWindowWidthTwips * dpi_ / kTwipsPerInch + 0.5);
    const int height = static_cast<int>(kWindowHeightTwips * dpi_ / kTwipsPerInch + 0.5);
    SetWindowPos(window_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    layout();
}

// Everything is placed from the client area: the status bar first, since what remains above it
// sets the bottom of the rest.
void AddInWindowWin32::layout() {
    RECT client;
    GetClientRect(window_, &client);
    const auto s = [this](int px) { return scaled(px, dpi_); };
    const int m = s(kMargin);
    const int bh = s(kButtonHeight);
    const int row = s(kRow);
    const int status = s(kStatusHeight);
    HWND status_bar = control(StatusBar_Main);
    // WM_SIZE makes the status bar fit itself to the window; its real height is then read back and
    // used when taller than the scaled minimum.
    SendMessageW(status_bar, WM_SIZE, 0, 0);
    RECT sb;
    GetWindowRect(status_bar, &sb);
    const int status_h = std::max<int>(status, sb.bottom - sb.top);
    const int bottom = client.bottom - status_h;
    // Close at the lower right, the three bars stacked beside it.
    const int close_w = s(90);
    MoveWindow(control(cmdCancel), client.right - m - close_w, bottom - m - bh, close_w, bh, TRUE);
    const int bar_h = s(kBarHeight);
    // The three bars, with 2 px between them, are centred on the button's height: with the
    // unscaled values (26 - 3 * 6 - 4) / 2 = 2, so the bars start 2, 10 and 18 px below the
    // button's top and end at 24, within the button.
    const int bars_top = bottom - m - bh + (bh - 3 * bar_h - 4) / 2;
    for (int i = 0; i < 3; ++i)
        MoveWindow(control(static_cast<ControlId>(ProgressBar_main + i)), m, bars_top + i * (bar_h + 2),
                   client.right - 3 * m - close_w, bar_h, TRUE);
    // The tab strip fills the rest; the pages' controls sit in its display area.
    HWND tabs = control(SSTab_Main);
    RECT tab_rect = {m, m, client.right - m, bottom - 2 * m - bh};
    MoveWindow(tabs, tab_rect.left, tab_rect.top, tab_rect.right - tab_rect.left,
               tab_rect.bottom - tab_rect.top, TRUE);
    RECT page = tab_rect;
    // With FALSE, TCM_ADJUSTRECT turns the strip's rectangle into the display area under its tabs.
    SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
    const int x0 = page.left + m, y0 = page.top + m;
    const int w = page.right - page.left - 2 * m;
    const int h = page.bottom - page.top - 2 * m;
    // Places a control relative to the display area, already inset by the margin.
    const auto at = [&](int id, int x, int y, int cx, int cy) {
        MoveWindow(control(static_cast<ControlId>(id)), x0 + x, y0 + y, cx, cy, TRUE);
    };
    const int label_h = s(16);
    const int edit_h = s(22);
    // Project
    const int small_w = s(64);
    at(Labels_0, 0, 0, w, label_h);
    // The file box leaves room for the two small buttons beside it.
    at(Text_LanguageFile, 0, label_h + s(2), w - 2 * (small_w + m), edit_h);
    at(Command_browse, w - 2 * small_w - m, label_h + s(1), small_w, bh);
    at(ButtonPlus_save, w - small_w, label_h + s(1), small_w, bh);
    at(Labels_1, 0, row * 2 + s(4), w, label_h);
    at(Text_ProjectLanguage, 0, row * 2 + label_h + s(6), w, edit_h);
    at(Labels_7, 0, row * 4 + s(8), w, label_h);
    at(Text_ProjectName, 0, row * 4 + label_h + s(10), w, edit_h);
    const int wide_w = s(130);
    at(Command_AddManually, 0, h - bh, wide_w, bh);
    at(cmdProcessProject, w - wide_w, h - bh, wide_w, bh);
    // Process
    const int side = s(132);
    at(Labels_2, 0, 0, w - side - m, label_h);
    at(ListBox_Components, 0, label_h + s(2), w - side - m, h - label_h - s(2));
    const int fx = w - side;
    const int frame_h = s(18) + 3 * row + s(6);
    at(fraComponentsTypes, fx, 0, side, frame_h);
    // Six check boxes in two columns of three: column i % 2 and row i / 2, so i = 3 goes in the
    // right column of the second row.
    for (int i = 0; i < 6; ++i)
        at(chkFRM + i, fx + s(10) + (i % 2) * (side / 2 - s(4)), s(20) + (i / 2) * row, side / 2 - s(14),
           row);
    at(cmdSelectAll_Components, fx, frame_h + m, side, bh);
    at(cmdUnSelectAll, fx, frame_h + m + bh + m, side, bh);
    // Exclude: two halves, a list and its buttons each
    const int half = (h - m) / 2;
    const int button_w = s(76);
    for (int k = 0; k < 2; ++k) {
        const int base = k == 0 ? Label_KeywordsInstr : Label_KeywordsSeparated;
        const int top = k * (half + m);
        at(base, 0, top, w, label_h);
        const int list_h = half - label_h - s(2);
        at(base + 1, 0, top + label_h + s(2), w - button_w - m, list_h);
        HWND list = control(static_cast<ControlId>(base + 1));
        RECT lr;
        GetClientRect(list, &lr);
        // Read after the move, the list's client width makes its one column fill it.
        SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, lr.right);
        const int step = std::max(bh + s(2), 0);
        for (int b = 0; b < 5; ++b)
            at(base + 2 + b, w - button_w, top + label_h + s(2) + b * std::min(step, list_h / 5), button_w,
               std::min(bh, list_h / 5 - s(2)));
    }
    // Options
    int y = 0;
    // Six option check boxes one below the other, from Check_deletelan on; show_Option and
    // option_Checked count their index from the same id.
    for (int i = 0; i < 6; ++i, y += row - s(2)) at(Check_deletelan + i, 0, y, w, row - s(2));
    y += s(4);
    const int codepage_label = s(72);
    at(Label_Codepage, 0, y + s(4), codepage_label, label_h);
    // The height given to a combo box includes its drop-down list.
    at(Combo_Codepage, codepage_label, y, s(130), s(200));
    at(Label_DetectedCodepage, codepage_label + s(130) + m, y + s(4), w - codepage_label - s(130) - m,
       label_h);
    y += row + s(6);
    const int stop_w = s(56);
    const int orphan_w = (w - stop_w - 2 * m) / 2;
    at(ButtonPlus_OrphansLan, 0, y, orphan_w, bh);
    at(ButtonPlus_OrphansSourceCode, orphan_w + m, y, orphan_w, bh);
    at(ButtonPlus_Cancel, w - stop_w, y, stop_w, bh);
    y += bh + m;
    at(Command_showSC, 0, y, w, bh);
    y += bh + m;
    at(Frame_debug, 0, y, w, bh + s(30));
    const int copy_w = (w - s(30)) / 2;
    at(ButtonPlus_copyObjects, s(10), y + s(20), copy_w, bh);
    at(ButtonPlus_copyTranslations, s(20) + copy_w, y + s(20), copy_w, bh);
    // Logs
    const int copy_b = s(56);
    const int third = (h - 2 * m) / 3;
    // Three equal bands; in each, label + 1 is the count, label + 2 the text box and label + 3 its
    // Copy button.
    for (int k = 0; k < 3; ++k) {
        const int top = k * (third + m);
        const int label = k == 0 ? Labels_4 : k == 1 ? Labels_5 : Labels_6;
        at(label, 0, top, s(140), label_h);
        at(label + 1, s(146), top, s(80), label_h);
        at(label + 2, 0, top + label_h + s(2), w - copy_b - m, third - label_h - s(2));
        at(label + 3, w - copy_b, top + label_h + s(2), copy_b, bh);
    }
}

// Controls of page -1 are left alone; SW_SHOWNA shows without activating, and the tab strip's
// selection is set too, for pages chosen by the engine.
void AddInWindowWin32::show_Page(int page) {
    page_ = page;
    for (const Item& item : items_)
        if (item.page >= 0) ShowWindow(item.window, item.page == page ? SW_SHOWNA : SW_HIDE);
    SendMessageW(control(SSTab_Main), TCM_SETCURSEL, page, 0);
}

// Only a tab the user chose is written back into the form; show_Tab, called from the engine, only
// shows the page.
void AddInWindowWin32::select_Tab(int index) {
    if (index < 0 || index >= kPages) return;
    show_Page(index);
    form_->SSTab_Main_Tab = index;
}

void AddInWindowWin32::refresh(bool all) {
    // With all set, the log boxes are rewritten whatever they show.
    fields_.refresh(*form_, *this, all);
    show_Logs(all);
}

// Anything other than Components and KeywordsInstr gives the separated keyword list.
HWND AddInWindowWin32::list_Of(FieldList which) const {
    switch (which) {
        case FieldList::Components:
            return control(ListBox_Components);
        case FieldList::KeywordsInstr:
            return control(List_KeywordsToExclude_Instr);
        case FieldList::KeywordsSeparated:
            break;
    }
    return control(List_KeywordsToExclude_Separated);
}

void AddInWindowWin32::show_Text(FieldText which, const std::string& text) {
    switch (which) {
        case FieldText::Caption:
            set_Text(window_, text);
            break;
        case FieldText::LanguageFile:
            set_Text(control(Text_LanguageFile), text);
            break;
        case FieldText::ProjectLanguage:
            set_Text(control(Text_ProjectLanguage), text);
            break;
        case FieldText::ProjectName:
            set_Text(control(Text_ProjectName), text);
            break;
        case FieldText::Status:
            // The status goes to the status bar's first part; the wide string lives until
            // SendMessageW returns.
            SendMessageW(control(StatusBar_Main), SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(qj::wide_Of(text).c_str()));
            break;
        case FieldText::Codepage:
            set_Text(control(Combo_Codepage), text);
            break;
        case FieldText::DetectedCodepage:
            set_Text(control(Label_DetectedCodepage), text);
            break;
        case FieldText::ReplacedCount:
            set_Text(control(Label_ReplacedCount), text);
            break;
        case FieldText::IgnoredCount:
            set_Text(control(Label_IgnoredCount), text);
            break;
        case FieldText::HeldCount:
            set_Text(control(Label_HeldCount), text);
            break;
    }
}

void AddInWindowWin32::show_Option(std::size_t index, bool checked) {
    SendMessageW(control(static_cast<ControlId>(Check_deletelan + index)), BM_SETCHECK,
                 checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void AddInWindowWin32::show_Type(std::size_t index, bool checked) {
    SendMessageW(control(static_cast<ControlId>(chkFRM + index)), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED,
                 0);
}

namespace {
// A row's text in a list view (keyword lists, checked) or a list box
// (components, selected): inserted at `index`, or put in place of the row there.
void put_Row(HWND list, bool checks, int index, const ListItem& row, bool insert) {
    const std::wstring text = qj::wide_Of(row.Text);
    if (checks) {
        LVITEMW item = {};
        item.mask = LVIF_TEXT;
        item.iItem = index;
        item.pszText = const_cast<wchar_t*>(text.c_str());
        SendMessageW(list, insert ? LVM_INSERTITEMW : LVM_SETITEMTEXTW, insert ? 0 : index,
                     reinterpret_cast<LPARAM>(&item));
        ListView_SetCheckState(list, index, row.Selected);
        return;
    }
    if (!insert) SendMessageW(list, LB_DELETESTRING, index, 0);
    SendMessageW(list, LB_INSERTSTRING, index, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageW(list, LB_SETSEL, row.Selected ? TRUE : FALSE, index);
}
}  // namespace

// Redraw is off while the rows go in, and the list is repainted once at the end; a list box first
// reserves room for rows.size() items at 32 bytes each.
void AddInWindowWin32::fill_List(FieldList which, const std::vector<ListItem>& rows) {
    HWND list = list_Of(which);
    const bool checks = which != FieldList::Components;
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, checks ? LVM_DELETEALLITEMS : LB_RESETCONTENT, 0, 0);
    if (!checks) SendMessageW(list, LB_INITSTORAGE, rows.size(), rows.size() * 32);
    for (std::size_t i = 0; i < rows.size(); ++i) put_Row(list, checks, static_cast<int>(i), rows[i], true);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

void AddInWindowWin32::show_Row(FieldList which, std::size_t index, const ListItem& row, bool text_changed) {
    HWND list = list_Of(which);
    const bool checks = which != FieldList::Components;
    // Keyword rows are always rewritten; a component row whose text is unchanged only gets its
    // selection set, so it is not deleted and inserted again.
    if (text_changed || checks) {
        put_Row(list, checks, static_cast<int>(index), row, false);
    } else {
        SendMessageW(list, LB_SETSEL, row.Selected ? TRUE : FALSE, static_cast<LPARAM>(index));
    }
}

void AddInWindowWin32::show_CurrentRow(long row) {
    // Negative rows are ignored; FALSE scrolls the row until it is fully in view.
    if (row >= 0) SendMessageW(control(ListBox_Components), LB_SETCARETINDEX, row, FALSE);
}

void AddInWindowWin32::show_Bar(std::size_t index, int max, int value, bool visible) {
    HWND bar = control(static_cast<ControlId>(ProgressBar_main + index));
    SendMessageW(bar, PBM_SETRANGE32, 0, max);
    SendMessageW(bar, PBM_SETPOS, value, 0);
    // Shown or hidden only when that differs, so a run that calls this per step causes no repeated
    // ShowWindow calls.
    if ((IsWindowVisible(bar) != FALSE) != visible) ShowWindow(bar, visible ? SW_SHOWNA : SW_HIDE);
}

// e[0] to e[3] go to Save, Process Project, Close and Add new string, e[4] to the tab strip and
// every page control except Stop and those three buttons (Close is on no page), and e[5] to Stop.
void AddInWindowWin32::show_Enabled(const std::array<bool, 6>& e) {
    EnableWindow(control(ButtonPlus_save), e[0]);
    EnableWindow(control(cmdProcessProject), e[1]);
    EnableWindow(control(cmdCancel), e[2]);
    EnableWindow(control(Command_AddManually), e[3]);
    // The tab strip and what is on its pages.
    EnableWindow(control(SSTab_Main), e[4]);
    for (const Item& item : items_)
        if (item.page >= 0 && GetDlgCtrlID(item.window) != ButtonPlus_Cancel &&
            GetDlgCtrlID(item.window) != ButtonPlus_save && GetDlgCtrlID(item.window) != cmdProcessProject &&
            GetDlgCtrlID(item.window) != Command_AddManually)
            EnableWindow(item.window, e[4]);
    EnableWindow(control(ButtonPlus_Cancel), e[5]);
}

void AddInWindowWin32::show_Tab(int tab) {
    show_Page(tab);
}

// Fields the user cannot type into give an empty string.
std::string AddInWindowWin32::typed_Text(FieldText which) {
    switch (which) {
        case FieldText::LanguageFile:
            return text_Of(control(Text_LanguageFile));
        case FieldText::ProjectLanguage:
            return text_Of(control(Text_ProjectLanguage));
        case FieldText::ProjectName:
            return text_Of(control(Text_ProjectName));
        case FieldText::Codepage:
            return text_Of(control(Combo_Codepage));
        default:
            return {};
    }
}

bool AddInWindowWin32::option_Checked(std::size_t index) {
    return SendMessageW(control(static_cast<ControlId>(Check_deletelan + index)), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool AddInWindowWin32::type_Checked(std::size_t index) {
    return SendMessageW(control(static_cast<ControlId>(chkFRM + index)), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

std::size_t AddInWindowWin32::row_Count(FieldList which) {
    const bool checks = which != FieldList::Components;
    const LRESULT n = SendMessageW(list_Of(which), checks ? LVM_GETITEMCOUNT : LB_GETCOUNT, 0, 0);
    // A negative answer (an error) counts as no rows.
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

bool AddInWindowWin32::row_Selected(FieldList which, std::size_t index) {
    HWND list = list_Of(which);
    if (which != FieldList::Components) return ListView_GetCheckState(list, static_cast<int>(index)) != 0;
    // LB_GETSEL gives a positive value for a selected row, 0 for an unselected one and a negative
    // one on error, which counts as not selected.
    return SendMessageW(list, LB_GETSEL, index, 0) > 0;
}

long AddInWindowWin32::current_Row() {
    return static_cast<long>(SendMessageW(control(ListBox_Components), LB_GETCARETINDEX, 0, 0));
}

int AddInWindowWin32::current_Tab() {
    return page_;
}

void AddInWindowWin32::show_Logs(bool all) {
    // Each entry costs the text boxes more than the engine: during a handler
    // they catch up a few times a second, and fully once it ends.
    const ULONGLONG now = GetTickCount64();
    // During a handler, a refresh without `all` within 250 ms of the last one shows nothing, so
    // the boxes update at most four times a second.
    if (busy_ && !all && now - logs_shown_at_ < kLogsEveryMs) return;
    logs_shown_at_ = now;
    const auto show = [&](ControlId id, std::string_view text, std::string& shown) {
        // A box is rewritten only when its text differs from what it last showed, kept in its
        // *_shown_ field, unless all is asked.
        if (!all && text == shown) return;
        shown.assign(text);
        set_Text(control(id), shown);
    };
    show(Text_Log_replace, form_->Text_Log_replace(), replaced_shown_);
    show(Text_Log_ignore, form_->Text_Log_ignore(), ignored_shown_);
    show(Text_Log_held, form_->Text_Log_held(), held_shown_);
}

void AddInWindowWin32::pull() {
    fields_.pull(*form_, *this);
}

bool AddInWindowWin32::run_Handler(const std::function<void()>& handler) {
    // A handler that starts while another runs (a click taken during a yield) is refused with
    // false.
    if (busy_) return false;
    busy_ = true;
    // The engine first takes what was typed and ticked, since edits reach it only this way.
    pull();
    try {
        handler();
    } catch (const std::exception& e) {
        // An error the handler does not trap: a message, and the window goes on.
        port_->show_Message(e.what(), "QJ Language", MessageIcon::Critical);
    }
    // busy_ is cleared before the refresh, so show_Logs is no longer held back by its interval.
    busy_ = false;
    refresh();
    // A handler that unloaded or hid the form also hides the window.
    if (!form_->Visible() && IsWindowVisible(window_)) ShowWindow(window_, SW_HIDE);
    return true;
}

void AddInWindowWin32::command(int id, int code) {
    frmAddIn& f = *form_;
    // Stop passes while a handler runs and is called directly, inside that handler's yield, so the
    // engine sees it mid-search; every other command waits until no handler is busy.
    if (id == ButtonPlus_Cancel && code == BN_CLICKED) {
        // Stop reaches the engine in the middle of a search.
        if (busy_)
            f.ButtonPlus_Cancel();
        else
            run_Handler([&] { f.ButtonPlus_Cancel(); });
        return;
    }
    if (busy_) return;
    if (code == BN_CLICKED && id >= chkFRM && id <= chkDOB) {
        // The type check boxes go through a table of member pointers indexed from chkFRM, so their
        // ids must run without gaps up to chkDOB.
        run_Handler([&, id] { (f.*kTypeClicks[static_cast<std::size_t>(id - chkFRM)])(); });
        return;
    }
    // Other notifications, such as typing or a change of selection, are not handled here; pull
    // reads their state before the next handler.
    if (code != BN_CLICKED) return;
    std::function<void()> h;
    switch (id) {
        case Command_browse:
            h = [&] { f.Command_browse(); };
            break;
        case ButtonPlus_save:
            h = [&] { f.ButtonPlus_save(); };
            break;
        case cmdProcessProject:
            h = [&] { f.cmdProcessProject(); };
            break;
        case Command_AddManually:
            h = [&] { f.Command_AddManually(); };
            break;
        case cmdSelectAll_Components:
            h = [&] { f.cmdSelectAll_Components(); };
            break;
        case cmdUnSelectAll:
            h = [&] { f.cmdUnSelectAll(); };
            break;
        case ButtonPlus_AllInstr:
            h = [&] { f.ButtonPlus_AllInstr(); };
            break;
        case ButtonPlus_UnAllInstr:
            h = [&] { f.ButtonPlus_UnAllInstr(); };
            break;
        case Command_KeywordAdd_Instr:
            h = [&] { f.Command_KeywordAdd_Instr(); };
            break;
        case Command_KeywordDelete_Instr:
            h = [&] { f.Command_KeywordDelete_Instr(); };
            break;
        case Command_Keyword_Defaults_Instr:
            h = [&] { f.Command_Keyword_Defaults_Instr(); };
            break;
        case ButtonPlus_AllSeparated:
            h = [&] { f.ButtonPlus_AllSeparated(); };
            break;
        case ButtonPlus_UnAllSeparated:
            h = [&] { f.ButtonPlus_UnAllSeparated(); };
            break;
        case Command_KeywordAdd_Sepatated:
            h = [&] { f.Command_KeywordAdd_Sepatated(); };
            break;
        case Command_KeywordDelete_Separated:
            h = [&] { f.Command_KeywordDelete_Separated(); };
            break;
        case Command_Keyword_Defaults_Separated:
            h = [&] { f.Command_Keyword_Defaults_Separated(); };
            break;
        case ButtonPlus_OrphansLan:
            h = [&] { f.ButtonPlus_OrphansLan(); };
            break;
        case ButtonPlus_OrphansSourceCode:
            h = [&] { f.ButtonPlus_OrphansSourceCode(); };
            break;
        case Command_showSC:
            h = [&] { f.Command_showSC(); };
            break;
        case ButtonPlus_copyObjects:
            h = [&] { f.ButtonPlus_copyObjects(); };
            break;
        case ButtonPlus_copyTranslations:
            h = [&] { f.ButtonPlus_copyTranslations(); };
            break;
        case ButtonPlus_copyToClipbpard_0:
            h = [&] { f.ButtonPlus_copyToClipbpard(0); };
            break;
        case ButtonPlus_copyToClipbpard_1:
            h = [&] { f.ButtonPlus_copyToClipbpard(1); };
            break;
        case ButtonPlus_copyToClipbpard_2:
            h = [&] { f.ButtonPlus_copyToClipbpard(2); };
            break;
        case cmdCancel:
            h = [&] { f.cmdCancel(); };
            break;
        // IDCANCEL comes from Escape through IsDialogMessageW.
        case IDCANCEL:
            h = [&] { f.cmdCancel(); };
            break;  // Escape closes, as the Close button
        default:
            break;
    }
    if (h) run_Handler(h);
}

// Messages that arrive before WM_NCCREATE, or after the destructor cleared the pointer, have no
// object and go to DefWindowProcW.
LRESULT CALLBACK AddInWindowWin32::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        reinterpret_cast<AddInWindowWin32*>(create->lpCreateParams)->window_ = window;
    }
    auto* self = reinterpret_cast<AddInWindowWin32*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self || !self->window_) return DefWindowProcW(window, message, wparam, lparam);
    return self->handle(message, wparam, lparam);
}

LRESULT AddInWindowWin32::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_COMMAND:
            // LOWORD is the control id and HIWORD the notification code.
            command(LOWORD(wparam), HIWORD(wparam));
            return 0;
        case WM_NOTIFY: {
            const auto* note = reinterpret_cast<const NMHDR*>(lparam);
            // The tab strip changed its selection, by mouse or keyboard; the page follows it.
            if (note->idFrom == SSTab_Main && note->code == TCN_SELCHANGE) {
                select_Tab(static_cast<int>(SendMessageW(note->hwndFrom, TCM_GETCURSEL, 0, 0)));
                return 0;
            }
            break;
        }
        case WM_LBUTTONDBLCLK:
            run_Handler([this] { form_->Form_DblClick(); });
            return 0;
        case WM_SETCURSOR:
            // When the port's boxes take the cursor for this window, TRUE keeps the default one
            // from being set.
            if (port_->boxes().cursor_For(window_, lparam)) return TRUE;
            break;
        // Returning 0 keeps DefWindowProcW from destroying the window: closing only unloads and
        // hides it, and the window lives until the destructor.
        case WM_CLOSE:
            // Never in the middle of a handler; otherwise the title bar's close
            // unloads the window as closing a form does.
            if (!busy_) run_Handler([this] { form_->Unload(); });
            if (!busy_) ShowWindow(window_, SW_HIDE);
            return 0;
        case WM_DPICHANGED: {
            // The new DPI is in HIWORD; use_Dpi sets the size from twips, so only the position of
            // the suggested rectangle is taken.
            use_Dpi(HIWORD(wparam));
            const auto* suggested = reinterpret_cast<const RECT*>(lparam);
            SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_ERASEBKGND: {
            // The page's colour under the pages' controls, the window's
            // elsewhere. The tab strip paints its page around its siblings
            // only (it clips them, lying under them), so the window paints
            // what lies under a frame or a label itself; it does not clip its
            // children for that, and they paint over it.
            auto* dc = reinterpret_cast<HDC>(wparam);
            RECT client;
            GetClientRect(window_, &client);
            FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
            HWND tabs = control(SSTab_Main);
            RECT page;
            GetWindowRect(tabs, &page);
            // The strip's rectangle is turned from screen into client coordinates, two points.
            MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&page), 2);
            SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
            FillRect(dc, &page, GetSysColorBrush(COLOR_WINDOW));
            // Returning 1 tells Windows the background is erased.
            return 1;
        }
        case WM_CTLCOLORSTATIC: {
            // Labels, check boxes, frames and the read-only log boxes on a
            // page draw on the page's colour.
            const auto* child = reinterpret_cast<HWND>(lparam);
            const bool on_page = std::any_of(items_.begin(), items_.end(), [&](const Item& item) {
                return item.window == child && item.page >= 0;
            });
            // Returns the page colour's brush for page controls; a brush from GetSysColorBrush is
            // never deleted.
            if (on_page) {
                SetBkColor(reinterpret_cast<HDC>(wparam), GetSysColor(COLOR_WINDOW));
                return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
            }
            break;
        }
        default:
            break;
    }
    return DefWindowProcW(window_, message, wparam, lparam);
}

void AddInWindowWin32::set_VBInstance(VBE* instance) {
    form_->set_VBInstance(instance);
}

void AddInWindowWin32::set_UnloadHandler(std::function<void()> handler) {
    form_->set_UnloadHandler(std::move(handler));
}

void AddInWindowWin32::Show() {
    form_->Show();
    // The project's code page is guessed once, the first time the window shows.
    if (!form_->codepage_Guessed()) form_->guess_ProjectCodepage();
    refresh();
    // A hidden window is centred again each time it shows; one already showing keeps its place.
    if (!IsWindowVisible(window_)) {
        // Centred on the IDE's window (the active one, whose menu opened it).
        HWND host = GetForegroundWindow();
        RECT area = {};
        // With no foreground window, this window itself, or no rectangle for it, the work area of
        // this window's monitor, or the primary one, is used.
        if (!host || host == window_ || !GetWindowRect(host, &area)) {
            MONITORINFO monitor = {};
            monitor.cbSize = sizeof(monitor);
            GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
            area = monitor.rcWork;
        }
        RECT own;
        GetWindowRect(window_, &own);
        const int w = own.right - own.left, h = own.bottom - own.top;
        // Centred: a 600 px window in an area from 0 to 1920 goes to 0 + (1920 - 600) / 2 = 660.
        SetWindowPos(window_, nullptr, area.left + (area.right - area.left - w) / 2,
                     area.top + (area.bottom - area.top - h) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
}

void AddInWindowWin32::Hide() {
    form_->Hide();
    ShowWindow(window_, SW_HIDE);
}

void AddInWindowWin32::Unload() {
    // Unload stores the options as ticked, also when no click carried them over yet.
    if (form_->Loaded() && !busy_) pull();
    form_->Unload();
    ShowWindow(window_, SW_HIDE);
}

bool AddInWindowWin32::Loaded() const {
    return form_->Loaded();
}

bool AddInWindowWin32::Visible() const {
    return form_->Visible();
}

}  // namespace QJ_Language_AddIn
