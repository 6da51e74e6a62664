// The window's processing procedures: each hands its work to the run's
// classes, and the window shows what they report.
#include "engine/frmAddIn.h"

#include <QJ_Language/Codepage.h>

#include <utility>

#include "engine/literals/LiteralRewriter.h"

namespace QJ_Language_AddIn {

// The run as the controls ask for it; the sharing of share_Indexes goes
// with it, so that it ends with that run whichever way the run ends.
RunOptions frmAddIn::run_Options() {
    RunOptions options;
    options.language = Text_ProjectLanguage;
    options.project_name = Text_ProjectName;
    options.language_file = Text_LanguageFile;
    options.delete_language_file = Check_deletelan != 0;
    options.simulation = Check_simulation != 0;
    options.ask_confirmation = Check_askconfirmationreplacing != 0;
    options.process_properties = Check_process_Components != 0;
    options.process_source = Check_process_SourceCode != 0;
    options.update_changed = Check_update_changed != 0;
    options.codepage = Combo_Codepage;
    options.components.reserve(ListBox_Components.ListCount());
    for (const ListItem& row : ListBox_Components.items)
        options.components.push_back({row.Key, row.Selected});
    options.keep_logs = state_.logs.keeps_Text();
    // The window puts the held literals nobody decided on to the person before the rewrite.
    options.review_first = true;
    options.index_floor = std::exchange(index_floor_, 1);
    options.shared_texts = std::exchange(shared_texts_, {});
    options.keywords = [this]() -> KeywordMatcher& {
        sync_KeywordChecks();
        return keyword_Matcher();
    };
    options.stage = [this](RunStage stage) {
        if (stage == RunStage::Started) set_Running(true);
        if (stage == RunStage::Prepared) SSTab_Main_Tab = 4;
        if (stage == RunStage::Ended) set_Running(false);
    };
    return options;
}

void frmAddIn::cmdProcessProject() {
    bool started = false;
    RunOptions options = run_Options();
    options.stage = [&, show = std::move(options.stage)](RunStage stage) {
        started = started || stage == RunStage::Started;
        show(stage);
    };
    const RunReport& report = run_.run(options);
    // A language file that could not be opened is not saved over.
    if (started && !report.ran) ButtonPlus_save_Enabled = false;
}

void frmAddIn::set_Running(bool running) {
    cmdProcessProject_Enabled = !running;
    cmdCancel_Enabled = !running;
    Command_AddManually_Enabled = !running;
    SSTab_Main_Enabled = !running;
    if (running) ButtonPlus_save_Enabled = true;
    set_Hourglass(running);
}

void frmAddIn::ShowPopUpMessage(std::string_view message, long secs, long KindMessage) {
    state_.show_PopUp(message, secs, KindMessage);
}

}  // namespace QJ_Language_AddIn
