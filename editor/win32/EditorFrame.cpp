/*
 * Provides the main window: EditorFrame owns the document, the commands, the workbench and the
 * grid, and connects their callbacks to menus, controls and the status bar. As the document's
 * listener it receives grid_Reset, cell_Changed, row_Appended, state_Changed and column_Changed,
 * and keeps the filter, the captions and the menu states in step. Window messages flow from proc
 * through handle to command. run_Loop gives keys first to the visible modeless dialogs, then to
 * the accelerators. Filter counts and lookups are deliberately deferred, the counts by a 600 ms
 * timer and the lookups by a message posted after the first paint, so that opening a file and
 * typing stay responsive.
 */
#include "EditorFrame.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <filesystem>

#include "CodepageDialogs.h"
#include "ControlIds.h"
#include "Counted.h"
#include "Dpi.h"
#include "FileDialog.h"
#include "Preferences.h"
#include "ReplaceWindow.h"
#include "StdPattern.h"
#include "TranslationWindow.h"
#include "Wide.h"
#include "WinPort.h"
#include "qj_dialogs/WinSettingsStore.h"
#include "qj_review/Progress.h"

namespace Babelbox::win {

namespace {
// kClass is registered once in create. kCountsTimer is the timer id shared by every caller that
// reschedules the counts.
constexpr wchar_t kClass[] = L"BabelboxMain";
constexpr UINT_PTR kCountsTimer = 1;
// A private message posted after the first paint, so the lookups are built outside the paint.
constexpr UINT kBuildLookups = WM_APP + 50;
// The settings section that holds the window size and the two key column widths, all stored in
// 96-DPI units.
constexpr const char* kLayout = "Layout";
// The exchange formats' libraries (libgettextpo, libxml2) are not built for
// Windows here: the entries say so instead of offering what would fail.
constexpr wchar_t kNoExchange[] = L" (needs libgettextpo and libxml2, not in the Windows build)";

// The filter kinds in the order of the combo.
constexpr RowKind kKinds[] = {RowKind::All,      RowKind::Untranslated, RowKind::NeedsReview,
                              RowKind::Warnings, RowKind::Matching,     RowKind::NotFitting};

// Directories do not count as files. last_used_ receives this predicate to check its entries.
bool file_Exists(const std::string& path) {
    const DWORD a = GetFileAttributesW(wide(path).c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// Measures the text in pixels with `font` selected into the window's DC, restoring the DC's
// previous font afterwards.
int text_Width(HWND hwnd, HFONT font, const std::wstring& text) {
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return size.cx;
}
}  // namespace

// Status text and busy sign on the window; questions to the modal port
// (the system's boxes, or a test's answers).
class FramePort final : public UserPort {
public:
    // Questions go unchanged to the modal port. Status text and the busy state go both to the main
    // window and to that port.
    FramePort(UserPort& modal, std::function<void(std::string_view)> status, std::function<void(bool)> busy)
        : modal_(modal), status_(std::move(status)), busy_(std::move(busy)) {}
    bool ask_YesNo(std::string_view text, std::string_view title, Icon icon) override {
        return modal_.ask_YesNo(text, title, icon);
    }
    std::string ask_Input(std::string_view prompt, std::string_view title, std::string_view d) override {
        return modal_.ask_Input(prompt, title, d);
    }
    qj_dialogs::Answer ask_YesNoCancel(std::string_view text, std::string_view title, Icon icon) override {
        return modal_.ask_YesNoCancel(text, title, icon);
    }
    std::string ask_Choice(std::string_view prompt, std::string_view title,
                           const std::vector<std::string>& items, std::size_t selected) override {
        return modal_.ask_Choice(prompt, title, items, selected);
    }
    void show_Message(std::string_view text, std::string_view title, Icon icon) override {
        modal_.show_Message(text, title, icon);
    }
    void show_Status(std::string_view text) override {
        status_(text);
        modal_.show_Status(text);
    }
    // The modal port is told first, then the frame's own marquee and cursor.
    void set_Busy(bool busy) override {
        modal_.set_Busy(busy);
        busy_(busy);
    }

private:
    UserPort& modal_;
    std::function<void(std::string_view)> status_;
    std::function<void(bool)> busy_;
};

// Members are initialised in their declaration order. prompts_ and the settings store point either
// to what the options supplied or to an owned instance created only when none was supplied.
EditorFrame::EditorFrame(Options options)
    : doc_(admin_),
      program_dir_(std::move(options.program_dir)),
      own_prompts_(options.prompts ? nullptr : std::make_unique<WinPort>()),
      prompts_(options.prompts ? options.prompts : own_prompts_.get()),
      frame_port_(std::make_unique<FramePort>(
          *prompts_, [this](std::string_view text) { show_Status(std::string(text)); },
          [this](bool busy) { set_Busy(busy); })),
      own_settings_(options.settings ? nullptr : std::make_unique<qj_dialogs::WinSettingsStore>()),
      last_used_(options.settings ? *options.settings : *own_settings_, file_Exists),
      commands_(doc_, *frame_port_, last_used_),
      workbench_(doc_, commands_, *frame_port_),
      grid_(doc_),
      open_dialog_(std::move(options.open_dialog)),
      ends_program_(options.ends_Program) {
    ini_file_name_ = preferences_Path(program_dir_);
    // The measurer feeds fits_, and the grid reads fits_ to mark cells whose text does not fit.
    fits_.set_Measurer(&measurer_);
    grid_.set_Fits(&fits_);
    doc_.set_Listener(this);
    // The save asks here when some texts cannot be stored. True lets the save go on after a page
    // change, false stops it.
    commands_.on_Unstorable = [this](const std::vector<QJ_Language::UnstorableText>& texts) {
        return resolve_Unstorable(texts);
    };
    last_used_.on_Changed = [this] { show_LastUsed(); };
    workbench_.on_History = [this] {
        show_History();
        // What the status bar and the Warnings list said was of the document
        // before this step: the status goes, the list is made again.
        show_Status({});
        // show_Status({}) writes an empty string to part 0 of the status bar.
        if (show_warnings_) relist_Warnings();
    };
}

// Callbacks into this object are cleared first. The modeless windows are closed before their owner
// hwnd_ is destroyed, and the document stops notifying only after the window is gone.
EditorFrame::~EditorFrame() {
    last_used_.on_Changed = nullptr;
    workbench_.on_History = nullptr;
    translation_.reset();
    replace_.reset();
    if (hwnd_) DestroyWindow(hwnd_);
    doc_.set_Listener(nullptr);
    if (accelerators_) DestroyAcceleratorTable(accelerators_);
    if (font_) DeleteObject(font_);
}

// run_Loop gives each of these a chance at every message through IsDialogMessageW.
std::vector<HWND> EditorFrame::modeless() const {
    std::vector<HWND> out;
    if (translation_ && translation_->hwnd()) out.push_back(translation_->hwnd());
    if (replace_ && replace_->hwnd()) out.push_back(replace_->hwnd());
    return out;
}

bool EditorFrame::create(int show) {
    // The static local registers the window class once per process, however many frames are
    // created.
    static const ATOM registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &EditorFrame::proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
        wc.lpszClassName = kClass;
        return RegisterClassExW(&wc);
    }();
    (void)registered;
    // A missing or non-numeric setting makes std::stoi throw. The sizes then stay 0 and the
    // defaults below apply.
    int width = 0, height = 0;
    try {
        width = std::stoi(last_used_.store().GetSetting(kSettingsApp, kLayout, "Width"));
        height = std::stoi(last_used_.store().GetSetting(kSettingsApp, kLayout, "Height"));
    } catch (const std::exception&) {
    }
    // `this` travels in lpCreateParams so that proc can attach the object at WM_NCCREATE.
    hwnd_ = CreateWindowExW(WS_EX_ACCEPTFILES, kClass, L"Babelbox", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                            GetModuleHandleW(nullptr), this);
    if (!hwnd_) return false;
    dpi_ = dpi_Of(hwnd_);
    // Remembered sizes below 400 by 300 are treated as absent.
    if (width < 400 || height < 300) {
        width = 1100;
        height = 760;
    }
    // Never larger than the monitor's work area: at 144 DPI the remembered
    // size would otherwise push the status bar off the screen.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const int w = std::min(scale(width), static_cast<int>(work.right - work.left));
    const int h = std::min(scale(height), static_cast<int>(work.bottom - work.top));
    RECT at{};
    GetWindowRect(hwnd_, &at);
    // w and h are capped at the work area's size, so each clamp's upper bound is never below its
    // lower bound.
    const int x =
        std::clamp(static_cast<int>(at.left), static_cast<int>(work.left), static_cast<int>(work.right) - w);
    const int y =
        std::clamp(static_cast<int>(at.top), static_cast<int>(work.top), static_cast<int>(work.bottom) - h);
    SetWindowPos(hwnd_, nullptr, x, y, w, h, SWP_NOZORDER);
    // Order matters: apply_Font sends the font to every child and lays them out, so the controls
    // must already exist.
    build_Menus();
    build_Controls();
    apply_Font();
    // Each remembered width replaces one of the two key columns and keeps the grid's current width
    // for the other. Unreadable or non-positive values are skipped.
    for (int col = 0; col < 2; ++col) {
        try {
            const int w =
                std::stoi(last_used_.store().GetSetting(kSettingsApp, kLayout, col ? "Column1" : "Column0"));
            if (w > 0)
                grid_.set_Key_Widths(col == 0 ? w : grid_.column_Width96(0),
                                     col == 1 ? w : grid_.column_Width96(1));
        } catch (const std::exception&) {
        }
    }
    // update_State fills the details and menus; show_LastUsed builds the File menu, which is empty
    // until then.
    update_State();
    last_used_.load_LastUsed();
    show_LastUsed();
    show_History();
    ShowWindow(hwnd_, show);
    UpdateWindow(hwnd_);
    SetFocus(grid_.hwnd());
    return true;
}

void EditorFrame::build_Controls() {
    HINSTANCE inst = GetModuleHandleW(nullptr);
    // Every control starts at 10 by 10 at the origin; layout gives them their real places.
    auto make = [&](DWORD ex, const wchar_t* cls, const wchar_t* text, DWORD style, int id) {
        return CreateWindowExW(ex, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, hwnd_,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), inst, nullptr);
    };
    make(0, L"BUTTON", L"Language file details", BS_GROUPBOX, Frame1);
    make(0, L"STATIC", L"File name", SS_LEFT | SS_CENTERIMAGE, Label_Detail_0);
    make(WS_EX_CLIENTEDGE, L"EDIT", L"", ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP, Text_FileName);
    make(0, L"BUTTON", L"...", BS_PUSHBUTTON | WS_TABSTOP, Command_browse);
    make(0, L"STATIC", L"Objects", SS_LEFT | SS_CENTERIMAGE, Label_Detail_1);
    make(WS_EX_CLIENTEDGE, L"EDIT", L"", ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP, Text_Objects);
    make(0, L"STATIC", L"Languages", SS_LEFT | SS_CENTERIMAGE, Label_Detail_2);
    make(WS_EX_CLIENTEDGE, L"EDIT", L"", ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP, Text_Languages);
    make(0, L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, Combo_Languages);
    make(0, L"STATIC", L"&Show:", SS_LEFT | SS_CENTERIMAGE, Label_Show);
    HWND kind = make(0, L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, Combo_Filter);
    // At first the captions carry no language and no counts; show_FilterCaptions rewrites them
    // once a language is chosen.
    for (RowKind k : kKinds)
        SendMessageW(kind, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(filter_Caption(k, {})).c_str()));
    SendMessageW(kind, CB_SETCURSEL, 0, 0);
    make(0, L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, Combo_FilterLanguage);
    HWND search = make(WS_EX_CLIENTEDGE, L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, Edit_Search);
    SendMessageW(search, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(L"Search in every column"));
    make(0, L"STATIC", L"", SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX, Label_FilterCounts);
    GridWindow::create(hwnd_, MSFlexGrid_Objects, &grid_);
    // LVS_EX_DOUBLEBUFFER keeps the list from flickering when refresh_Progress refills it. The
    // list stays hidden until View > Progress is chosen.
    HWND progress =
        make(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"", LVS_REPORT | LVS_NOSORTHEADER | WS_TABSTOP, List_Progress);
    ListView_SetExtendedListViewStyle(progress, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    const wchar_t* headers[] = {L"Language", L"Translated", L"Needs review", L"With warnings"};
    for (int i = 0; i < 4; ++i) {
        LVCOLUMNW c{};
        c.mask = LVCF_TEXT | LVCF_WIDTH;
        c.pszText = const_cast<wchar_t*>(headers[i]);
        c.cx = 150;
        ListView_InsertColumn(progress, i, &c);
    }
    ShowWindow(progress, SW_HIDE);
    ShowWindow(make(WS_EX_CLIENTEDGE, L"LISTBOX", L"",
                    LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, List_Warnings),
               SW_HIDE);
    status_ = make(0, STATUSCLASSNAMEW, L"", SBARS_SIZEGRIP, StatusBar_Main);
    // The marquee is a child of the status bar, placed in its third part by layout and shown only
    // while set_Busy(true) is in effect.
    busy_ = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | PBS_MARQUEE, 0, 0, 10, 10, status_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(ProgressBar_main)), inst, nullptr);

    grid_.on_Activate = [this] { open_TranslationWindow(); };
    grid_.on_Edit = [this](int row, int col, const std::string& text) {
        workbench_.edit_Cell(row, col, text);
    };
    // The translation window follows the grid's current cell, and the status bar shows that
    // column's page.
    grid_.on_Current = [this] {
        if (translation_) translation_->follow(grid_.current_Row(), grid_.current_Col());
        show_ColumnCodepage();
    };
    grid_.on_Header_Menu = [this](int col, POINT at) {
        if (!doc_.is_Open()) return;
        HMENU menu = CreatePopupMenu();
        AppendMenuW(menu, MF_STRING, 1, (L"Code page of " + wide(doc_.get_Language(col)) + L"...").c_str());
        if (TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd_, nullptr) == 1)
            choose_Codepage(col);
        DestroyMenu(menu);
    };
    // first_paint_reported_ is cleared in grid_Reset, so on_First_Paint fires once for each opened
    // file.
    grid_.on_Painted = [this] {
        if (!first_paint_reported_ && doc_.is_Open()) {
            first_paint_reported_ = true;
            if (on_First_Paint) on_First_Paint();
        }
        // A file just opened is on the screen: the lookups it was shown
        // without are built now, before the user can ask for what needs them.
        if (!doc_.has_Lookups() && !lookups_posted_) {
            lookups_posted_ = true;
            PostMessageW(hwnd_, kBuildLookups, 0, 0);
        }
    };
}

