#pragma once
// The identifiers of the window's menu entries and controls: the program's
// commands are WM_COMMAND messages with these, and tests send them.
#include <windows.h>

namespace Babelbox::win {

enum : WORD {
    // File
    open_menu = 1001,
    menu_close,
    menu_save,
    menu_revert,
    menu_export,
    menu_import,
    exit_menu,
    last_menu = 1100,  // last_menu + i: entry i of the last-used files (up to 99)
    // Edit
    menu_undo = 1201,
    menu_redo,
    menu_add_language,
    menu_add_key,
    menu_delete_key,
    menu_find_key,
    menu_find_next,
    menu_refresh,
    menu_replace,
    menu_mark_reviewed,
    // Language, View
    menu_codepage = 1301,
    menu_progress,
    menu_warnings,
    menu_form_preview,
    // Controls of the main window
    Frame1 = 2001,
    Label_Detail_0,
    Label_Detail_1,
    Label_Detail_2,
    Text_FileName,
    Command_browse,
    Text_Objects,
    Text_Languages,
    Combo_Languages,
    Label_Show,
    Combo_Filter,
    Combo_FilterLanguage,
    Edit_Search,
    Label_FilterCounts,
    MSFlexGrid_Objects,
    StatusBar_Main,
    ProgressBar_main,
    List_Progress,
    List_Warnings,
    // The translation window
    Labels_0 = 3001,
    Text_original,
    Labels_1,
    Text_translated,
    Command_copy,
    Command_Previous,
    Command_Next,
    Check_nextEpmty,
    Check_overwritesimilar,
    Command_ok,
    Command_cancel,
    // Find and replace
    Edit_Find = 3101,
    Edit_Replace,
    Combo_Column,
    Check_MatchCase,
    Check_WholeWord,
    Check_RegularExpression,
    Check_Up,
    Check_Wrap,
    Label_Status,
    Command_FindNext,
    Command_Replace,
    Command_ReplaceAll,
    // The code-page dialogs
    Label_Codepage = 3201,
    Combo_Codepage,
    List_Unstorable,
    Combo_Language,
    Label_Suggestion,
    Label_Unstorable,
    Command_ChangeCodepage,
    Command_GoBack,
};

}  // namespace Babelbox::win
