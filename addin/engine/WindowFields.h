#pragma once
// What every view of the add-in window shares about the frmAddIn object's
// fields: which fields the check boxes, bars and enabled controls show, in
// the order the views lay them out, the type boxes' captions and handlers,
// the code pages the code-page box offers, and the window's one size. The Qt
// and the native window read them here instead of keeping a list each.
#include <array>

#include "engine/frmAddIn.h"

namespace QJ_Language_AddIn {

// chkFRM, chkBAS, chkCLS, chkCTL, chkPAG, chkDOB.
inline constexpr std::array<const char*, 6> kTypeCaptions = {"FRM", "BAS", "CLS", "CTL", "PAG", "DOB"};
inline constexpr std::array<void (frmAddIn::*)(), 6> kTypeClicks = {
    &frmAddIn::chkFRM_Click, &frmAddIn::chkBAS_Click, &frmAddIn::chkCLS_Click,
    &frmAddIn::chkCTL_Click, &frmAddIn::chkPAG_Click, &frmAddIn::chkDOB_Click};
inline std::array<int*, 6> type_Fields(frmAddIn& f) {
    return {&f.chkFRM, &f.chkBAS, &f.chkCLS, &f.chkCTL, &f.chkPAG, &f.chkDOB};
}

// Check_deletelan, Check_simulation, Check_process_Components,
// Check_process_SourceCode, Check_askconfirmationreplacing, Check_update_changed.
inline std::array<int*, 6> option_Fields(frmAddIn& f) {
    return {&f.Check_deletelan,
            &f.Check_simulation,
            &f.Check_process_Components,
            &f.Check_process_SourceCode,
            &f.Check_askconfirmationreplacing,
            &f.Check_update_changed};
}

// ProgressBar_main, ProgressBar_extraction, ProgressBar_sub.
inline std::array<ProgressBar*, 3> bar_Fields(frmAddIn& f) {
    return {&f.ProgressBar_main, &f.ProgressBar_extraction, &f.ProgressBar_sub};
}

// ButtonPlus_save, cmdProcessProject, cmdCancel, Command_AddManually,
// SSTab_Main, ButtonPlus_Cancel.
inline std::array<bool, 6> enabled_Fields(const frmAddIn& f) {
    return {f.ButtonPlus_save_Enabled,     f.cmdProcessProject_Enabled, f.cmdCancel_Enabled,
            f.Command_AddManually_Enabled, f.SSTab_Main_Enabled,        f.ButtonPlus_Cancel_Enabled};
}

// The code pages the box lists (any other the library knows may be typed;
// the empty choice leaves it to the process default).
inline constexpr std::array<const char*, 14> kCodepageChoices = {
    "windows-1250", "windows-1251", "windows-1252", "windows-1253", "windows-1254",
    "windows-1255", "windows-1256", "windows-1257", "windows-1258", "874",
    "932",          "936",          "949",          "950"};

// The tabs: Project, Process, Exclude, Options, Logs (SSTab_Main_Tab 0 to 4).
inline constexpr int kTabCount = 5;

// The window keeps one size, in twips (1440 per inch).
inline constexpr int kWindowWidthTwips = 6180;
inline constexpr int kWindowHeightTwips = 6885;
inline constexpr double kTwipsPerInch = 1440.0;

}  // namespace QJ_Language_AddIn