// The File menu is created empty here; show_LastUsed fills and refills it.
void EditorFrame::build_Menus() {
    HMENU bar = CreateMenu();
    file_menu_ = CreatePopupMenu();
    edit_menu_ = CreatePopupMenu();
    HMENU language = CreatePopupMenu();
    view_menu_ = CreatePopupMenu();
    // The File menu is filled by show_LastUsed.
    AppendMenuW(edit_menu_, MF_STRING, menu_undo, L"&Undo\tCtrl+Z");
    AppendMenuW(edit_menu_, MF_STRING, menu_redo, L"&Redo\tCtrl+Y");
    AppendMenuW(edit_menu_, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(edit_menu_, MF_STRING, menu_add_language, L"&Add new language");
    AppendMenuW(edit_menu_, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(edit_menu_, MF_STRING, menu_add_key, L"A&dd key\tCtrl+N");
    AppendMenuW(edit_menu_, MF_STRING, menu_delete_key, L"Delete key\tDel");
    AppendMenuW(edit_menu_, MF_STRING, menu_find_key, L"Find key\tCtrl+F");
    AppendMenuW(edit_menu_, MF_STRING, menu_find_next, L"Find next\tF3");
    AppendMenuW(edit_menu_, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(edit_menu_, MF_STRING, menu_refresh, L"Refresh\tF5");
    AppendMenuW(edit_menu_, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(edit_menu_, MF_STRING, menu_replace, L"Find and re&place...\tCtrl+H");
    AppendMenuW(edit_menu_, MF_STRING, menu_mark_reviewed, L"&Mark reviewed\tCtrl+R");
    AppendMenuW(language, MF_STRING, menu_codepage, L"Code &page of this column...");
    AppendMenuW(view_menu_, MF_STRING, menu_progress, L"&Progress");
    AppendMenuW(view_menu_, MF_STRING, menu_warnings, L"&Warnings");
    AppendMenuW(view_menu_, MF_STRING, menu_form_preview, L"&Form preview");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file_menu_), L"&File");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit_menu_), L"&Edit");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(language), L"&Language");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view_menu_), L"&View");
    SetMenu(hwnd_, bar);

    // Redo has two chords, Ctrl+Y and Ctrl+Shift+Z. Delete has no modifier, so run_Loop withholds
    // it from the accelerators while an edit box has focus.
    ACCEL keys[] = {
        {FCONTROL | FVIRTKEY, 'O', open_menu},
        {FCONTROL | FVIRTKEY, 'S', menu_save},
        {FCONTROL | FVIRTKEY, 'Z', menu_undo},
        {FCONTROL | FVIRTKEY, 'Y', menu_redo},
        {FCONTROL | FSHIFT | FVIRTKEY, 'Z', menu_redo},
        {FCONTROL | FVIRTKEY, 'N', menu_add_key},
        {FVIRTKEY, VK_DELETE, menu_delete_key},
        {FCONTROL | FVIRTKEY, 'F', menu_find_key},
        {FVIRTKEY, VK_F3, menu_find_next},
        {FVIRTKEY, VK_F5, menu_refresh},
        {FCONTROL | FVIRTKEY, 'H', menu_replace},
        {FCONTROL | FVIRTKEY, 'R', menu_mark_reviewed},
    };
    accelerators_ = CreateAcceleratorTableW(keys, static_cast<int>(std::size(keys)));
}

