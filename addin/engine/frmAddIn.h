#pragma once
// The add-in window as a plain object, without widgets: every control the
// add-in's logic reads or writes is a field named as the window names it,
// every handler a method. It reaches a person only through its AddInPort; the
// Qt window shows these fields and calls these handlers, qjlang drives it
// headless, the tests drive it with a scripted port.
//
// Fields are public so that a caller can set what a user would type, tick or
// select before calling a handler; the logs and counters are read through
// accessors because they are kept newest-first without copying.
//
// Texts are UTF-8. Check boxes hold VB values (0 unchecked, 1 checked).
#include <QJ_Language/Admin.h>
#include <QJ_Language/Database.h>
#include <QJ_Language/Ini.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/AddInPort.h"
#include "engine/AddInWindow.h"
#include "engine/keywords/DefaultKeywords.h"
#include "engine/keywords/KeywordLists.h"
#include "engine/keywords/KeywordMatcher.h"
#include "engine/orphans/FindingsLog.h"
#include "engine/orphans/OrphanSearch.h"
#include "engine/run/ProcessingRun.h"
#include "engine/run/RunOptions.h"
#include "engine/state/RunDisplay.h"
#include "engine/state/RunReport.h"
#include "engine/state/RunState.h"
#include "environment/Model.h"

namespace QJ_Language_AddIn {

// One row of a list box; for the keyword lists `Selected` is the row's check
// mark. Key: what the row stands for (ListBox_Components: the component's name).
struct ListItem {
    std::string Text;
    bool Selected = false;
    std::string Key;
};

struct ListBox {
    std::vector<ListItem> items;
    long ListIndex = -1;  // the current row, -1 for none

    [[nodiscard]] std::size_t ListCount() const { return items.size(); }
    void AddItem(std::string text, bool selected = false, std::string key = {}) {
        items.push_back({std::move(text), selected, std::move(key)});
    }
    void Clear() {
        items.clear();
        ListIndex = -1;
    }
    [[nodiscard]] std::size_t SelCount() const {
        std::size_t n = 0;
        for (const auto& item : items) n += item.Selected ? 1 : 0;
        return n;
    }
};

class frmAddIn final : public AddInWindow {
public:
    // The date a language-file save stamps, as days since 1899-12-30; the
    // local date and time when empty.
    using Clock = std::function<double()>;

    // port must outlive the window. ConfigFileName: the config.ini to use
    // (default_ConfigFileName() in the product).
    frmAddIn(AddInPort& port, std::string ConfigFileName, Clock clock = {});
    ~frmAddIn() override;
    frmAddIn(const frmAddIn&) = delete;
    frmAddIn& operator=(const frmAddIn&) = delete;

    // --- AddInWindow (driven by Connect) ------------------------------------
    void set_VBInstance(VBE* instance) override { VBInstance = instance; }
    void set_UnloadHandler(std::function<void()> handler) override { unload_handler_ = std::move(handler); }
    void Show() override;
    void Hide() override;
    void Unload() override;
    [[nodiscard]] bool Loaded() const override { return loaded_; }
    [[nodiscard]] bool Visible() const override { return visible_; }
    // A view of the fields hears here that they changed when the window is
    // shown, hidden or unloaded; a handler's changes it shows when the
    // handler ends, a run's at the run's yields.
    struct Listener {
        virtual ~Listener() = default;
        virtual void fields_Changed() = 0;
    };
    void set_Listener(Listener* listener) { listener_ = listener; }

    // --- handlers -------------------------------------------------------------
    void Form_Load();
    void Form_Unload();
    void Form_DblClick();  // saves the language file, without the Save button's check
    void cmdCancel();      // Close: unload, then the unload handler
    void Command_browse();
    void ButtonPlus_save();
    void Command_showSC();
    void cmdProcessProject();
    void Command_AddManually();

    // Component selection (each type box's Click after its value changed).
    void chkFRM_Click();
    void chkBAS_Click();
    void chkCLS_Click();
    void chkCTL_Click();
    void chkPAG_Click();
    void chkDOB_Click();
    void cmdSelectAll_Components();
    void cmdUnSelectAll();

    // Keyword lists.
    void ButtonPlus_AllInstr();
    void ButtonPlus_AllSeparated();
    void ButtonPlus_UnAllInstr();
    void ButtonPlus_UnAllSeparated();
    void Command_KeywordAdd_Instr();
    void Command_KeywordAdd_Sepatated();
    void Command_KeywordDelete_Instr();
    void Command_KeywordDelete_Separated();
    void Command_Keyword_Defaults_Instr();
    void Command_Keyword_Defaults_Separated();

