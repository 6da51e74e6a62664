/*
 * Runs a modal, resizable dialog built in memory from a DialogTemplate whose controls all start at
 * zero size. layout places them in pixels, converted from dialog units, after WM_INITDIALOG and on
 * every WM_SIZE. The procedure keeps the object pointer in DWLP_USER and passes later messages to
 * handle. The ReviewList holds each row's take or hold decision. The buttons, reason box and
 * context menu change the list, and show_List then copies it onto the check marks, while
 * row_Changed copies a check box the person toggles back into the list. showing_ marks the
 * stretches where the dialog sets check states itself, so the LVN_ITEMCHANGED notifications those
 * raise are not read as the person's clicks.
 */
#include "win32/ReviewDialogWin32.h"

#include <commctrl.h>

#include <qj/WideText.h>
#include <qj_dialogs/DialogTemplate.h>

#include <algorithm>
#include <string>

#include "win32/ControlIds.h"
#include "win32/Win32Ui.h"

namespace QJ_Language_AddIn {

using namespace win32;
using qj_dialogs::DialogTemplate;

namespace {

// The dialog's first size and its parts, in dialog units.
constexpr short kWidth = 380;
constexpr short kHeight = 236;
// Smallest client size in dialog units; init turns it into a window size for WM_GETMINMAXINFO.
constexpr int kSmallestWidth = 280;
constexpr int kSmallestHeight = 150;
constexpr int kMargin = 7;
constexpr int kGap = 4;
constexpr int kButtonHeight = 14;
constexpr int kLabelHeight = 9;
constexpr int kIntroHeight = 18;
constexpr int kSelectedWidth = 70;
constexpr int kReasonButtonWidth = 56;
constexpr int kReasonLabelWidth = 30;
constexpr int kEndButtonWidth = 64;
constexpr int kComboDrop = 120;  // the reason box's list when open
// The columns: literal (with the check box), reason, file, line.
constexpr int kColumns[] = {120, 152, 64, 24};
// Same order as kColumns; init right-aligns index 3, the line number.
constexpr const wchar_t* kColumnNames[] = {L"Literal", L"Reason", L"File", L"Line"};

// The context menu's own commands, beside the buttons' identifiers.
constexpr UINT kTakeRowReason = 1;
// TrackPopupMenu with TPM_RETURNCMD returns these, a button identifier, or 0 when nothing is
// chosen, and context_Menu tells them apart by value.
constexpr UINT kHoldRowReason = 2;

// The state image index sits in bits 12 to 15. With LVS_EX_CHECKBOXES, 1 is unchecked, 2 checked
// and 0 no check box yet. Example: state 0x2000 shifts to 2, so it is checked.
bool checked(UINT state) {
    return ((state & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

}  // namespace

bool ReviewDialogWin32::run(HWND owner) {
    const Styled styled;
    // WS_THICKFRAME makes the dialog resizable. Every control gets zero position and size here
    // because layout places them all.
    DialogTemplate box(L"Held for review", kWidth, kHeight, WS_THICKFRAME);
    const DWORD tab = WS_TABSTOP;
    box.add(DialogTemplate::kStatic, Label_ReviewIntro, SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0,
            L"These literals look like something the code needs as written, not texts for a person. "
            L"Check those to translate anyway.");
    box.add(DialogTemplate::kStatic, Label_Held, SS_LEFT, 0, 0, 0, 0, L"Held &literals:");
    box.add(WC_LISTVIEWW, List_Held, LVS_REPORT | LVS_SHOWSELALWAYS | tab, 0, 0, 0, 0, {}, WS_EX_CLIENTEDGE);
    box.add(DialogTemplate::kButton, Command_TakeSelected, BS_PUSHBUTTON | tab, 0, 0, 0, 0,
            L"&Take selected");
    box.add(DialogTemplate::kButton, Command_HoldSelected, BS_PUSHBUTTON | tab, 0, 0, 0, 0,
            L"&Hold selected");
    box.add(DialogTemplate::kStatic, Label_Reason, SS_LEFT, 0, 0, 0, 0, L"&Reason:");
    box.add(DialogTemplate::kComboBox, Combo_Reason, CBS_DROPDOWNLIST | WS_VSCROLL | tab, 0, 0, 0, 0);
    box.add(DialogTemplate::kButton, Command_TakeReason, BS_PUSHBUTTON | tab, 0, 0, 0, 0, L"Ta&ke all");
    box.add(DialogTemplate::kButton, Command_HoldReason, BS_PUSHBUTTON | tab, 0, 0, 0, 0, L"Hol&d all");
    box.add(DialogTemplate::kStatic, Label_ReviewSummary, SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, 0, 0, 0, 0);
    box.add(DialogTemplate::kButton, Command_ReviewOK, BS_DEFPUSHBUTTON | tab, 0, 0, 0, 0, L"&Go on");
    box.add(DialogTemplate::kButton, Command_ReviewCancel, BS_PUSHBUTTON | tab, 0, 0, 0, 0, L"&Stop the run");
    // this reaches WM_INITDIALOG as lparam. The answer is IDOK only when Command_ReviewOK ended
    // the dialog.
    const INT_PTR answer =
        DialogBoxIndirectParamW(instance(), box.get(), owner, procedure, reinterpret_cast<LPARAM>(this));
    return answer == IDOK;
}

INT_PTR CALLBACK ReviewDialogWin32::procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_INITDIALOG) {
        // Stored before init, so that messages init itself triggers reach handle. Messages before
        // WM_INITDIALOG find no pointer and return FALSE.
        SetWindowLongPtrW(dialog, DWLP_USER, lparam);
        auto* self = reinterpret_cast<ReviewDialogWin32*>(lparam);
        self->dialog_ = dialog;
        self->init();
        return TRUE;  // the focus to the first control that takes it: the list
    }
    auto* self = reinterpret_cast<ReviewDialogWin32*>(GetWindowLongPtrW(dialog, DWLP_USER));
    return self ? self->handle(message, wparam, lparam) : FALSE;
}

// MapDialogRect converts using the dialog's font, so across and down only work once dialog_ is set
// in WM_INITDIALOG.
int ReviewDialogWin32::across(int units) const {
    RECT r = {0, 0, units, 0};
    MapDialogRect(dialog_, &r);
    return r.right;
}

int ReviewDialogWin32::down(int units) const {
    RECT r = {0, 0, 0, units};
    MapDialogRect(dialog_, &r);
    return r.bottom;
}

void ReviewDialogWin32::init() {
    rows_ = item(List_Held);
    dpi_ = dpi_Of(dialog_);
    SendMessageW(rows_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                 LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP | LVS_EX_DOUBLEBUFFER);
    for (int i = 0; i < 4; ++i) {
        LVCOLUMNW column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        column.fmt = i == 3 ? LVCFMT_RIGHT : LVCFMT_LEFT;
        // Widths are converted from dialog units once; after that fit_Columns and WM_DPICHANGED
        // work in pixels.
        column.cx = across(kColumns[i]);
        column.pszText = const_cast<wchar_t*>(kColumnNames[i]);
        SendMessageW(rows_, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
    HWND reasons = item(Combo_Reason);
    for (const ReviewList::Reason& r : list_.reasons())
        SendMessageW(reasons, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(qj::wide_Of(r.text).c_str()));
    // When there are no reasons this selects nothing, and take_Reason's bound check then returns.
    SendMessageW(reasons, CB_SETCURSEL, 0, 0);
    fill();
    // The smallest size that keeps every control whole: the frame around the
    // smallest client area.
    RECT frame, client;
    GetWindowRect(dialog_, &frame);
    GetClientRect(dialog_, &client);
    // The window's border size is added to the smallest client area. Example: a frame 16 pixels
    // wider than the client gives a minimum width of 16 + across(280).
    smallest_ = {frame.right - frame.left - client.right + across(kSmallestWidth),
                 frame.bottom - frame.top - client.bottom + down(kSmallestHeight)};
    layout();
}

void ReviewDialogWin32::fill() {
    // Inserting rows and selecting the first raise LVN_ITEMCHANGED; showing_ keeps row_Changed
    // from reading those as the person's changes.
    showing_ = true;
    SendMessageW(rows_, LVM_SETITEMCOUNT, static_cast<WPARAM>(list_.size()), 0);
    std::wstring text;
    for (std::size_t i = 0; i < list_.size(); ++i) {
        const HeldLiteral& row = list_.rows()[i];
        LVITEMW at = {};
        at.mask = LVIF_TEXT;
        at.iItem = static_cast<int>(i);
        text = qj::wide_Of(row.literal);
        // One buffer is reused for every row because the list view copies the text on insertion.
        at.pszText = text.data();
        // The returned index addresses the subitems, so the cells land on the row actually
        // inserted.
        const int index =
            static_cast<int>(SendMessageW(rows_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&at)));
        const std::wstring cells[] = {qj::wide_Of(row.reason), qj::wide_Of(row.file),
                                      std::to_wstring(row.line)};
        for (int c = 0; c < 3; ++c) {
            LVITEMW cell = {};
            cell.iSubItem = c + 1;
            cell.pszText = const_cast<wchar_t*>(cells[c].c_str());
            SendMessageW(rows_, LVM_SETITEMTEXTW, index, reinterpret_cast<LPARAM>(&cell));
        }
    }
    // The first row focused and selected, so Space and the buttons have a row from the start.
    LVITEMW first = {};
    first.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
    first.state = LVIS_FOCUSED | LVIS_SELECTED;
    // Only when a row 0 exists to select.
    if (!list_.empty()) SendMessageW(rows_, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&first));
    showing_ = false;
    // Rows are inserted without their marks; show_List sets each check box from the list.
    show_List();
}

void ReviewDialogWin32::show_List() {
    showing_ = true;
    for (std::size_t i = 0; i < list_.size(); ++i) {
        const bool take = list_.taken(i);
        // A row whose mark already matches is skipped, so it raises no notification. Example: a
        // held row reading 0x2000 is set to state image 1 (unchecked).
        const auto state = static_cast<UINT>(SendMessageW(rows_, LVM_GETITEMSTATE, i, LVIS_STATEIMAGEMASK));
        if (checked(state) == take) continue;
        LVITEMW mark = {};
        mark.stateMask = LVIS_STATEIMAGEMASK;
        mark.state = INDEXTOSTATEIMAGEMASK(take ? 2 : 1);
        SendMessageW(rows_, LVM_SETITEMSTATE, i, reinterpret_cast<LPARAM>(&mark));
    }
    showing_ = false;
    show_Summary();
}

void ReviewDialogWin32::show_Summary() {
    set_Text(item(Label_ReviewSummary), list_.summary());
}

void ReviewDialogWin32::row_Changed(const NMLISTVIEW& change) {
    // A check box the person clicked or toggled with Space: one row, so the
    // rest of the list need not be shown again.
    if (showing_ || change.iItem < 0 || !(change.uChanged & LVIF_STATE)) return;
    // LVN_ITEMCHANGED also reports selection and focus changes; only a change in the state image
    // bits is a check box.
    if (!((change.uNewState ^ change.uOldState) & LVIS_STATEIMAGEMASK)) return;
    if (!(change.uNewState & LVIS_STATEIMAGEMASK)) return;  // no check box yet
    // Only this row changed, so only the summary is refreshed, not every check mark.
    list_.set_Taken(static_cast<std::size_t>(change.iItem), checked(change.uNewState));
    show_Summary();
}

void ReviewDialogWin32::take_Selected(bool take) {
    // Starting from -1 finds the first selected row, then each next one after row, until -1 ends
    // the loop.
    for (int row = -1;
         (row = static_cast<int>(SendMessageW(rows_, LVM_GETNEXTITEM, row, LVNI_SELECTED))) >= 0;)
        list_.set_Taken(static_cast<std::size_t>(row), take);
    show_List();
}

void ReviewDialogWin32::take_Reason(bool take) {
    // CB_ERR (-1) becomes a huge size_t, so the bound check below also covers an empty selection.
    const auto chosen = static_cast<std::size_t>(SendMessageW(item(Combo_Reason), CB_GETCURSEL, 0, 0));
    if (chosen >= list_.reasons().size()) return;
    list_.set_TakenForReason(list_.reasons()[chosen].text, take);
    show_List();
}

void ReviewDialogWin32::context_Menu(LPARAM at) {
    // Screen coordinates are read as signed shorts so that positions on monitors left of or above
    // the primary stay negative; -1 means the menu came from the keyboard.
    POINT point = {static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    int row = -1;
    if (at == -1) {
        // From the keyboard (Shift+F10, the menu key): at the focused row.
        row = static_cast<int>(SendMessageW(rows_, LVM_GETNEXTITEM, -1, LVNI_FOCUSED));
        // LVM_GETITEMRECT reads rect.left as which part of the row to measure. With no focused
        // row, or on failure, the menu opens at the list's lower left corner.
        RECT r = {LVIR_LABEL, 0, 0, 0};
        if (row < 0 || !SendMessageW(rows_, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r)))
            GetClientRect(rows_, &r);
        point = {r.left, r.bottom};
        ClientToScreen(rows_, &point);
    } else {
        LVHITTESTINFO hit = {};
        hit.pt = point;
        ScreenToClient(rows_, &hit.pt);
        // LVM_HITTEST returns -1 off the rows; then the menu offers only the selection commands.
        row = static_cast<int>(SendMessageW(rows_, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    }
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, Command_TakeSelected, L"&Take selected");
    AppendMenuW(menu, MF_STRING, Command_HoldSelected, L"&Hold selected");
    // reasons().size() stands for no reason found, which the row-reason commands check before
    // acting.
    std::size_t reason = list_.reasons().size();
    if (row >= 0) {
        const std::string& text = list_.rows()[static_cast<std::size_t>(row)].reason;
        // Finds the row's reason text in reasons(). If it is absent, reason stays size() and the
        // row-reason commands do nothing.
        for (reason = 0; reason < list_.reasons().size() && list_.reasons()[reason].text != text;) ++reason;
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_STRING, kTakeRowReason, L"Ta&ke all of this reason");
        AppendMenuW(menu, MF_STRING, kHoldRowReason, L"Hol&d all of this reason");
    }
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, 0, dialog_, nullptr));
    DestroyMenu(menu);
    if (chosen == Command_TakeSelected || chosen == Command_HoldSelected) {
        take_Selected(chosen == Command_TakeSelected);
    } else if ((chosen == kTakeRowReason || chosen == kHoldRowReason) && reason < list_.reasons().size()) {
        // The reason box shows which reason the rows were taken or held for.
        SendMessageW(item(Combo_Reason), CB_SETCURSEL, reason, 0);
        take_Reason(chosen == kTakeRowReason);
    }
}