// Runs at creation and whenever the DPI changes. The font is made again for dpi_ and handed to
// every direct child, to the grid and to the translation window, then everything is laid out
// again.
void EditorFrame::apply_Font() {
    if (font_) DeleteObject(font_);
    font_ = message_Font(dpi_);
    for (HWND child = GetWindow(hwnd_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    grid_.set_Font(font_, dpi_);
    if (translation_) translation_->set_Dpi();
    layout();
    InvalidateRect(hwnd_, nullptr, TRUE);
}

// Controls are placed from the top down: a details frame with two rows, the filter bar, then the
// grid filling the rest. The progress panel, when shown, takes the bottom, and the warnings panel
// takes the right side.
void EditorFrame::layout() {
    if (!hwnd_ || !status_) return;
    RECT rc{};
    GetClientRect(hwnd_, &rc);
    // A status bar places itself along its parent's bottom edge when it receives WM_SIZE; its
    // height is read back afterwards.
    SendMessageW(status_, WM_SIZE, 0, 0);
    RECT sb{};
    GetWindowRect(status_, &sb);
    const int status_h = sb.bottom - sb.top;
    // Each part is given by its right edge, and −1 runs to the end. If scale(480) and scale(130)
    // are 480 and 130, a 1000-pixel client gets edges at 520 and 870. The maxima keep parts 0 and
    // 1 at least 100 and 110 pixels.
    const int parts[] = {std::max(100, static_cast<int>(rc.right) - scale(480)),
                         std::max(110, static_cast<int>(rc.right) - scale(130)), -1};
    SendMessageW(status_, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(parts));
    RECT busy{};
    SendMessageW(status_, SB_GETRECT, 2, reinterpret_cast<LPARAM>(&busy));
    InflateRect(&busy, -2, -2);
    // The marquee fills part 2 less a 2-pixel inset, and scale(16) is kept free on the right for
    // the size grip.
    MoveWindow(busy_, busy.left, busy.top, busy.right - busy.left - scale(16), busy.bottom - busy.top, TRUE);

    TEXTMETRICW tm{};
    HDC dc = GetDC(hwnd_);
    HGDIOBJ old = SelectObject(dc, font_);
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
    const int m = scale(8), gap = scale(6);
    // h is the height of a one-line edit or combo: the font's height plus scale(8).
    const int h = tm.tmHeight + scale(8);  // an edit or combo line
    const int w = rc.right;
    auto label = [&](int id) { return text_Width(hwnd_, font_, window_Text(item(id))) + scale(6); };
    auto place = [&](int id, int x, int y, int cx, int cy) {
        MoveWindow(item(id), x, y, std::max(cx, 1), cy, FALSE);
    };

    const int frame_top = m / 2;
    const int row1 = frame_top + tm.tmHeight + scale(4);
    const int row2 = row1 + h + gap;
    const int frame_bottom = row2 + h + m;
    place(Frame1, m, frame_top, w - 2 * m, frame_bottom - frame_top);
    const int inner = 2 * m;
    // Both detail rows use the wider of their two labels, so the boxes start at the same x.
    const int label_w = std::max({label(Label_Detail_0), label(Label_Detail_1)});
    const int browse_w = text_Width(hwnd_, font_, L"...") + scale(24);
    place(Label_Detail_0, inner, row1, label_w, h);
    place(Text_FileName, inner + label_w, row1, w - 2 * inner - label_w - browse_w - gap, h);
    place(Command_browse, w - inner - browse_w, row1, browse_w, h);
    const int number_w = text_Width(hwnd_, font_, L"0000000000") + scale(12);
    int x = inner;
    place(Label_Detail_1, x, row2, label_w, h);
    x += label_w;
    place(Text_Objects, x, row2, number_w, h);
    x += number_w + 2 * gap;
    const int languages_w = label(Label_Detail_2);
    place(Label_Detail_2, x, row2, languages_w, h);
    x += languages_w;
    place(Text_Languages, x, row2, number_w, h);
    x += number_w + 2 * gap;
    // A drop-down combo's height includes its open list, hence the extra scale(200). The width
    // stays between scale(80) and scale(260).
    place(Combo_Languages, x, row2, std::min(scale(260), std::max(scale(80), w - inner - x)), h + scale(200));

    const int bar = frame_bottom + gap;
    x = m;
    place(Label_Show, x, bar, label(Label_Show), h);
    x += label(Label_Show);
    const int kind_w = text_Width(hwnd_, font_, L"Matching the search (100000)") + scale(40);
    place(Combo_Filter, x, bar, kind_w, h + scale(200));
    x += kind_w + gap;
    const int language_w = scale(170);
    place(Combo_FilterLanguage, x, bar, language_w, h + scale(200));
    x += language_w + gap;
    const int counts_w = text_Width(hwnd_, font_, L"100000 of 100000 rows shown") + scale(8);
    // The search box takes the width left over before the counts label, but never less than
    // scale(80).
    place(Edit_Search, x, bar, std::max(scale(80), w - m - counts_w - gap - x), h);
    place(Label_FilterCounts, w - m - counts_w, bar, counts_w, h);

    const int grid_top = bar + h + gap;
    int grid_bottom = rc.bottom - status_h - m / 2;
    // The progress panel is fixed at scale(140) high and takes its height from the grid's bottom.
    if (show_progress_) {
        const int ph = scale(140);
        place(List_Progress, m, grid_bottom - ph, w - 2 * m, ph);
        grid_bottom -= ph + gap;
    }
    int grid_right = w - m;
    if (show_warnings_) {
        // The warnings panel is scale(360) wide, or a third of the client, whichever is smaller.
        const int ww = std::min(scale(360), w / 3);
        place(List_Warnings, w - m - ww, grid_top, ww, grid_bottom - grid_top);
        grid_right -= ww + gap;
    }
    // The grid is kept at least scale(60) high, even when the panels leave less room.
    MoveWindow(grid_.hwnd(), m, grid_top, grid_right - m, std::max(grid_bottom - grid_top, scale(60)), FALSE);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

LRESULT CALLBACK EditorFrame::proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    // WM_GETMINMAXINFO arrives before WM_NCCREATE. It finds no user data yet and goes to
    // DefWindowProcW.
    if (message == WM_NCCREATE) {
        auto* self = static_cast<EditorFrame*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        self->hwnd_ = hwnd;
        if (self->own_prompts_) self->own_prompts_->set_Owner(hwnd);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<EditorFrame*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, message, wparam, lparam);
    return self->handle(message, wparam, lparam);
}

LRESULT EditorFrame::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_SIZE:
            layout();
            return 0;
        case WM_GETMINMAXINFO: {
            auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
            // The minimum size scales with the DPI, so the filter bar still fits after a move to a
            // denser monitor.
            info->ptMinTrackSize = {scale(520), scale(360)};
            return 0;
        }
        case 0x02E0: {  // WM_DPICHANGED: the window moved to a monitor of another DPI
            // The X and Y DPI are equal here; the Y value is in the high word. lparam holds the
            // window rectangle the system proposes for the new DPI.
            dpi_ = HIWORD(wparam);
            const auto* r = reinterpret_cast<const RECT*>(lparam);
            SetWindowPos(hwnd_, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            apply_Font();
            return 0;
        }
        case WM_SETFOCUS:
            SetFocus(grid_.hwnd());
            return 0;
        case WM_COMMAND: {
            const WORD id = LOWORD(wparam), code = HIWORD(wparam);
            if (id == Combo_Filter || id == Combo_FilterLanguage) {
                if (code == CBN_SELCHANGE) apply_Filter();
                return 0;
            }
            if (id == Edit_Search) {
                // A non-empty search switches the filter to index 4 of kKinds, RowKind::Matching.
                // Clearing the search leaves the kind as it was.
                if (code == EN_CHANGE) {
                    // Typing a search shows what matches it.
                    if (GetWindowTextLengthW(item(Edit_Search)) > 0)
                        SendMessageW(item(Combo_Filter), CB_SETCURSEL, 4, 0);
                    apply_Filter();
                }
                return 0;
            }
            if (id == List_Warnings && code == LBN_DBLCLK) {
                const LRESULT at = SendMessageW(item(List_Warnings), LB_GETCURSEL, 0, 0);
                // The item data packs a cell as (row << 12) | col, as relist_Warnings stores it.
                // For example, row 5 and column 3 give 20483, which decodes back through >> 12 and
                // & 0xFFF. This holds for columns 0 to 4095.
                const LRESULT cell =
                    SendMessageW(item(List_Warnings), LB_GETITEMDATA, static_cast<WPARAM>(at), 0);
                // The "... and N more" line carries no data (0), so double-clicking it does
                // nothing.
                if (at >= 0 && cell > 0)
                    grid_.set_Current(static_cast<int>(cell >> 12), static_cast<int>(cell & 0xFFF));
                return 0;
            }
            if (id == Command_browse) {
                browse_LanguageFile();
                SetFocus(item(Text_FileName));
                return 0;
            }
            if (code == EN_SETFOCUS && (id == Text_FileName || id == Text_Objects || id == Text_Languages)) {
                // A box of the details selects its whole text on entering it.
                PostMessageW(item(id), EM_SETSEL, 0, -1);
                return 0;
            }
            // Code 0 comes from menus and 1 from accelerators. Other notifications from controls
            // not handled above are dropped.
            if (code == 0 || code == 1) command(id);
            return 0;
        }
        case WM_TIMER:
            // The timer repeats until refresh_Counts kills it, so each SetTimer gives one count
            // 600 ms later.
            if (wparam == kCountsTimer) refresh_Counts();
            return 0;
        case kBuildLookups:
            // The flag is cleared before building, so a later paint for another file can post
            // again.
            lookups_posted_ = false;
            doc_.build_Lookups();
            return 0;
        case WM_DROPFILES:
            drop_Files(reinterpret_cast<HDROP>(wparam));
            return 0;
        case WM_CLOSE:
            close_Window();
            return 0;
        case WM_DESTROY:
            KillTimer(hwnd_, kCountsTimer);
            // Only a frame created with ends_Program ends the message loop; other frames leave it
            // running.
            if (ends_program_) PostQuitMessage(0);
            return 0;
        case WM_NCDESTROY: {
            // This is the last message the window receives. Clearing hwnd_ makes the members'
            // hwnd_ checks return early, and the destructor skips DestroyWindow. Clearing the user
            // data sends any later message to DefWindowProcW.
            HWND hwnd = hwnd_;
            hwnd_ = nullptr;
            if (own_prompts_) own_prompts_->set_Owner(nullptr);
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
            return DefWindowProcW(hwnd, message, wparam, lparam);
        }
        default:
            break;
    }
    return DefWindowProcW(hwnd_, message, wparam, lparam);
}

void EditorFrame::command(WORD id) {
    // Ids 1100 to 1199 are the last-used entries, and entry i opens items()[i]. An id past the
    // current list does nothing.
    if (id >= last_menu && id < last_menu + 100) {
        const std::size_t i = id - last_menu;
        if (i < last_used_.items().size()) commands_.open_LastUsed(last_used_.items()[i]);
        return;
    }
    switch (id) {
        case open_menu:
            browse_LanguageFile();
            break;
        case menu_close:
            commands_.close();
            break;
        case menu_save:
            save_Document();
            break;
        case menu_revert:
            commands_.revert();
            break;
        case exit_menu:
            // Exit: the save prompt, then the program ends at once.
            if (commands_.ask_SaveModifications()) DestroyWindow(hwnd_);
            break;
        case menu_undo:
            workbench_.history().undo();
            break;
        case menu_redo:
            workbench_.history().redo();
            break;
        case menu_add_language:
            workbench_.add_Language();
            break;
        case menu_add_key:
            // A row of 0 or less means no key was added, and the current cell stays where it was.
            if (const int row = workbench_.add_Key(); row > 0) grid_.set_Current(row, grid_.current_Col());
            break;
        case menu_delete_key: {
            const std::vector<int> rows = grid_.selected_Rows();
            const int col = grid_.current_Col();
            // The current cell returns to the first deleted row, clamped to the last row. For
            // example, deleting rows 7 and 8 when rows() is 10 leaves rows() at 8, and the current
            // row becomes min(7, 7) = 7.
            const int first = rows.empty() ? 1 : *std::min_element(rows.begin(), rows.end());
            workbench_.delete_Keys(rows);
            grid_.set_Current(std::min(first, doc_.rows() - 1), col);
            break;
        }
        case menu_find_key:
            find_Key(true);
            break;
        case menu_find_next:
            find_Key(false);
            break;
        case menu_refresh:
            commands_.refresh();
            break;
        case menu_replace:
            // The replace window is made on first use and kept for the frame's lifetime; later
            // commands only show it again.
            if (!replace_) replace_ = std::make_unique<ReplaceWindow>(hwnd_, doc_, workbench_, grid_);
            replace_->show();
            break;
        case menu_mark_reviewed:
            // Marking acts on every selected row in the current column, and the workbench's report
            // goes to the status bar.
            show_Status(workbench_.mark_Reviewed(selected_Cells()));
            break;
        case menu_codepage:
            choose_Codepage(grid_.current_Col());
            break;
        case menu_progress:
            toggle_Panel(0);
            break;
        case menu_warnings:
            toggle_Panel(1);
            break;
        case menu_form_preview:
            toggle_FormPreview();
            break;
        default:
            break;
    }
}

// Returns false when the user cancels or the save fails, leaving the window and document as they
// are. Otherwise it closes the translation window, stores the layout and destroys the window.
bool EditorFrame::close_Window() {
    // Cancel, or a save that failed: keep the window and the document.
    if (!commands_.ask_SaveModifications()) return false;
    if (translation_) translation_->close();
    RECT r{};
    GetWindowRect(hwnd_, &r);
    auto& store = last_used_.store();
    try {
        // Sizes are stored at 96 DPI. For example, 1650 pixels at 144 DPI gives MulDiv(1650, 96,
        // 144) = 1100, which create scales back up.
        store.SaveSetting(kSettingsApp, kLayout, "Width", std::to_string(MulDiv(r.right - r.left, 96, dpi_)));
        store.SaveSetting(kSettingsApp, kLayout, "Height",
                          std::to_string(MulDiv(r.bottom - r.top, 96, dpi_)));
        store.SaveSetting(kSettingsApp, kLayout, "Column0", std::to_string(grid_.column_Width96(0)));
        store.SaveSetting(kSettingsApp, kLayout, "Column1", std::to_string(grid_.column_Width96(1)));
    } catch (const std::exception&) {
        // The layout is a convenience: a store that cannot be written loses it.
    }
    DestroyWindow(hwnd_);
    return true;
}

void EditorFrame::show_Status(const std::string& text) {
    // Writes to part 0 of the status bar; show_ColumnCodepage writes to part 1.
    if (status_) SendMessageW(status_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(wide(text).c_str()));
}

void EditorFrame::set_Busy(bool busy) {
    if (!busy_) return;
    ShowWindow(busy_, busy ? SW_SHOW : SW_HIDE);
    SendMessageW(busy_, PBM_SETMARQUEE, busy, 30);
    SetCursor(LoadCursorW(nullptr, busy ? IDC_WAIT : IDC_ARROW));
    // The window is repainted at once when work starts, before the work keeps the message loop
    // from painting.
    if (busy) UpdateWindow(hwnd_);
}

void EditorFrame::show_ColumnCodepage() {
    if (!status_) return;
    const int col = grid_.current_Col();
    // Columns 0 and 1 are keys and have no page, so part 1 is cleared for them.
    const std::wstring text = doc_.is_Open() && col >= 2 ? wide(doc_.describe_Column(col)) : std::wstring();
    SendMessageW(status_, SB_SETTEXTW, 1, reinterpret_cast<LPARAM>(text.c_str()));
    // Whether the cell's text fits its control, when the file's rooms say.
    if (!doc_.is_Open()) return;
    fits_.follow(doc_);
    if (form_preview_.shown()) form_preview_.show_Picture(picture_Of(doc_, fits_, grid_.current_Row(), col));
    const std::string fit = fits_.status_Text(doc_, grid_.current_Row(), col);
    // The fit message replaces the status text only when there is one; otherwise the previous text
    // stays.
    if (!fit.empty()) show_Status(fit);
}

void EditorFrame::toggle_FormPreview() {
    // The preview window is created on the first toggle and afterwards only shown or hidden.
    if (!form_preview_.hwnd()) form_preview_.create(hwnd_);
    const bool on = !form_preview_.shown();
    if (on) {
        // The picture is drawn before the window is shown, so it never appears empty.
        fits_.follow(doc_);
        form_preview_.show_Picture(picture_Of(doc_, fits_, grid_.current_Row(), grid_.current_Col()));
    }
    form_preview_.show(on);
    CheckMenuItem(GetMenu(hwnd_), menu_form_preview, on ? MF_CHECKED : MF_UNCHECKED);
}

// --- the document's news --------------------------------------------------

void EditorFrame::grid_Reset() {
    // Called when the document's columns change. Before the window exists, or after WM_NCDESTROY,
    // there is nothing to update.
    if (!hwnd_) return;
    grid_.columns_Changed();
    // The languages may have changed: the filter's list follows, keeping the choice.
    HWND combo = item(Combo_FilterLanguage);
    // The chosen language is read by name rather than index, because the columns may have moved.
    const LRESULT at = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    std::wstring chosen;
    if (at >= 0) {
        chosen.resize(
            static_cast<std::size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(at), 0)) + 1);
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(chosen.data()));
        chosen.resize(wcslen(chosen.c_str()));
    }
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    int select = -1;
    for (int col = 2; col < doc_.cols(); ++col) {
        const std::wstring name = wide(doc_.cell(0, col));
        const auto i = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        // Each entry's item data is its column number, which apply_Filter reads back. If two
        // languages share a name, the first one is reselected.
        SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(i), col);
        if (name == chosen && select < 0) select = static_cast<int>(i);
    }
    // The first language other than the default one is where work is.
    if (select < 0) select = doc_.cols() > 3 ? 1 : 0;
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(select), 0);
    first_paint_reported_ = false;
    apply_Filter();
}