    // Orphans.
    void ButtonPlus_OrphansLan();
    void ButtonPlus_OrphansSourceCode();
    void ButtonPlus_Cancel();  // Stop

    // Clipboard.
    void ButtonPlus_copyObjects();
    void ButtonPlus_copyTranslations();
    void ButtonPlus_copyToClipbpard(int Index);  // 0: replaced log, else the ignored log

    // --- procedures other parts and headless callers use ------------------------
    // Loads the file into the window's database; false when there is no such
    // file or it cannot be read (the database then stays as it was).
    bool open_ProjectLanguageFile(const std::string& name);
    // Status text, yield, save; false when the file could not be written
    // (last_SaveError() says why).
    bool save_ProjectLanguageFile();

    // Label_DetectedCodepage from the project's files. It reads them, so
    // only a window that shows the guess asks for it, once per load.
    void guess_ProjectCodepage();
    [[nodiscard]] bool codepage_Guessed() const { return codepage_guessed_; }

    void load_Keywords();
    void load_KeywordsInstr();
    void load_KeywordsSeparated();
    void show_Keywords();
    void save_KeywordsInstr();
    void save_KeywordsSeparated();
    void set_DefaultKeywords();
    void set_DefaultKeywordsInstr();
    void set_DefaultKeywordsSeparated();
    void sync_KeywordChecks();
    // The filters; each writes its ignored-log entry when it excludes the line.
    bool exclude_Instr(std::string_view line, VBComponent& component, long lineNumber);
    bool exclude_Separated(std::string_view line, VBComponent& component, long lineNumber);

    // The extraction log: kind 1 replaced, kind 2 ignored.
    void add_Log(std::string_view text, int kind) { state_.logs.add_Log(text, kind); }
    // The next run shares modules with projects of other language files:
    // the indexes it hands out start at `floor` or above (so no file of the
    // group holds them yet), and `texts` (the index and text of every call
    // of those modules, written by an earlier project's run) go into the
    // database before the first component, where it lacks them.
    void share_Indexes(std::int32_t floor, std::vector<std::pair<std::int32_t, std::string>> texts) {
        index_floor_ = floor;
        shared_texts_ = std::move(texts);
    }
    // A pop-up notice; kind 1 also leaves the message on the clipboard.
    void ShowPopUpMessage(std::string_view message, long secs, long KindMessage);
    // One time-stamped entry in front of the log window's text.
    void AddLocalLog(std::string_view log);

    // --- state a headless caller reads -------------------------------------------
    [[nodiscard]] const QJ_Language::ConfigurationFile& database() const { return state_.db.record(); }
    [[nodiscard]] const QJ_Language::Database& indexed_Database() const { return state_.db; }
    [[nodiscard]] std::string_view ReplacedLog() const { return state_.logs.replaced(); }
    [[nodiscard]] std::string_view IgnoredLog() const { return state_.logs.ignored(); }
    [[nodiscard]] std::string_view HeldLog() const { return state_.logs.held(); }
    // What the log boxes show (refreshed after every component of a run).
    [[nodiscard]] std::string_view Text_Log_replace() const { return state_.logs.replaced_Shown(); }
    [[nodiscard]] std::string_view Text_Log_ignore() const { return state_.logs.ignored_Shown(); }
    [[nodiscard]] std::string_view Text_Log_held() const { return state_.logs.held_Shown(); }
    [[nodiscard]] long Label_ReplacedCount() const { return state_.logs.replaced_Count(); }
    [[nodiscard]] long Label_IgnoredCount() const { return state_.logs.ignored_Count(); }
    [[nodiscard]] long Label_HeldCount() const { return state_.logs.held_Count(); }
    // The log window's text (Form_Log.LogText).
    [[nodiscard]] std::string_view LogText() const { return findings_.text(); }
    [[nodiscard]] const RunReport& last_Run() const { return state_.report; }
    [[nodiscard]] std::string last_SaveError() const { return state_.last_SaveError(); }
    [[nodiscard]] const std::vector<KeywordEntry>& KeywordMemoryInstr() const { return KeywordMemoryInstr_; }
    [[nodiscard]] const std::vector<KeywordEntry>& KeywordMemorySeparated() const {
        return KeywordMemorySeparated_;
    }
    [[nodiscard]] const std::string& ConfigFileName() const { return ConfigFileName_; }
    [[nodiscard]] const std::string& ProjectFolder() const { return ProjectFolder_; }
    [[nodiscard]] bool StopRequested() const { return orphans_.stop_Requested(); }

