// The window's state: load and unload, the language file (open, save), the
// component selection, and the small buttons of the Project tab.
#include "engine/frmAddIn.h"

#include <QJ_Language/Codepage.h>
#include <QJ_Language/Profile.h>

#include <filesystem>
#include <system_error>

#include "engine/LanguageFileName.h"
#include "engine/Preferences.h"
#include "engine/ProjectCodepage.h"
#include "engine/SkipErrors.h"
#include "engine/run/ComponentList.h"
#include "environment/Errors.h"

namespace QJ_Language_AddIn {
namespace fs = std::filesystem;
using QJ_Language::trim_Blanks;

// Members are built in their declaration order, so keywords_ reads ConfigFileName_ after it has
// been moved in, not the moved-from parameter; display_ keeps references to the status and bar
// fields declared above it.
frmAddIn::frmAddIn(AddInPort& port, std::string ConfigFileName, Clock clock)
    : port_(port),
      ConfigFileName_(std::move(ConfigFileName)),
      clock_(std::move(clock)),
      display_(port, StatusBar_Main_Panel1, ProgressBar_main, ProgressBar_extraction, ProgressBar_sub),
      state_(port, display_, VBInstance),
      run_(state_),
      keywords_(ConfigFileName_),
      findings_(port),
      orphans_(state_, findings_) {
    // Only a given clock replaces the admin's; an empty Clock leaves saves stamped with the local
    // date and time.
    if (clock_) state_.admin.set_Clock(clock_);
    // The Stop button is enabled exactly while an orphan search runs, since the search reports
    // each start and end here.
    orphans_.set_Searching([this](bool searching) { ButtonPlus_Cancel_Enabled = searching; });
}

frmAddIn::~frmAddIn() = default;

// --- the window as Connect sees it ----------------------------------------------

void frmAddIn::Show() {
    // Showing or hiding a window never loaded runs Form_Load first, so a view never reads fields
    // before they hold their load-time values.
    if (!loaded_) Form_Load();
    visible_ = true;
    if (listener_) listener_->fields_Changed();
}

void frmAddIn::Hide() {
    if (!loaded_) Form_Load();
    visible_ = false;
    if (listener_) listener_->fields_Changed();
}

// Unloading a window that was never loaded does nothing and writes nothing to config.ini.
void frmAddIn::Unload() {
    if (!loaded_) return;
    // Form_Unload saves the options while the fields still hold them; clearing loaded_ afterwards
    // makes the next Show load afresh.
    Form_Unload();
    loaded_ = false;
    visible_ = false;
    if (listener_) listener_->fields_Changed();
}

// --- Load and Unload ----------------------------------------------------------------

void frmAddIn::Form_Load() {
    // Each later step runs inside its own skip_Errors, so one failing step, such as having no
    // active project, leaves the others to run and keeps the design value of whatever it would
    // have set.
    loaded_ = true;
    // A load creates the controls afresh in their design state.
    Text_LanguageFile = "QJ_Language.lan";
    Text_ProjectLanguage = "English";
    Check_askconfirmationreplacing = 0;
    chkFRM = chkBAS = chkCLS = chkCTL = chkPAG = chkDOB = 1;
    ButtonPlus_save_Enabled = false;
    ListBox_Components.Clear();
    skip_Errors([&] {
        for (ListedComponent& listed : listed_Components(active_Project())) {
            // The row's text is the name plus its type suffix, and select_Type matches the last
            // five characters of this text, while Key keeps the bare name that component_Rows
            // looks up.
            std::string text = listed.name + std::string(listed.suffix);
            ListBox_Components.AddItem(std::move(text), true, std::move(listed.name));
        }
    });
    skip_Errors([&] { Caption = "QJ_Language AddIn " + state_.admin.version(); });
    skip_Errors([&] { ProjectFolder_ = project_Folder(active_Project().FileName()); });
    skip_Errors([&] { Text_LanguageFile = default_LanguageFile(ProjectFolder_, active_Project().Name()); });
    skip_Errors([&] {
        // Lists emptied on purpose say Number=0 and stay empty; only lists
        // never written (or unreadable) get the defaults.
        if (keywords_.unwritten()) set_DefaultKeywords();
    });
    skip_Errors([&] { Text_ProjectName = active_Project().Name(); });
    // This runs after the defaults step above, so a list just given its defaults is the one read
    // back.
    skip_Errors([&] { load_Keywords(); });
    skip_Errors([&] { show_Keywords(); });
    skip_Errors([&] { Check_deletelan = get_DeleteLan(ConfigFileName_) ? 1 : 0; });
    skip_Errors([&] { Check_simulation = get_Simulation(ConfigFileName_) ? 1 : 0; });
    skip_Errors([&] { Check_process_Components = get_ProcessComponents(ConfigFileName_) ? 1 : 0; });
    skip_Errors([&] { Check_process_SourceCode = get_ProcessSourceCode(ConfigFileName_) ? 1 : 0; });
    skip_Errors([&] { Check_update_changed = get_UpdateChanged(ConfigFileName_) ? 1 : 0; });
    // An empty value here means no code page was chosen, and the process default applies.
    skip_Errors([&] { Combo_Codepage = get_Codepage(ConfigFileName_); });
    Label_DetectedCodepage.clear();
    // Load forgets any earlier guess, so a view that shows it asks guess_ProjectCodepage once more
    // for this load.
    codepage_guessed_ = false;
}

void frmAddIn::guess_ProjectCodepage() {
    // The flag is set before the work, so a guess that fails, or that has no VBInstance to read,
    // still counts as done and the label stays empty.
    codepage_guessed_ = true;
    Label_DetectedCodepage.clear();
    skip_Errors([&] {
        if (!VBInstance) return;
        const std::string chosen = trim_Blanks(Combo_Codepage);
        // With nothing typed in the box, the process's current code page is the preferred one the
        // detection weighs.
        const std::string preferred = chosen.empty() ? QJ_Language::Codepage::current()->name() : chosen;
        Label_DetectedCodepage = detect_ProjectCodepage(*VBInstance, preferred).value_or("");
    });
}

// These writes mirror Form_Load's reads; each is separate, so one failed write does not stop the
// rest, and any nonzero check value is stored as true.
void frmAddIn::Form_Unload() {
    skip_Errors([&] { set_DeleteLan(Check_deletelan != 0, ConfigFileName_); });
    skip_Errors([&] { set_Simulation(Check_simulation != 0, ConfigFileName_); });
    skip_Errors([&] { set_ProcessComponents(Check_process_Components != 0, ConfigFileName_); });
    skip_Errors([&] { set_ProcessSourceCode(Check_process_SourceCode != 0, ConfigFileName_); });
    skip_Errors([&] { set_UpdateChanged(Check_update_changed != 0, ConfigFileName_); });
    skip_Errors([&] { set_Codepage(Combo_Codepage, ConfigFileName_); });
}

void frmAddIn::use_Codepage() {
    // Trimming makes " windows-1251 " name windows-1251; each open and save calls this first, so
    // the box's current text always applies.
    state_.codepage = trim_Blanks(Combo_Codepage);
}

void frmAddIn::cmdCancel() {
    // Unload comes first, so the options are written before the unload handler runs.
    Unload();
    if (unload_handler_) skip_Errors([&] { unload_handler_(); });
}

// --- the language file -----------------------------------------------------------------

bool frmAddIn::open_ProjectLanguageFile(const std::string& name) {
    use_Codepage();
    const bool opened = static_cast<bool>(state_.open_LanguageFile(name));
    // Save is enabled only after a successful open; a failed open disables it again.
    ButtonPlus_save_Enabled = opened;
    return opened;
}

bool frmAddIn::save_ProjectLanguageFile() {
    use_Codepage();
    return state_.save_LanguageFile();
}

void frmAddIn::report_SaveFailure() {
    state_.report_SaveFailure();
}

void frmAddIn::Command_browse() {
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Open;
    request.DialogTitle = "Find language file";
    request.FileName = "*.lan";
    // With the box empty, the dialog starts in the add-in library's folder.
    request.InitDir = Text_LanguageFile.empty() ? addin_LibraryFolder() : Text_LanguageFile;
    request.Filter = "Languages Files (*.lan)";
    const std::optional<std::string> chosen = port_.show_FileDialog(request);
    // Cancel keeps the file named in the box: taking the dialog's "*.lan" for a
    // file name would send the next run to a file of that name.
    if (!chosen) return;
    Text_LanguageFile = *chosen;
    open_ProjectLanguageFile(trim_Blanks(Text_LanguageFile));
}

void frmAddIn::ButtonPlus_save() {
    // An empty file name in the database means no file was opened or created, so the save is
    // refused with a ten-second notice.
    if (state_.db.record().LanguageFileName.empty()) {
        ShowPopUpMessage("Please create or open a language file before saving", 10, kPopUpNotice);
        return;
    }
    if (!save_ProjectLanguageFile()) report_SaveFailure();
}

void frmAddIn::Form_DblClick() {
    // A failed save is reported only when a file is named, so a double-click with no file open
    // stays silent.
    if (!save_ProjectLanguageFile() && !state_.db.record().LanguageFileName.empty()) report_SaveFailure();
}

void frmAddIn::Command_showSC() {
    port_.show_Message(state_.admin.get_QJDeclarations(), "QJ Language", MessageIcon::Information);
}

// --- component selection -----------------------------------------------------------------

void frmAddIn::select_Type(std::string_view type, int value) {
    for (ListItem& item : ListBox_Components.items) {
        const std::string_view text = item.Text;
        // A row whose text ends in type, such as "(FRM)", follows its box: 1 selects the row and 0
        // deselects it; shorter texts never match.
        if (text.size() >= 5 && text.substr(text.size() - 5) == type) item.Selected = value != 0;
        // Yielding once per row lets the view and other events run during a long list.
        port_.DoEvents();
    }
}

void frmAddIn::chkFRM_Click() {
    select_Type("(FRM)", chkFRM);
}
void frmAddIn::chkBAS_Click() {
    select_Type("(BAS)", chkBAS);
}
void frmAddIn::chkCLS_Click() {
    select_Type("(CLS)", chkCLS);
}
void frmAddIn::chkCTL_Click() {
    select_Type("(CTL)", chkCTL);
}
void frmAddIn::chkPAG_Click() {
    select_Type("(PAG)", chkPAG);
}
void frmAddIn::chkDOB_Click() {
    select_Type("(DOB)", chkDOB);
}

void frmAddIn::cmdSelectAll_Components() {
    for (ListItem& item : ListBox_Components.items) {
        item.Selected = true;
        port_.DoEvents();
    }
    // A box that changes runs its Click handler.
    const auto check = [](int& box, auto&& click) {
        // Only a box that was unchecked is changed, and its Click then selects that type's rows
        // again, in the order FRM, BAS, CLS, CTL, DOB, PAG.
        if (box != 1) {
            box = 1;
            click();
        }
    };
    check(chkFRM, [&] { chkFRM_Click(); });
    check(chkBAS, [&] { chkBAS_Click(); });
    check(chkCLS, [&] { chkCLS_Click(); });
    check(chkCTL, [&] { chkCTL_Click(); });
    check(chkDOB, [&] { chkDOB_Click(); });
    check(chkPAG, [&] { chkPAG_Click(); });
    // The current row moves to the first row, or to -1 when the list is empty.
    ListBox_Components.ListIndex = ListBox_Components.items.empty() ? -1 : 0;
}

void frmAddIn::cmdUnSelectAll() {
    for (ListItem& item : ListBox_Components.items) {
        item.Selected = false;
        port_.DoEvents();
    }
    // Unselecting leaves the type boxes as they are; only the rows and the current row change.
    ListBox_Components.ListIndex = ListBox_Components.items.empty() ? -1 : 0;
}

}  // namespace QJ_Language_AddIn