void EditorFrame::cell_Changed(int row, int col) {
    // Each change restarts the timer, so a burst of edits is counted once, 600 ms after the last
    // edit.
    grid_.invalidate_Cell(row, col);
    if (hwnd_) SetTimer(hwnd_, kCountsTimer, 600, nullptr);
}

void EditorFrame::row_Appended(int row) {
    // With no filter, the new row is appended without rescanning. Any filter re-tests every row,
    // since the new row may or may not pass.
    if (filter_.kind == RowKind::All && !filter_.matches) {
        std::vector<int> rows = grid_.rows();
        rows.push_back(row);
        grid_.set_Rows(std::move(rows));
    } else {
        apply_Filter();
    }
}

void EditorFrame::state_Changed() {
    update_State();
}

void EditorFrame::column_Changed(int) {
    grid_.invalidate();
    show_ColumnCodepage();
}

void EditorFrame::update_State() {
    if (!hwnd_) return;
    // The dialog belongs to the file it was opened on: another file (or
    // none) closes it, as Cancel would.
    if (translation_ && translation_->visible() && !translation_->session().bound()) translation_->close();
    workbench_.follow_Document();
    SetWindowTextW(hwnd_, wide(doc_.title()).c_str());
    const bool open = doc_.is_Open();
    HMENU bar = GetMenu(hwnd_);
    // These commands need an open document and are greyed without one. Find next follows its own
    // flag.
    for (WORD id : {menu_add_language, menu_delete_key, menu_add_key, menu_refresh, menu_revert, menu_close,
                    menu_save, menu_find_key, menu_replace, menu_mark_reviewed, menu_codepage})
        EnableMenuItem(bar, id, MF_BYCOMMAND | (open ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(bar, menu_find_next, MF_BYCOMMAND | (find_next_enabled_ ? MF_ENABLED : MF_GRAYED));
    const std::wstring file = wide(doc_.Text_FileName());
    // The file name is written only when it differs, so a box the user is reading is not reset
    // needlessly.
    if (window_Text(item(Text_FileName)) != file) SetWindowTextW(item(Text_FileName), file.c_str());
    SetWindowTextW(item(Text_Objects), wide(doc_.Text_Objects()).c_str());
    SetWindowTextW(item(Text_Languages), wide(doc_.Text_Languages()).c_str());
    // The languages combo is rebuilt only when the document's generation number moves; the other
    // details are rewritten every time.
    if (doc_.Combo_Generation() != combo_generation_) {
        combo_generation_ = doc_.Combo_Generation();
        HWND combo = item(Combo_Languages);
        SendMessageW(combo, CB_RESETCONTENT, 0, 0);
        int select = -1;
        for (const auto& name : doc_.Combo_Languages()) {
            const auto i = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(name).c_str()));
            if (select < 0 && name == doc_.Combo_Text()) select = static_cast<int>(i);
        }
        SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(select), 0);
    }
    show_ColumnCodepage();
    SetTimer(hwnd_, kCountsTimer, 600, nullptr);
}

