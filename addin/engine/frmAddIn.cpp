// The window's state: load and unload, the language file (open, save), the
// component selection, and the small buttons of the Project tab.
#include "engine/frmAddIn.h"

#include <QJ_Language/Codepage.h>
#include <QJ_Language/Profile.h>

#include <filesystem>
#include <system_error>

#include "engine/LanguageFileName.h"
#include "engine/Preferences.h"
#include "engine/SkipErrors.h"
#include "environment/Errors.h"

namespace QJ_Language_AddIn {
namespace fs = std::filesystem;
using QJ_Language::trim_Blanks;

namespace {

// "*" and "?" as a directory search matches them (letter case ignored, as on
// the file systems the projects come from).
bool wildcard_Match(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    const auto same = [](char a, char b) {
        const auto lower = [](char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        };
        return lower(a) == lower(b);
    };
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace

std::string component_OfRow(std::string_view row) {
    return std::string(row.substr(0, row.find(' ')));
}

// A directory search with the name as pattern finds a file.
bool language_FileExists(const std::string& name) {
    if (trim_Blanks(name).empty()) return false;
    std::error_code ec;
    const fs::path path(name);
    const std::string title = path.filename().string();
    if (title.find_first_of("*?") == std::string::npos) return fs::is_regular_file(path, ec);
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && wildcard_Match(title, it->path().filename().string())) return true;
    return false;
}

frmAddIn::frmAddIn(AddInPort& port, std::string ConfigFileName, Clock clock)
    : port_(port), ConfigFileName_(std::move(ConfigFileName)), clock_(std::move(clock)) {
    if (clock_) Admin_.set_Clock(clock_);
}

frmAddIn::~frmAddIn() = default;

// --- the window as Connect sees it ----------------------------------------------

void frmAddIn::Show() {
    if (!loaded_) Form_Load();
    visible_ = true;
    if (listener_) listener_->fields_Changed();
}

void frmAddIn::Hide() {
    if (!loaded_) Form_Load();
    visible_ = false;
    if (listener_) listener_->fields_Changed();
}

void frmAddIn::Unload() {
    if (!loaded_) return;
    Form_Unload();
    loaded_ = false;
    visible_ = false;
    if (listener_) listener_->fields_Changed();
}

// --- small helpers ----------------------------------------------------------------

void frmAddIn::set_Status(std::string_view text) {
    StatusBar_Main_Panel1.assign(text);  // keeps its buffer: a run sets it for every line
    port_.set_StatusText(StatusBar_Main_Panel1);
}

ProgressBarId frmAddIn::id_Of(const ProgressBar& bar) const {
    if (&bar == &ProgressBar_main) return ProgressBarId::ProgressBar_main;
    if (&bar == &ProgressBar_extraction) return ProgressBarId::ProgressBar_extraction;
    return ProgressBarId::ProgressBar_sub;
}

void frmAddIn::set_Visible(ProgressBar& bar, bool visible) {
    bar.Visible = visible;
    port_.set_ProgressVisible(id_Of(bar), visible);
}

void frmAddIn::set_Max(ProgressBar& bar, long maximum) {
    bar.Max = maximum;
    port_.set_ProgressMax(id_Of(bar), maximum);
}

void frmAddIn::set_Value(ProgressBar& bar, long value) {
    bar.Value = value;
    port_.set_ProgressValue(id_Of(bar), value);
}

void frmAddIn::set_Hourglass(bool busy) {
    port_.set_Hourglass(busy);
}

VBProject& frmAddIn::active_Project() const {
    VBProject* project = VBInstance ? VBInstance->ActiveVBProject() : nullptr;
    if (!project) raise_Error(kErrObjectNotSet, "There is no active project");
    return *project;
}

// --- Load and Unload ----------------------------------------------------------------

void frmAddIn::Form_Load() {
    loaded_ = true;
    // A load creates the controls afresh in their design state.
    Text_LanguageFile = "QJ_Language.lan";
    Text_ProjectLanguage = "English";
    Check_askconfirmationreplacing = 0;
    chkFRM = chkBAS = chkCLS = chkCTL = chkPAG = chkDOB = 1;
    ButtonPlus_save_Enabled = false;
    ListBox_Components.Clear();
    skip_Errors([&] {
        for (VBComponent& component : active_Project().VBComponents()) {
            skip_Errors([&] {
                const ComponentTypeFacts* facts = facts_Of(component.Type());
                const std::string_view suffix = facts ? facts->list_suffix : std::string_view();
                const std::string name = component.Name();
                if (suffix.empty() || name == "modLanguageSupport") return;
                ListBox_Components.AddItem(name + std::string(suffix), true);
            });
        }
    });
    skip_Errors([&] { Caption = "QJ_Language AddIn " + Admin_.version(); });
    skip_Errors([&] { ProjectFolder_ = project_Folder(active_Project().FileName()); });
    skip_Errors([&] { Text_LanguageFile = default_LanguageFile(ProjectFolder_, active_Project().Name()); });
    skip_Errors([&] {
        // Lists emptied on purpose say Number=0 and stay empty; only lists
        // never written (or unreadable) get the defaults.
        const auto never_Written = [&](const char* section) {
            return QJ_Language::trim_Blanks(QJ_Language::read_Parameter(
                       ConfigFileName_, section, QJ_Language::kKeywordsNumberKey)) != "0";
        };
        if (Ini_.get_KeywordsNumberInstr(ConfigFileName_) == 0 &&
            Ini_.get_KeywordsNumberSeparated(ConfigFileName_) == 0 && never_Written(kKeywordsInstrSection) &&
            never_Written(kKeywordsSeparatedSection))
            set_DefaultKeywords();
    });
    skip_Errors([&] { Text_ProjectName = active_Project().Name(); });
    skip_Errors([&] { load_Keywords(); });
    skip_Errors([&] { show_Keywords(); });
    skip_Errors([&] { Check_deletelan = get_DeleteLan(ConfigFileName_) ? 1 : 0; });
    skip_Errors([&] { Check_simulation = get_Simulation(ConfigFileName_) ? 1 : 0; });
    skip_Errors([&] { Check_process_Components = get_ProcessComponents(ConfigFileName_) ? 1 : 0; });
    skip_Errors([&] { Check_process_SourceCode = get_ProcessSourceCode(ConfigFileName_) ? 1 : 0; });
}

void frmAddIn::Form_Unload() {
    skip_Errors([&] { set_DeleteLan(Check_deletelan != 0, ConfigFileName_); });
    skip_Errors([&] { set_Simulation(Check_simulation != 0, ConfigFileName_); });
    skip_Errors([&] { set_ProcessComponents(Check_process_Components != 0, ConfigFileName_); });
    skip_Errors([&] { set_ProcessSourceCode(Check_process_SourceCode != 0, ConfigFileName_); });
}

void frmAddIn::cmdCancel() {
    Unload();
    if (unload_handler_) skip_Errors([&] { unload_handler_(); });
}

// --- the language file -----------------------------------------------------------------

bool frmAddIn::open_ProjectLanguageFile(const std::string& name) {
    bool opened = false;
    if (!language_FileExists(name)) {
        ShowPopUpMessage("Language file not found", 10, kPopUpWarning);
        ButtonPlus_save_Enabled = false;
    } else {
        ButtonPlus_save_Enabled = true;
        set_Status("Loading language file: " + name);
        port_.DoEvents();
        const std::string file = trim_Blanks(name);
        if (Admin_.load_LanguageFile(file, QJ_Language::True)) {
            // The window's database is the one the commands use; the Admin
            // object need not hold a second copy of a large file.
            db_.assign(Admin_.release_ConfigurationFile());
            set_Status("Language file loaded");
            opened = true;
        } else {
            // A file that cannot be read must not be taken for another one (or for
            // an empty one that a later save would put in its place): the database
            // stays as it was and nothing is saved until a file opens.
            ButtonPlus_save_Enabled = false;
            set_Status("Language file not loaded");
            ShowPopUpMessage("Language file not loaded: " + Admin_.last_Error(), 10, kPopUpWarning);
        }
    }
    return opened;
}

bool frmAddIn::save_ProjectLanguageFile() {
    set_Status("Now saving language file (.lan)");
    port_.DoEvents();
    return save_Database();
}

bool frmAddIn::save_Database() {
    bool saved = false;
    // The database and the Admin object only: a window may go on meanwhile.
    port_.run_Long([&] {
        saved = Admin_.save_LanguageFile(db_);
        const std::string& name = db_.record().LanguageFileName;
        last_save_error_ = saved                          ? std::string()
                           : name.empty()                 ? "no language file is open"
                           : !Admin_.last_Error().empty() ? Admin_.last_Error()
                                                          : name + ": cannot be written";
    });
    return saved;
}

void frmAddIn::report_SaveFailure() {
    ShowPopUpMessage("The language file could not be saved: " + last_save_error_, 10, kPopUpError);
    port_.show_Message("The language file could not be saved: " + last_save_error_, "QJ Language",
                       MessageIcon::Exclamation);
}

void frmAddIn::Command_browse() {
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Open;
    request.DialogTitle = "Find language file";
    request.FileName = "*.lan";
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
    if (db_.record().LanguageFileName.empty()) {
        ShowPopUpMessage("Please create or open a language file before saving", 10, kPopUpNotice);
        return;
    }
    if (!save_ProjectLanguageFile()) report_SaveFailure();
}

void frmAddIn::Form_DblClick() {
    if (!save_ProjectLanguageFile() && !db_.record().LanguageFileName.empty()) report_SaveFailure();
}

void frmAddIn::Command_showSC() {
    port_.show_Message(Admin_.get_QJDeclarations(), "QJ Language", MessageIcon::Information);
}

// --- component selection -----------------------------------------------------------------

void frmAddIn::select_Type(std::string_view type, int value) {
    for (ListItem& item : ListBox_Components.items) {
        const std::string_view text = item.Text;
        if (text.size() >= 5 && text.substr(text.size() - 5) == type) item.Selected = value != 0;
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
    ListBox_Components.ListIndex = ListBox_Components.items.empty() ? -1 : 0;
}

void frmAddIn::cmdUnSelectAll() {
    for (ListItem& item : ListBox_Components.items) {
        item.Selected = false;
        port_.DoEvents();
    }
    ListBox_Components.ListIndex = ListBox_Components.items.empty() ? -1 : 0;
}

}  // namespace QJ_Language_AddIn