void ReviewDialogWin32::fit_Columns() {
    // File and line keep their widths; literal and reason share the rest in
    // the proportion they have, room left for the scroll bar so that no
    // column hides behind it.
    RECT inside;
    GetClientRect(rows_, &inside);
    int width[4];
    for (int i = 0; i < 4; ++i) width[i] = static_cast<int>(SendMessageW(rows_, LVM_GETCOLUMNWIDTH, i, 0));
    const bool bar_shown = GetWindowLongW(rows_, GWL_STYLE) & WS_VSCROLL;  // then outside the client area
    const int bar = bar_shown ? 0 : GetSystemMetrics(SM_CXVSCROLL);
    const int rest = inside.right - bar - width[2] - width[3];
    const int shared = width[0] + width[1];
    if (rest <= 0 || shared <= 0) return;
    // Example: client 600, bar already shown, widths 120, 152, 64, 24: rest = 512, shared = 272,
    // literal = MulDiv(512, 120, 272) = 226, reason = 286.
    const int literal = MulDiv(rest, width[0], shared);
    SendMessageW(rows_, LVM_SETCOLUMNWIDTH, 0, literal);
    SendMessageW(rows_, LVM_SETCOLUMNWIDTH, 1, rest - literal);
}

// Rows are placed from the bottom up: the end buttons, the reason row two gaps above them, the
// selection buttons above that. The list fills what is left under the labels.
void ReviewDialogWin32::layout() {
    RECT area;
    GetClientRect(dialog_, &area);
    const int w = area.right, h = area.bottom;
    const int m = across(kMargin), top = down(kMargin), gap = down(kGap), gapx = across(kGap);
    const int bh = down(kButtonHeight), lh = down(kLabelHeight);
    const auto place = [&](int id, int x, int y, int cx, int cy) {
        MoveWindow(item(id), x, y, cx, cy, FALSE);
    };
    const int end_y = h - top - bh;
    const int reason_y = end_y - gap - gap - bh;
    const int selected_y = reason_y - gap - bh;
    place(Label_ReviewIntro, m, top, w - 2 * m, down(kIntroHeight));
    const int held_y = top + down(kIntroHeight) + gap;
    place(Label_Held, m, held_y, w - 2 * m, lh);
    const int list_y = held_y + lh + down(1);
    // The list stays at least one button height tall however small the window gets.
    place(List_Held, m, list_y, w - 2 * m, std::max(selected_y - gap - list_y, bh));
    fit_Columns();
    const int sw = across(kSelectedWidth);
    place(Command_TakeSelected, m, selected_y, sw, bh);
    place(Command_HoldSelected, m + sw + gapx, selected_y, sw, bh);
    const int rw = across(kReasonButtonWidth), lw = across(kReasonLabelWidth);
    const int hold_x = w - m - rw, take_x = hold_x - gapx - rw;
    // Labels are centred on their button row and nudged one dialog unit down.
    const int label_y = reason_y + (bh - lh) / 2 + down(1);
    place(Label_Reason, m, label_y, lw, lh);
    // A combo box's height is its open drop list, not the closed box.
    place(Combo_Reason, m + lw, reason_y, std::max(take_x - gapx - m - lw, bh), down(kComboDrop));
    place(Command_TakeReason, take_x, reason_y, rw, bh);
    place(Command_HoldReason, hold_x, reason_y, rw, bh);
    const int ew = across(kEndButtonWidth);
    const int cancel_x = w - m - ew, ok_x = cancel_x - gapx - ew;
    place(Label_ReviewSummary, m, end_y + (bh - lh) / 2 + down(1), std::max(ok_x - gapx - m, 0), lh);
    place(Command_ReviewOK, ok_x, end_y, ew, bh);
    place(Command_ReviewCancel, cancel_x, end_y, ew, bh);
    // MoveWindow was told not to repaint, so a single invalidation repaints the whole dialog once
    // every control is placed.
    InvalidateRect(dialog_, nullptr, TRUE);
}