void EditorFrame::show_History() {
    if (!hwnd_) return;
    const EditHistory& history = workbench_.history();
    HMENU bar = GetMenu(hwnd_);
    // The history's description of the step goes into the menu caption, and the shortcut text
    // follows the tab.
    const std::wstring undo =
        history.can_Undo() ? L"&Undo " + wide(history.undo_Text()) + L"\tCtrl+Z" : L"&Undo\tCtrl+Z";
    const std::wstring redo =
        history.can_Redo() ? L"&Redo " + wide(history.redo_Text()) + L"\tCtrl+Y" : L"&Redo\tCtrl+Y";
    ModifyMenuW(bar, menu_undo, MF_BYCOMMAND | MF_STRING | (history.can_Undo() ? MF_ENABLED : MF_GRAYED),
                menu_undo, undo.c_str());
    ModifyMenuW(bar, menu_redo, MF_BYCOMMAND | MF_STRING | (history.can_Redo() ? MF_ENABLED : MF_GRAYED),
                menu_redo, redo.c_str());
}

void EditorFrame::show_LastUsed() {
    if (!file_menu_) return;
    // The whole File menu is rebuilt with the numbered entries in it.
    while (GetMenuItemCount(file_menu_) > 0) DeleteMenu(file_menu_, 0, MF_BYPOSITION);
    AppendMenuW(file_menu_, MF_STRING, open_menu, L"&Open...\tCtrl+O");
    AppendMenuW(file_menu_, MF_STRING, menu_close, L"Close");
    AppendMenuW(file_menu_, MF_STRING, menu_save, L"&Save\tCtrl+S");
    AppendMenuW(file_menu_, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(file_menu_, MF_STRING, menu_revert, L"Revert");
    AppendMenuW(file_menu_, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(file_menu_, MF_STRING | MF_GRAYED, menu_export,
                (std::wstring(L"Export for translators (PO, XLIFF)") + kNoExchange).c_str());
    AppendMenuW(file_menu_, MF_STRING | MF_GRAYED, menu_import,
                (std::wstring(L"Import translations (PO, XLIFF)") + kNoExchange).c_str());
    const auto& items = last_used_.items();
    if (!items.empty()) AppendMenuW(file_menu_, MF_SEPARATOR, 0, nullptr);  // last_split
    // At most 99 entries are listed, which keeps their ids inside the range command accepts.
    for (std::size_t i = 0; i < items.size() && i < 99; ++i) {
        // "&" in a path is a letter, not an access key.
        std::wstring path = wide(items[i]);
        // Each "&" is doubled so that it shows as a letter. For example, "A&B" becomes "A&&B"; the
        // search resumes two places on, past both ampersands.
        for (std::size_t at = path.find(L'&'); at != std::wstring::npos; at = path.find(L'&', at + 2))
            path.insert(at, 1, L'&');
        // The number, from 1, is the access key.
        const std::wstring caption = L"&" + std::to_wstring(i + 1) + L" " + path;
        AppendMenuW(file_menu_, MF_STRING, last_menu + i, caption.c_str());
    }
    last_count_ = items.size();
    AppendMenuW(file_menu_, MF_SEPARATOR, 0, nullptr);  // split1
    AppendMenuW(file_menu_, MF_STRING, exit_menu, L"E&xit");
    // The File entries were just recreated enabled; update_State greys the ones that need an open
    // document.
    update_State();
}

// --- commands ---------------------------------------------------------------

void EditorFrame::browse_LanguageFile() {
    const std::string dir = doc_.Text_FileName().empty()
                                ? program_dir_
                                : std::filesystem::path(wide(doc_.Text_FileName())).parent_path().string();
    // An open_dialog_ from the options replaces the system dialog. Either way, an empty path means
    // cancelled.
    const std::string path =
        open_dialog_ ? open_dialog_(hwnd_, program_dir_) : choose_LanguageFile(hwnd_, utf8(wide(dir)));
    (void)dir;
    if (path.empty()) return;  // cancelled
    commands_.open_Chosen(path);
}

void EditorFrame::open_TranslationWindow() {
    const int row = grid_.current_Row(), col = grid_.current_Col();
    // Only a translation cell opens the window: a language column (2 onwards) and a data row (1
    // onwards).
    if (col < 2 || row < 1) return;
    // The window is created once and reused for each cell opened.
    if (!translation_)
        translation_ =
            std::make_unique<TranslationWindow>(hwnd_, doc_, workbench_, grid_, *prompts_, ini_file_name_);
    translation_->open_On(row, col);
}

void EditorFrame::find_Key(bool ask) {
    const int row = ask ? commands_.find(grid_.current_Row(), grid_.current_Col())
                        : commands_.find_Next(grid_.current_Row(), grid_.current_Col());
    // Find next is enabled or greyed from what the commands report after each search, whether or
    // not a match was found.
    find_next_enabled_ = commands_.find_Next_Enabled();
    EnableMenuItem(GetMenu(hwnd_), menu_find_next,
                   MF_BYCOMMAND | (find_next_enabled_ ? MF_ENABLED : MF_GRAYED));
    if (row > 0) grid_.set_Current(row, grid_.current_Col());
}

void EditorFrame::apply_Filter() {
    RowFilter filter;
    const LRESULT kind = SendMessageW(item(Combo_Filter), CB_GETCURSEL, 0, 0);
    // An index outside kKinds, or no selection, falls back to RowKind::All.
    filter.kind = kKinds[kind >= 0 && static_cast<std::size_t>(kind) < std::size(kKinds) ? kind : 0];
    const LRESULT language = SendMessageW(item(Combo_FilterLanguage), CB_GETCURSEL, 0, 0);
    // The item data holds the column that grid_Reset stored. With no language chosen, the column
    // is 0.
    filter.col = language >= 0 ? static_cast<int>(SendMessageW(item(Combo_FilterLanguage), CB_GETITEMDATA,
                                                               static_cast<WPARAM>(language), 0))
                               : 0;
    const std::string search = utf8(window_Text(item(Edit_Search)));
    if (!search.empty()) filter.matches = matcher_Of(SearchOptions{search}, std_Pattern({search}));
    fits_.follow(doc_);
    filter.fits = &fits_;
    // The counts are of one language: another one's wait for the next count.
    if (filter.col != filter_.col) counts_.reset();
    filter_ = std::move(filter);
    show_FilterCaptions();
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(std::max(0, doc_.rows() - 1)));
    // RowKind::All takes every data row without consulting the document; a search also uses
    // Matching, which the search box selects.
    if (filter_.kind == RowKind::All) {
        // Every row: nothing to ask the document.
        for (int r = 1; r < doc_.rows(); ++r) rows.push_back(r);
    } else {
        for (int r = 1; r < doc_.rows(); ++r)
            if (row_Passes(doc_, filter_, r)) rows.push_back(r);
    }
    // This is an interim label. refresh_Counts replaces it with "N of M rows shown".
    const std::wstring shown = std::to_wstring(rows.size()) + L" rows shown";
    grid_.set_Rows(std::move(rows));
    SetWindowTextW(item(Label_FilterCounts), shown.c_str());
    // Counting checks every cell: after the grid has painted, not before.
    SetTimer(hwnd_, kCountsTimer, 600, nullptr);
}

void EditorFrame::refresh_Counts() {
    // Killing the timer first makes each scheduled count run once.
    KillTimer(hwnd_, kCountsTimer);
    fits_.follow(doc_);
    // With no document, the counts are all zero.
    const RowCounts counts = doc_.is_Open() ? count_Rows(doc_, filter_) : RowCounts{};
    counts_ = counts;
    show_FilterCaptions();
    const std::wstring shown =
        std::to_wstring(grid_.rows().size()) + L" of " + std::to_wstring(counts.all) + L" rows shown";
    SetWindowTextW(item(Label_FilterCounts), shown.c_str());
    if (show_progress_) refresh_Progress();
}

void EditorFrame::show_FilterCaptions() {
    // The language the filter looks at, and the rows of each kind once counted.
    HWND languages = item(Combo_FilterLanguage);
    // The language caption is read from the combo, so the captions name the language the user
    // sees.
    const LRESULT at = SendMessageW(languages, CB_GETCURSEL, 0, 0);
    std::string language;
    if (at >= 0) {
        std::wstring text(
            static_cast<std::size_t>(SendMessageW(languages, CB_GETLBTEXTLEN, static_cast<WPARAM>(at), 0)) +
                1,
            L'\0');
        SendMessageW(languages, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text.data()));
        text.resize(wcslen(text.c_str()));
        language = utf8(text);
    }
    HWND combo = item(Combo_Filter);
    const LRESULT chosen = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    // The whole combo is rebuilt so that every caption carries its count. Redraw is held off
    // meanwhile, and the previous selection index is restored.
    SendMessageW(combo, WM_SETREDRAW, FALSE, 0);
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (RowKind kind : kKinds) {
        std::optional<std::size_t> count;
        if (counts_) count = count_Of(*counts_, kind);
        SendMessageW(combo, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(wide(filter_Caption(kind, language, count)).c_str()));
    }
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(chosen < 0 ? 0 : chosen), 0);
    SendMessageW(combo, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(combo, nullptr, TRUE);
}

