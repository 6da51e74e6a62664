#pragma once
// The native add-in window's controls by identifier, named as the window's
// controls are: tests and the keyboard reach them by these.
namespace QJ_Language_AddIn::win32 {

enum ControlId : int {
    SSTab_Main = 1000,
    // Project tab
    Labels_0 = 1010,
    Text_LanguageFile,
    Command_browse,
    ButtonPlus_save,
    Labels_1,
    Text_ProjectLanguage,
    Labels_7,
    Text_ProjectName,
    Command_AddManually,
    cmdProcessProject,
    // Process tab
    Labels_2 = 1030,
    ListBox_Components,
    fraComponentsTypes,
    chkFRM,  // chkFRM .. chkDOB in kTypeCaptions' order
    chkBAS,
    chkCLS,
    chkCTL,
    chkPAG,
    chkDOB,
    cmdSelectAll_Components,
    cmdUnSelectAll,
    // Exclude tab
    Label_KeywordsInstr = 1050,
    List_KeywordsToExclude_Instr,
    ButtonPlus_AllInstr,
    ButtonPlus_UnAllInstr,
    Command_KeywordAdd_Instr,
    Command_KeywordDelete_Instr,
    Command_Keyword_Defaults_Instr,
    Label_KeywordsSeparated,
    List_KeywordsToExclude_Separated,
    ButtonPlus_AllSeparated,
    ButtonPlus_UnAllSeparated,
    Command_KeywordAdd_Sepatated,
    Command_KeywordDelete_Separated,
    Command_Keyword_Defaults_Separated,
    // Options tab
    Check_deletelan = 1070,  // option boxes in option_Fields' order
    Check_simulation,
    Check_process_Components,
    Check_process_SourceCode,
    Check_askconfirmationreplacing,
    Check_update_changed,
    Label_Codepage,
    Combo_Codepage,
    Label_DetectedCodepage,
    ButtonPlus_OrphansLan,
    ButtonPlus_OrphansSourceCode,
    ButtonPlus_Cancel,
    Command_showSC,
    Frame_debug,
    ButtonPlus_copyObjects,
    ButtonPlus_copyTranslations,
    // Logs tab
    Labels_4 = 1090,
    Label_ReplacedCount,
    Text_Log_replace,
    ButtonPlus_copyToClipbpard_0,
    Labels_5,
    Label_IgnoredCount,
    Text_Log_ignore,
    ButtonPlus_copyToClipbpard_1,
    Labels_6,
    Label_HeldCount,
    Text_Log_held,
    ButtonPlus_copyToClipbpard_2,
    // Always shown
    ProgressBar_main = 1110,
    ProgressBar_extraction,
    ProgressBar_sub,
    cmdCancel,
    StatusBar_Main,
    // The review of held literals (its own dialog; OK and Cancel are IDOK and IDCANCEL)
    Label_ReviewIntro = 1130,
    Label_Held,
    List_Held,
    Command_TakeSelected,
    Command_HoldSelected,
    Label_Reason,
    Combo_Reason,
    Command_TakeReason,
    Command_HoldReason,
    Label_ReviewSummary,
    Command_ReviewOK = 1,      // IDOK: Enter
    Command_ReviewCancel = 2,  // IDCANCEL: Esc and the close box
};

}  // namespace QJ_Language_AddIn::win32