INT_PTR ReviewDialogWin32::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_COMMAND:
            switch (LOWORD(wparam)) {
                case Command_TakeSelected:
                case Command_HoldSelected:
                    take_Selected(LOWORD(wparam) == Command_TakeSelected);
                    return TRUE;
                case Command_TakeReason:
                case Command_HoldReason:
                    take_Reason(LOWORD(wparam) == Command_TakeReason);
                    return TRUE;
                case Command_ReviewOK:
                    // The decisions are confirmed only on Go on; Stop the run ends without
                    // confirming.
                    list_.confirm();
                    EndDialog(dialog_, IDOK);
                    return TRUE;
                case Command_ReviewCancel:
                    EndDialog(dialog_, IDCANCEL);
                    return TRUE;
                default:
                    return FALSE;
            }
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lparam);
            if (header->idFrom == List_Held && header->code == LVN_ITEMCHANGED)
                row_Changed(*reinterpret_cast<const NMLISTVIEW*>(lparam));
            return FALSE;
        }
        case WM_CONTEXTMENU:
            // The context menu is offered only for the list; other windows get the default
            // handling.
            if (reinterpret_cast<HWND>(wparam) != rows_) return FALSE;
            context_Menu(lparam);
            return TRUE;
        case WM_SIZE:
            layout();
            return TRUE;
        case WM_GETMINMAXINFO: {
            auto* limits = reinterpret_cast<MINMAXINFO*>(lparam);
            // smallest_ is in pixels and rescaled on WM_DPICHANGED, so this minimum follows the
            // monitor.
            limits->ptMinTrackSize = {smallest_.cx, smallest_.cy};
            return TRUE;
        }
        case WM_DPICHANGED: {
            // The system scales the dialog and its font; the columns are the list's own.
            const UINT dpi = HIWORD(wparam);
            for (int i = 0; i < 4; ++i) {
                const int width = static_cast<int>(SendMessageW(rows_, LVM_GETCOLUMNWIDTH, i, 0));
                SendMessageW(rows_, LVM_SETCOLUMNWIDTH, i,
                             MulDiv(width, static_cast<int>(dpi), static_cast<int>(dpi_)));
            }
            smallest_.cx = MulDiv(smallest_.cx, static_cast<int>(dpi), static_cast<int>(dpi_));
            smallest_.cy = MulDiv(smallest_.cy, static_cast<int>(dpi), static_cast<int>(dpi_));
            dpi_ = dpi;
            // FALSE leaves the message to the default dialog handling after the columns and
            // minimum are rescaled.
            return FALSE;
        }
        default:
            return FALSE;
    }
}

}  // namespace QJ_Language_AddIn