void EditorFrame::refresh_Progress() {
    HWND list = item(List_Progress);
    ListView_DeleteAllItems(list);
    if (!doc_.is_Open()) return;
    // The callback gives each language's code page, so progress can tell which translations carry
    // warnings.
    const qj::review::Progress progress = qj::review::progress_Of(
        doc_.database(), [this](const std::string& language) { return doc_.codepage_For(language); });
    int row = 0;
    for (const auto& language : progress.languages) {
        // The percentage uses integer division. For example, 37 of 120 gives 3700 / 120 = 30%.
        // With no numbers, it is 0%.
        std::wstring cells[4] = {
            wide(language.name),
            std::to_wstring(language.translated) + L" of " + std::to_wstring(progress.numbers) + L" (" +
                std::to_wstring(progress.numbers ? language.translated * 100 / progress.numbers : 0) + L"%)",
            std::to_wstring(language.needs_review), std::to_wstring(language.with_warnings)};
        LVITEMW it{};
        it.mask = LVIF_TEXT;
        it.iItem = row;
        it.pszText = cells[0].data();
        ListView_InsertItem(list, &it);
        for (int c = 1; c < 4; ++c) ListView_SetItemText(list, row, c, cells[c].data());
        ++row;
    }
}

// which 0 is the progress panel and 1 the warnings panel. Each panel is filled as it opens, and
// the layout makes room for it.
void EditorFrame::toggle_Panel(int which) {
    bool& shown = which == 0 ? show_progress_ : show_warnings_;
    shown = !shown;
    const int id = which == 0 ? List_Progress : List_Warnings;
    CheckMenuItem(GetMenu(hwnd_), which == 0 ? menu_progress : menu_warnings,
                  MF_BYCOMMAND | (shown ? MF_CHECKED : MF_UNCHECKED));
    ShowWindow(item(id), shown ? SW_SHOW : SW_HIDE);
    if (shown && which == 0) refresh_Progress();
    if (shown && which == 1) relist_Warnings();
    layout();
}

