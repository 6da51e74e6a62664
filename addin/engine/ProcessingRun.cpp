// The processing run: checks, the language database, every selected
// component, the declarations module, the save and the report.
#include <QJ_Language/Codepage.h>
#include <QJ_Language/TypeLibrary.h>

#include "engine/LanguageFileName.h"
#include "engine/SkipErrors.h"
#include "engine/frmAddIn.h"
#include "environment/References.h"

namespace QJ_Language_AddIn {
using QJ_Language::trim_Blanks;

void frmAddIn::process_Component(const std::string& ProjectName, VBComponent& component,
                                 const std::string& language, bool askConfirmation, bool simulation,
                                 bool processComponents, bool processSourceCode) {
    if (processComponents) skip_Errors([&] { extract_Properties(ProjectName, component, language); });
    if (processSourceCode)
        skip_Errors(
            [&] { extract_SourceCode(ProjectName, component, language, askConfirmation, simulation); });
    show_Logs();
}

bool frmAddIn::exists_DeclarationsModule() {
    bool exists = false;
    skip_Errors([&] {
        const std::string name = Admin_.get_QJDeclarationsModuleName();
        for (VBComponent& component : active_Project().VBComponents())
            if (component.Type() == ComponentType::StdModule && component.Name() == name) {
                exists = true;
                return;
            }
    });
    return exists;
}

void frmAddIn::append_DeclarationsModule() {
    skip_Errors([&] {
        VBComponent& module = active_Project().VBComponents().Add(ComponentType::StdModule);
        module.set_Name(Admin_.get_QJDeclarationsModuleName());
        CodeModule& code = module.CodeModule();
        if (const long count = code.CountOfLines(); count > 0) code.DeleteLines(1, count);
        code.AddFromString(Admin_.get_QJDeclarations());
    });
}

bool frmAddIn::exists_LibraryReference() {
    bool exists = false;
    skip_Errors([&] {
        for (const Reference& reference : active_Project().References())
            if (same_Guid(reference.Guid(), QJ_Language::kTypeLibrary.guid)) exists = true;
    });
    return exists;
}

void frmAddIn::append_LibraryReference() {
    const QJ_Language::TypeLibraryIdentity& library = QJ_Language::kTypeLibrary;
    // The project's calls would not compile without it: the report names why it is missing.
    std::string why;
    if (!skip_Errors(
            [&] { active_Project().References().AddFromGuid(library.guid, library.major, library.minor); },
            why))
        last_run_.warnings.push_back("the project could not be given its reference to the " +
                                     std::string(library.name) + " type library: " + why);
}

// A run adds about one entry per code line (most lines of a real project hold
// no literal, a generated one a literal each) plus the controls' texts: room
// for one and a half per line keeps the database from copying itself while
// it grows on all but the most control-heavy projects.
void frmAddIn::reserve_Entries() {
    std::size_t lines = 0;
    for (const ListItem& item : ListBox_Components.items) {
        if (!item.Selected) continue;
        skip_Errors([&] {
            const std::string name = component_OfRow(item.Text);
            lines += static_cast<std::size_t>(
                active_Project().VBComponents().Item(name).CodeModule().CountOfLines());
        });
        port_.DoEvents();  // a first look at a module may read it
    }
    // A database that already holds as many entries as the project has lines
    // comes from an earlier run, which adds few: reserving would only copy it.
    if (db_.record().Translations.size() < lines) db_.reserve(lines + lines / 2);
    // The logs' lines are about as long as the code's, a few times as many
    // replaced as ignored.
    if (keep_logs_) {
        ReplacedLog_.reserve(lines * 200);
        IgnoredLog_.reserve(lines * 64);
    }
}

void frmAddIn::cmdProcessProject() {
    // One run's sharing (share_Indexes) ends with it, whichever way it ends.
    struct EndSharing {
        frmAddIn& w;
        ~EndSharing() {
            w.index_floor_ = 1;
            w.shared_texts_.clear();
        }
    } end_sharing{*this};
    const std::string language = trim_Blanks(Text_ProjectLanguage);
    const std::string project = trim_Blanks(Text_ProjectName);
    const std::string file = trim_Blanks(Text_LanguageFile);

    if (language.empty()) {
        ShowPopUpMessage("Please type the language for your project!", 10, kPopUpNotice);
        return;
    }
    if (project.empty()) {
        ShowPopUpMessage("Please type the project name!", 10, kPopUpNotice);
        return;
    }
    if (!port_.ask_YesNo("QJ_Language is going to modify your source code: do you really wish to continue?",
                         "Confirmation request", MessageIcon::Question))
        return;
    skip_Errors([&] {
        VBProject& vbProject = active_Project();
        if (!vbProject.Saved() && port_.ask_YesNo("Would you like to save your VB project before proceding?",
                                                  "Project modified", MessageIcon::Question))
            vbProject.SaveAs(vbProject.FileName());
    });
    if (ListBox_Components.SelCount() == 0) {
        ShowPopUpMessage("Please select one or more components you want to process strings from", 10,
                         kPopUpNotice);
        return;
    }
    if (file.empty()) {
        ShowPopUpMessage("Please type the language file to be used for current language", 10, kPopUpNotice);
        return;
    }
    // The run saves over the language file (and may delete it first): a
    // source of the project named there would be lost.
    std::optional<std::string> refused;
    skip_Errors([&] { refused = refusal_OfLanguageFile(file, active_Project()); });
    if (refused) {
        ShowPopUpMessage(*refused, 10, kPopUpWarning);
        return;
    }

    last_run_ = RunReport{};
    last_run_.languageFile = file;
    ReplacedLog_.clear();
    IgnoredLog_.clear();
    ReplacedCount_ = 0;
    IgnoredCount_ = 0;
    show_Logs();
    set_Running(true);

    if (!prepare_Database(file)) {
        // The file named is there but cannot be read: nothing is processed into
        // (or saved over) it.
        set_Status("Process stopped");
        set_Running(false);
        return;
    }

    store_SharedTexts(language);
    show_Logs();
    set_Visible(ProgressBar_extraction, true);
    set_Max(ProgressBar_extraction, static_cast<long>(ListBox_Components.ListCount()));
    SSTab_Main_Tab = 4;
    sync_KeywordChecks();
    reserve_Entries();

    for (std::size_t row = 0; row < ListBox_Components.ListCount(); ++row) {
        set_Value(ProgressBar_extraction, static_cast<long>(row + 1));
        port_.DoEvents();
        if (row >= ListBox_Components.ListCount() || !ListBox_Components.items[row].Selected) {
            port_.DoEvents();
            continue;
        }
        const std::string name = component_OfRow(ListBox_Components.items[row].Text);
        skip_Errors([&] {
            VBComponent& component = active_Project().VBComponents().Item(name);
            if (leave_Unwritable(project, component)) return;
            set_Status("Extracting strings from " + QJ_Language::lower_Case(name) + "...");
            process_Component(project, component, language, Check_askconfirmationreplacing != 0,
                              Check_simulation != 0, Check_process_Components != 0,
                              Check_process_SourceCode != 0);
            ++last_run_.componentsProcessed;
            if (component_done_) component_done_(component);
        });
        port_.DoEvents();
    }

    set_Status("Now appending QJ_Language declarations...");
    last_run_.declarationsPresent = exists_DeclarationsModule();
    if (!last_run_.declarationsPresent) {
        append_DeclarationsModule();
        last_run_.declarationsAdded = exists_DeclarationsModule();
    }
    // Code that calls the library compiles only in a project that refers to
    // it; a simulation changes nothing the developer keeps, so adds none.
    if ((last_run_.declarationsPresent || last_run_.declarationsAdded) && Check_simulation == 0) {
        last_run_.referencePresent = exists_LibraryReference();
        if (!last_run_.referencePresent) {
            append_LibraryReference();
            last_run_.referenceAdded = exists_LibraryReference();
        }
    }

    last_run_.languageFileSaved = save_ProjectLanguageFile();
    if (!last_run_.languageFileSaved)
        last_run_.failedFiles.push_back({db_.record().LanguageFileName, last_save_error_});
    last_run_.ignored = IgnoredCount_;

    set_Status("Process finished");
    set_Visible(ProgressBar_extraction, false);
    set_Running(false);

    if (last_run_.languageFileSaved) {
        ShowPopUpMessage("Language file created successfully", 10, kPopUpNotice);
        port_.show_Message("Language file created successfully", "QJ Language", MessageIcon::Information);
        // After the message the developer answered, so that it does not hide it.
        if (last_run_.referenceAdded)
            ShowPopUpMessage("The project now refers to the QJ_Language type library (" +
                                 std::string(QJ_Language::kTypeLibrary.server_file) + ")",
                             10, kPopUpNotice);
    } else {
        report_SaveFailure();
    }
    if (!last_run_.leftFiles.empty()) {
        std::string left = "Left unchanged, nothing taken from them:";
        for (const FileFailure& f : last_run_.leftFiles) left += "\r\n" + f.file + " (" + f.reason + ")";
        ShowPopUpMessage(left, 10, kPopUpWarning);
    }
    last_run_.ran = true;
    LastRewrittenLine_ = 0;
}

void frmAddIn::store_SharedTexts(const std::string& language) {
    for (const auto& shared : shared_texts_) {
        const auto& [index, text] = shared;
        if (db_.find_Index(index) < 0) {
            // The pair, not its bindings: clang 14 takes no structured binding into a lambda.
            // A text that cannot be stored leaves the module's call without it.
            if (!skip_Errors([&] { db_.append_Slot(std::to_string(shared.first), shared.second, language); }))
                last_run_.conflictingIndexes.push_back(index);
            continue;
        }
        if (db_.get_Translated(language, index, QJ_Language::False) != text)
            last_run_.conflictingIndexes.push_back(index);
    }
}

// Texts taken from a component whose file will not be written would name
// Translate calls that never reach it: such a component is left whole.
bool frmAddIn::leave_Unwritable(const std::string& project, VBComponent& component) {
    std::optional<std::string> why;
    skip_Errors([&] { why = component.unwritable_Reason(); });
    if (!why) return false;
    const std::string name = component.Name();
    std::string file;
    skip_Errors([&] { file = component.FileNames(1); });
    last_run_.leftFiles.push_back({file.empty() ? name : file, *why});
    add_Log_Of([&] { return project + "." + name + " ignored because its file cannot be written: " + *why; },
               2);
    return true;
}

void frmAddIn::set_Running(bool running) {
    cmdProcessProject_Enabled = !running;
    cmdCancel_Enabled = !running;
    Command_AddManually_Enabled = !running;
    SSTab_Main_Enabled = !running;
    if (running) ButtonPlus_save_Enabled = true;
    set_Hourglass(running);
}

bool frmAddIn::prepare_Database(const std::string& file) {
    const bool exists = language_FileExists(file);
    // The window may still hold the database of another file (opened before
    // the box was changed): this run's texts must not go into it.
    const std::string& held = db_.record().LanguageFileName;
    const bool holdsThisFile = held == file;
    if (Check_deletelan != 0 && exists) {
        if (port_.ask_YesNo("Would you like to delete existing .lan file " + file + "?",
                            "Lan deleting confirmation", MessageIcon::Question)) {
            // Begun afresh; the old file stays on disk until the new one replaces
            // it at the end of the run, so a failed save loses nothing.
            QJ_Language::ConfigurationFile empty;
            empty.LanguageFileName = file;
            db_.assign(std::move(empty));
            return true;
        }
        return holdsThisFile || open_ProjectLanguageFile(file);
    }
    if (exists) return open_ProjectLanguageFile(file);
    if (!holdsThisFile && !held.empty()) db_.assign(QJ_Language::ConfigurationFile{});
    db_.set_LanguageFileName(file);
    return true;
}

}  // namespace QJ_Language_AddIn
