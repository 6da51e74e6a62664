// The Windows window driven through its controls' messages, over a file
// whose four languages are stored in four code pages.
#include <windows.h>

#include <commctrl.h>

#include "CellTint.h"
#include "Dpi.h"
#include "FormPreviewWindow.h"
#include "InputBox.h"
#include "ReplaceWindow.h"
#include "TranslationWindow.h"
#include "WinFixture.h"
#include "WinPort.h"
#include "qj_review/FitFile.h"

namespace {

using namespace babelbox_win_test;

constexpr int kEnglish = 2, kRussian = 3, kGreek = 4, kJapanese = 5;

TEST_F(WindowTest, OpensEveryScriptAndSavesTheSameBytes) {
    open();
    EXPECT_EQ(cell(0, kRussian), "Russian");
    EXPECT_EQ(cell(1, kRussian), "Открыть файл");
    EXPECT_EQ(cell(2, kGreek), "Αποθήκευση αρχείου");
    EXPECT_EQ(cell(3, kJapanese), "設定");
    EXPECT_EQ(text_Of(main(), Text_FileName), path);
    EXPECT_EQ(text_Of(main(), Text_Objects), "4");
    EXPECT_EQ(text_Of(main(), Text_Languages), "4");
    EXPECT_EQ(SendMessageW(grid(), kGridShownRows, 0, 0), 4);
    // The status bar names the code page of the current cell's column.
    SendMessageW(grid(), kGridSetCurrent, 2, kGreek);
    wchar_t part[256] = {};
    SendMessageW(GetDlgItem(main(), StatusBar_Main), SB_GETTEXTW, 1, reinterpret_cast<LPARAM>(part));
    EXPECT_NE(std::wstring(part).find(L"windows-1253"), std::wstring::npos) << utf8(part);
    // A save with nothing changed gives back the file byte for byte.
    command(menu_save);
    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
    EXPECT_TRUE(same_But_Stamp(bytes_Of(path), original));
    EXPECT_EQ(title().find(L'*'), std::wstring::npos);
}

TEST_F(WindowTest, EditsInPlaceAndInTheDialogAndUndoes) {
    open();
    // In place: F2, the text, Enter.
    SendMessageW(grid(), kGridSetCurrent, 1, kGreek);
    key(grid(), VK_F2);
    HWND editor = reinterpret_cast<HWND>(SendMessageW(grid(), kGridEditor, 0, 0));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(utf8(window_Text(editor)), "Άνοιγμα αρχείου");
    SetWindowTextW(editor, L"Άνοιγμα");
    key(editor, VK_RETURN);
    EXPECT_EQ(SendMessageW(grid(), kGridEditor, 0, 0), 0);
    EXPECT_EQ(cell(1, kGreek), "Άνοιγμα");
    EXPECT_NE(title().find(L'*'), std::wstring::npos);
    // Escape leaves the cell as it was.
    key(grid(), VK_F2);
    editor = reinterpret_cast<HWND>(SendMessageW(grid(), kGridEditor, 0, 0));
    SetWindowTextW(editor, L"nothing");
    key(editor, VK_ESCAPE);
    EXPECT_EQ(cell(1, kGreek), "Άνοιγμα");

    // The dialog: Enter on a cell opens it beside the window, modeless.
    SendMessageW(grid(), kGridSetCurrent, 2, kJapanese);
    key(grid(), VK_RETURN);
    TranslationWindow* dialog = frame->translation();
    ASSERT_TRUE(dialog && dialog->visible());
    HWND d = dialog->hwnd();
    EXPECT_EQ(text_Of(d, Text_original), "Save file");
    EXPECT_EQ(text_Of(d, Text_translated), "ファイルを保存");
    EXPECT_EQ(text_Of(d, Labels_1), "Value for language Japanese - ID (2)");
    SetDlgItemTextW(d, Text_translated, L"保存");
    SendDlgItemMessageW(d, Command_Next, BM_CLICK, 0, 0);
    EXPECT_EQ(cell(2, kJapanese), "保存");
    EXPECT_EQ(text_Of(d, Text_original), "Settings");  // on the next row now
    SendDlgItemMessageW(d, Command_cancel, BM_CLICK, 0, 0);
    EXPECT_FALSE(dialog->visible());

    // Undo takes both back, and the document is clean again.
    command(menu_undo);
    EXPECT_EQ(cell(2, kJapanese), "ファイルを保存");
    command(menu_undo);
    EXPECT_EQ(cell(1, kGreek), "Άνοιγμα αρχείου");
    EXPECT_EQ(title().find(L'*'), std::wstring::npos);
    command(menu_redo);
    EXPECT_EQ(cell(1, kGreek), "Άνοιγμα");
    command(menu_undo);
    command(menu_save);
    EXPECT_TRUE(same_But_Stamp(bytes_Of(path), original));
}

TEST_F(WindowTest, FiltersSearchesAndReplaces) {
    open();
    // A search in the filter bar shows the rows that match, in any case.
    SetWindowTextW(GetDlgItem(main(), Edit_Search), L"ФАЙЛ");
    EXPECT_EQ(SendMessageW(grid(), kGridShownRows, 0, 0), 2);
    SetWindowTextW(GetDlgItem(main(), Edit_Search), L"");
    SendMessageW(GetDlgItem(main(), Combo_Filter), CB_SETCURSEL, 0, 0);
    SendMessageW(main(), WM_COMMAND, MAKEWPARAM(Combo_Filter, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(main(), Combo_Filter)));
    EXPECT_EQ(SendMessageW(grid(), kGridShownRows, 0, 0), 4);

    // Find and replace, in the Russian column only.
    command(menu_replace);
    HWND r = frame->replacer()->hwnd();
    ASSERT_TRUE(IsWindowVisible(r));
    SetDlgItemTextW(r, Edit_Find, L"файл");
    SetDlgItemTextW(r, Edit_Replace, L"документ");
    SendDlgItemMessageW(r, Combo_Column, CB_SETCURSEL, 1 + kRussian, 0);
    SendMessageW(grid(), kGridSetCurrent, 1, kEnglish);
    SendDlgItemMessageW(r, Command_FindNext, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageW(grid(), kGridCurrentRow, 0, 0), 1);
    EXPECT_EQ(SendMessageW(grid(), kGridCurrentCol, 0, 0), kRussian);
    SendDlgItemMessageW(r, Command_ReplaceAll, BM_CLICK, 0, 0);
    EXPECT_EQ(text_Of(r, Label_Status), "2 texts replaced.");
    EXPECT_EQ(cell(1, kRussian), "Открыть документ");
    EXPECT_EQ(cell(2, kRussian), "Сохранить документ");
    EXPECT_EQ(cell(1, kEnglish), "Open file");
    // A bad expression says why instead of searching.
    SendDlgItemMessageW(r, Check_RegularExpression, BM_SETCHECK, BST_CHECKED, 0);
    SetDlgItemTextW(r, Edit_Find, L"(");
    SendDlgItemMessageW(r, Command_FindNext, BM_CLICK, 0, 0);
    EXPECT_EQ(text_Of(r, Label_Status).rfind("The regular expression is not valid", 0), 0u);

    // Saved, the Russian texts read back in their own code page.
    command(menu_save);
    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
    auto db = read_LanguageFile(path);
    ASSERT_TRUE(db) << db.error().describe();
    bool found = false;
    for (const auto& t : db.value().Translations)
        found =
            found || (t.Object.iniID == 2 && t.Language.Name == "Russian" && t.value == "Сохранить документ");
    EXPECT_TRUE(found);
    // Undo of the replace is one step.
    command(menu_undo);
    EXPECT_EQ(cell(1, kRussian), "Открыть файл");
    EXPECT_EQ(cell(2, kRussian), "Сохранить файл");
}

// Whether a translation fits its control, from the side file's rooms and
// the system's text measurement: the status bar's figures for the cell, and
// the filter of one language.
TEST_F(WindowTest, TextsThatDoNotFitTheirControlAreMeasuredAndFiltered) {
    qj::review::RoomTable rooms;
    qj::review::ControlRoom narrow;  // MS Sans Serif 8.25, 600 twips: too narrow for "Открыть файл"
    narrow.type = "VB.CommandButton";
    narrow.width = 600;
    narrow.height = 375;
    narrow.left = 120;
    narrow.top = 120;
    rooms.set("App.frmMain.cmd1.Caption", narrow);
    qj::review::ControlRoom roomy = narrow;
    roomy.width = 4000;
    roomy.top = 720;
    rooms.set("App.frmMain.cmd4.Caption", roomy);
    ASSERT_TRUE(qj::review::write_FitFile(path, rooms));
    open();
    HWND status = FindWindowExW(main(), nullptr, STATUSCLASSNAMEW, nullptr);
    const auto status_Text = [&] {
        wchar_t text[512] = {};
        SendMessageW(status, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
        return utf8(text);
    };
    SendMessageW(grid(), kGridSetCurrent, 1, kRussian);
    EXPECT_EQ(status_Text().rfind("Does not fit its control: needs ", 0), 0u) << status_Text();
    SendMessageW(grid(), kGridSetCurrent, 4, kRussian);
    EXPECT_EQ(status_Text().rfind("Fits its control: uses ", 0), 0u) << status_Text();

    // The grid tints the cell whose text does not fit as the Qt window does
    // (one rule): read back from the grid's own painting, off the current row.
    SendMessageW(grid(), kGridSetCurrent, 2, kEnglish);
    const auto back_Of = [&](int row, int col) -> COLORREF {
        RECT r{};
        if (!SendMessageW(grid(), kGridCellRect, MAKEWPARAM(row, col), reinterpret_cast<LPARAM>(&r)))
            return CLR_INVALID;
        RECT client{};
        GetClientRect(grid(), &client);
        HDC screen = GetDC(grid());
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
        HGDIOBJ old = SelectObject(dc, bitmap);
        SendMessageW(grid(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        const COLORREF pixel = GetPixel(dc, r.left + 2, r.top + 2);  // clear of the text
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        ReleaseDC(grid(), screen);
        return pixel;
    };
    constexpr std::uint32_t tint = Babelbox::kNotFittingTint;
    EXPECT_EQ(back_Of(1, kRussian), RGB(tint >> 16, (tint >> 8) & 0xFF, tint & 0xFF));
    EXPECT_NE(back_Of(4, kRussian), RGB(tint >> 16, (tint >> 8) & 0xFF, tint & 0xFF));
    EXPECT_NE(back_Of(4, kRussian), CLR_INVALID);

    // View > Form preview: the form of the current text with both buttons
    // at their places, the one whose Russian text does not fit edged in red.
    SendMessageW(grid(), kGridSetCurrent, 1, kRussian);
    command(menu_form_preview);
    HWND preview = FindWindowW(L"BabelboxFormPreview", nullptr);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(IsWindowVisible(preview));
    ASSERT_EQ(SendMessageW(preview, kFormPreviewItems, 0, 0), 2);
    RECT first{}, second{};
    ASSERT_TRUE(SendMessageW(preview, kFormPreviewItemRect, 0, reinterpret_cast<LPARAM>(&first)));
    ASSERT_TRUE(SendMessageW(preview, kFormPreviewItemRect, 1, reinterpret_cast<LPARAM>(&second)));
    EXPECT_EQ(second.top - first.top, MulDiv(40, Babelbox::win::dpi_Of(preview), 96));  // 600 twips apart
    RECT client{};
    GetClientRect(preview, &client);
    HDC screen = GetDC(preview);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageW(preview, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    const int mid = (first.top + first.bottom) / 2;  // cmd1 sorts first
    EXPECT_EQ(GetPixel(dc, first.left - 1, mid), RGB(0xFF, 0, 0));
    EXPECT_NE(GetPixel(dc, second.left - 1, (second.top + second.bottom) / 2), RGB(0xFF, 0, 0));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(preview, screen);
    command(menu_form_preview);  // hidden again
    EXPECT_FALSE(IsWindowVisible(preview));

    HWND language = GetDlgItem(main(), Combo_FilterLanguage);
    for (LRESULT i = 0; i < SendMessageW(language, CB_GETCOUNT, 0, 0); ++i)
        if (SendMessageW(language, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == kRussian)
            SendMessageW(language, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    HWND kind = GetDlgItem(main(), Combo_Filter);
    SendMessageW(kind, CB_SETCURSEL, 5, 0);
    SendMessageW(main(), WM_COMMAND, MAKEWPARAM(Combo_Filter, CBN_SELCHANGE), reinterpret_cast<LPARAM>(kind));
    EXPECT_EQ(SendMessageW(grid(), kGridShownRows, 0, 0), 1);
    EXPECT_EQ(cell(SendMessageW(grid(), kGridCurrentRow, 0, 0), 1), "1");
}

TEST_F(WindowTest, TextThePageCannotHoldIsRefusedWithTheDialog) {
    open();
    SendMessageW(grid(), kGridSetCurrent, 4, kGreek);
    key(grid(), VK_F2);
    HWND editor = reinterpret_cast<HWND>(SendMessageW(grid(), kGridEditor, 0, 0));
    ASSERT_NE(editor, nullptr);
    SetWindowTextW(editor, L"Έξοδος Выход");  // Cyrillic in the Greek column
    key(editor, VK_RETURN);
    std::string heading, listed, suggestion;
    int rows = 0;
    {
        DialogAnswer answer(L"Texts the code page cannot hold", [&](HWND dialog) {
            heading = text_Of(dialog, Label_Unstorable);
            rows = static_cast<int>(SendDlgItemMessageW(dialog, List_Unstorable, LVM_GETITEMCOUNT, 0, 0));
            wchar_t characters[128] = {};
            LVITEMW it{};
            it.iSubItem = 3;
            it.pszText = characters;
            it.cchTextMax = 128;
            SendDlgItemMessageW(dialog, List_Unstorable, LVM_GETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&it));
            listed = utf8(characters);
            suggestion = text_Of(dialog, Label_Suggestion);
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(Command_GoBack, BN_CLICKED), 0);
        });
        command(menu_save);
        EXPECT_TRUE(answer.answered());
    }
    EXPECT_EQ(heading.rfind("Nothing was saved: 1 text holds", 0), 0u) << heading;
    EXPECT_EQ(rows, 1);
    EXPECT_NE(listed.find("В (U+0412)"), std::string::npos) << listed;
    EXPECT_FALSE(suggestion.empty());
    // Nothing was written, not even with "?": the file is as it was and the
    // edit is still there to be changed.
    EXPECT_TRUE(same_But_Stamp(bytes_Of(path), original));
    EXPECT_EQ(cell(4, kGreek), "Έξοδος Выход");
    EXPECT_NE(title().find(L'*'), std::wstring::npos);
}

TEST_F(WindowTest, OpenAndCloseAskToSaveUnsavedWork) {
    open();
    frame->workbench().edit_Cell(1, kEnglish, "Open a file");
    // Close: asked, No drops the change.
    port.yes_no = {false};
    command(menu_close);
    ASSERT_EQ(port.asked.size(), 1u);
    EXPECT_EQ(port.asked.back(), "Do you wish save modifications?");
    EXPECT_FALSE(frame->document().is_Open());
    EXPECT_TRUE(same_But_Stamp(bytes_Of(path), original));
    // Open through the dialog: asked, Yes saves first.
    open();
    frame->workbench().edit_Cell(1, kEnglish, "Open a file");
    next_open = path;
    port.yes_no = {true};
    command(open_menu);
    EXPECT_EQ(port.asked.size(), 2u);
    EXPECT_NE(bytes_Of(path), original);
    EXPECT_EQ(cell(1, kEnglish), "Open a file");
    EXPECT_EQ(frame->LastUsed().front(), path);
    // The window's close box asks too; No leaves without saving.
    frame->workbench().edit_Cell(1, kEnglish, "Open");
    port.yes_no = {false};
    // Cancel keeps the window, the file and the change.
    port.three_way = {qj_dialogs::Answer::Cancel};
    SendMessageW(main(), WM_CLOSE, 0, 0);
    EXPECT_EQ(port.asked.size(), 3u);
    EXPECT_NE(frame->hwnd(), nullptr);
    EXPECT_EQ(cell(1, kEnglish), "Open");
    port.yes_no = {false};
    SendMessageW(main(), WM_CLOSE, 0, 0);
    EXPECT_EQ(port.asked.size(), 4u);
    EXPECT_EQ(frame->hwnd(), nullptr);
    pump();
}

// The system's boxes behind the questions with three answers and a choice.
TEST_F(WindowTest, ThreeWayQuestionAndChoiceBoxAnswer) {
    WinPort boxes(main());
    struct ThreeWay {
        int button;
        qj_dialogs::Answer answer;
    };
    for (const ThreeWay& c :
         {ThreeWay{IDYES, qj_dialogs::Answer::Yes}, ThreeWay{IDNO, qj_dialogs::Answer::No},
          ThreeWay{IDCANCEL, qj_dialogs::Answer::Cancel}}) {
        DialogAnswer answer(
            L"Close", [&](HWND box) { PostMessageW(box, WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), 0); });
        EXPECT_EQ(boxes.ask_YesNoCancel("Save?", "Close", Babelbox::Icon::Question), c.answer) << c.button;
        EXPECT_TRUE(answer.answered());
    }
    const std::vector<std::string> items{"German", "Русский", "日本語"};
    for (const int pick : {2, -1}) {
        std::wstring preselected;
        DialogAnswer answer(L"Export", [&](HWND box) {
            const LRESULT at = SendDlgItemMessageW(box, kIdAnswer, CB_GETCURSEL, 0, 0);
            preselected.resize(
                static_cast<std::size_t>(SendDlgItemMessageW(box, kIdAnswer, CB_GETLBTEXTLEN, at, 0)));
            SendDlgItemMessageW(box, kIdAnswer, CB_GETLBTEXT, at,
                                reinterpret_cast<LPARAM>(preselected.data()));
            if (pick >= 0) SendDlgItemMessageW(box, kIdAnswer, CB_SETCURSEL, static_cast<WPARAM>(pick), 0);
            PostMessageW(box, WM_COMMAND, MAKEWPARAM(pick >= 0 ? IDOK : IDCANCEL, BN_CLICKED), 0);
        });
        EXPECT_EQ(boxes.ask_Choice("The language to export:", "Export", items, 1),
                  pick >= 0 ? items[static_cast<std::size_t>(pick)] : std::string());
        EXPECT_TRUE(answer.answered());
        EXPECT_EQ(utf8(preselected), items[1]);
    }
}

TEST_F(WindowTest, DamagedFileIsRefusedWithItsOffsetAndTheWindowStaysUsable) {
    std::string damaged = original;
    damaged.resize(damaged.size() - 7);
    const std::string broken =
        utf8((std::filesystem::path(wide(path)).parent_path() / L"broken.lan").wstring());
    put_Bytes(broken, damaged);
    frame->open_Chosen(broken);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_NE(port.messages[0].find("At byte "), std::string::npos) << port.messages[0];
    EXPECT_FALSE(frame->document().is_Open());
    // The same window opens a sound file afterwards.
    open();
    EXPECT_EQ(cell(3, kRussian), "Настройки");
}

TEST_F(WindowTest, CodePageOfAColumnIsChosenInItsDialog) {
    open();
    SendMessageW(grid(), kGridSetCurrent, 1, kRussian);
    std::string prompt;
    {
        DialogAnswer answer(L"Code page of Russian", [&](HWND dialog) {
            prompt = text_Of(dialog, Label_Codepage);
            SendDlgItemMessageW(dialog, Combo_Codepage, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                reinterpret_cast<LPARAM>(L"windows-1252"));
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        command(menu_codepage);
        EXPECT_TRUE(answer.answered());
    }
    EXPECT_NE(prompt.find("windows-1251"), std::string::npos) << prompt;
    // Read again in windows-1252, the Cyrillic bytes become Latin letters;
    // undo brings the page and the texts back.
    EXPECT_NE(cell(1, kRussian), "Открыть файл");
    command(menu_undo);
    EXPECT_EQ(cell(1, kRussian), "Открыть файл");
}

}  // namespace