void EditorFrame::relist_Warnings() {
    // The list as the document stands now.
    std::size_t total = 0;
    // At most kWarningsListed warnings are listed; total receives how many there are in all.
    const auto warnings = list_Warnings(doc_, kWarningsListed, &total);
    HWND list = item(List_Warnings);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const CellWarning& w : warnings) {
        const auto at = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(w.text).c_str()));
        // The same packing that handle decodes on a double-click.
        SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(at), (w.row << 12) | w.col);
    }
    if (total > warnings.size())
        SendMessageW(list, LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(
                         (L"... and " + std::to_wstring(total - warnings.size()) + L" more").c_str()));
}

// The result is ignored on purpose. Warnings never stop the save: the panel opens when there are
// some, or is refreshed if already open.
void EditorFrame::save_Document() {
    // The checks are listed, never in the way: the save goes ahead.
    std::vector<CellWarning> warnings;
    std::size_t total = 0;
    (void)workbench_.save(warnings, total);
    if (total > 0 && !show_warnings_)
        toggle_Panel(1);
    else if (show_warnings_)
        relist_Warnings();
}

std::vector<std::pair<int, int>> EditorFrame::selected_Cells() const {
    std::vector<std::pair<int, int>> cells;
    // Each selected row is paired with the current column, so marking acts on one column at a
    // time.
    for (const int row : grid_.selected_Rows()) cells.emplace_back(row, grid_.current_Col());
    return cells;
}