    // --- the window's fields ---------------------------------------------------
    VBE* VBInstance = nullptr;

    std::string Caption;  // "QJ_Language AddIn " + version
    std::string Text_LanguageFile = "QJ_Language.lan";
    std::string Text_ProjectLanguage = "English";
    std::string Text_ProjectName;

    int Check_deletelan = 0;
    int Check_simulation = 0;
    int Check_process_Components = 1;
    int Check_process_SourceCode = 1;
    int Check_askconfirmationreplacing = 0;
    // Control texts changed in the project since they were stored are stored
    // again (their other languages then need review); off: kept and reported.
    int Check_update_changed = 0;
    // The language file's code page as the user chose it (empty: none chosen,
    // the process default applies), and the one guessed from the project's
    // files (guess_ProjectCodepage; empty: nothing beyond ASCII to guess from).
    std::string Combo_Codepage;
    std::string Label_DetectedCodepage;

    int chkFRM = 1;
    int chkBAS = 1;
    int chkCLS = 1;
    int chkCTL = 1;
    int chkPAG = 1;
    int chkDOB = 1;

    ListBox ListBox_Components;
    ListBox List_KeywordsToExclude_Instr;
    ListBox List_KeywordsToExclude_Separated;

    ProgressBar ProgressBar_main;
    ProgressBar ProgressBar_extraction;
    ProgressBar ProgressBar_sub;

    bool ButtonPlus_save_Enabled = false;
    bool cmdProcessProject_Enabled = true;
    bool cmdCancel_Enabled = true;
    bool Command_AddManually_Enabled = true;
    bool SSTab_Main_Enabled = true;
    bool ButtonPlus_Cancel_Enabled = false;
    int SSTab_Main_Tab = 0;  // 4: "Logs"
    std::string StatusBar_Main_Panel1;

private:
    VBProject& active_Project() const { return state_.active_Project(); }
    void set_Status(std::string_view text) { display_.set_Status(text); }
    void set_Visible(ProgressBar& bar, bool visible) { display_.set_Visible(bar, visible); }
    void set_Max(ProgressBar& bar, long maximum) { display_.set_Max(bar, maximum); }
    void set_Value(ProgressBar& bar, long value) { display_.set_Value(bar, value); }
    void set_Hourglass(bool busy) { port_.set_Hourglass(busy); }
    // The language file's loads and saves use the code page the box names.
    void use_Codepage();
    void report_SaveFailure();
    [[nodiscard]] RunOptions run_Options();
    void select_Type(std::string_view type, int value);
    void check_All(ListBox& list, bool checked);
    [[nodiscard]] ListBox& keyword_List(KeywordKind kind);
    [[nodiscard]] std::vector<KeywordEntry>& keyword_Memory(KeywordKind kind);
    void load_KeywordList(KeywordKind kind);
    void set_DefaultKeywordList(KeywordKind kind);
    void report_KeywordSave(const QJ_Language::Status& saved);
    void add_Keyword(KeywordKind kind);
    void delete_Keywords(KeywordKind kind);
    [[nodiscard]] KeywordMatcher& keyword_Matcher();
    void set_Running(bool running);
    // The component list's rows, in order, by key.
    [[nodiscard]] std::vector<RunComponent> component_Rows() const;
    void copy_ToClipboard(const std::function<std::string()>& text);

    AddInPort& port_;
    std::string ConfigFileName_;
    Clock clock_;
    std::function<void()> unload_handler_;
    Listener* listener_ = nullptr;
    bool loaded_ = false;
    bool visible_ = false;

    RunDisplay display_;
    RunState state_;  // the database, the logs and the report the commands work on
    ProcessingRun run_;
    KeywordLists keywords_;  // config.ini's side of the keyword lists
    std::string ProjectFolder_;
    FindingsLog findings_;  // the log window of the orphan searches
    OrphanSearch orphans_;
    bool codepage_guessed_ = false;
    std::int32_t index_floor_ = 1;
    std::vector<std::pair<std::int32_t, std::string>> shared_texts_;

    std::vector<KeywordEntry> KeywordMemoryInstr_;
    std::vector<KeywordEntry> KeywordMemorySeparated_;
    std::optional<KeywordMatcher> matcher_;  // built from these copies of the lists
    std::vector<KeywordEntry> matcher_instr_, matcher_separated_;
};

}  // namespace QJ_Language_AddIn