void EditorFrame::choose_Codepage(int col) {
    // Nothing happens when the workbench has no question for that column. A cancelled dialog
    // passes "" on as the answer.
    if (const auto question = workbench_.codepage_Question(col))
        workbench_.answer_Codepage(*question, ask_Codepage(hwnd_, *question));
}

// Returning false leaves the file unsaved and says why in the status bar. True requires the
// dialog's choice and a successful page change.
bool EditorFrame::resolve_Unstorable(const std::vector<QJ_Language::UnstorableText>& texts) {
    std::string language, codepage;
    if (!ask_Unstorable(hwnd_, texts, workbench_.languages_Of(texts), language, codepage)) {
        show_Status("Not saved: " + counted(texts.size(), "text holds", "texts hold") +
                    " characters the code page lacks");
        return false;
    }
    return workbench_.change_Codepage(language, codepage);
}

void EditorFrame::drop_Files(HDROP drop) {
    std::wstring path(32768, L'\0');
    // Only the first dropped file is taken. The 32768-character buffer allows long paths, and n is
    // the length copied, or 0 on failure.
    const UINT n = DragQueryFileW(drop, 0, path.data(), static_cast<UINT>(path.size()));
    DragFinish(drop);
    path.resize(n);
    const std::wstring ext = std::filesystem::path(path).extension().wstring();
    // The extension is compared ordinally and ignoring case, so ".LAN" also opens.
    if (n == 0 || CompareStringOrdinal(ext.c_str(), -1, L".lan", -1, TRUE) != CSTR_EQUAL) {
        show_Status("Only a language file (.lan) opens here");
        return;
    }
    SetForegroundWindow(hwnd_);
    commands_.open_Chosen(utf8(path));
}

// Each message goes first to the visible modeless dialogs. It then goes to the accelerators, but
// only if it is meant for the main window or one of its children. The loop ends on WM_QUIT, whose
// wParam is the exit code, or when GetMessageW fails.
int run_Loop(EditorFrame& frame) {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        bool done = false;
        for (HWND dialog : frame.modeless())
            if (!done && IsWindowVisible(dialog) && IsDialogMessageW(dialog, &msg)) done = true;
        if (done) continue;
        if (frame.hwnd() && (msg.hwnd == frame.hwnd() || IsChild(frame.hwnd(), msg.hwnd))) {
            // In a text box, Delete and the editing keys are the box's own.
            wchar_t cls[16] = {};
            GetClassNameW(GetFocus(), cls, 16);
            const bool in_edit = CompareStringOrdinal(cls, -1, L"Edit", -1, TRUE) == CSTR_EQUAL;
            const bool edit_key = msg.message == WM_KEYDOWN &&
                                  (msg.wParam == VK_DELETE ||
                                   (GetKeyState(VK_CONTROL) < 0 && (msg.wParam == 'Z' || msg.wParam == 'Y')));
            // Delete, Ctrl+Z and Ctrl+Y stay with an edit box that has focus; every other
            // accelerator still works there.
            if (!(in_edit && edit_key) && TranslateAcceleratorW(frame.hwnd(), frame.accelerators(), &msg))
                continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

}  // namespace Babelbox::win
