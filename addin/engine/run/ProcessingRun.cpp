#include "engine/run/ProcessingRun.h"

#include <QJ_Language/Codepage.h>
#include <QJ_Language/TypeLibrary.h>

#include <optional>

#include "engine/LanguageFileName.h"
#include "engine/SkipErrors.h"
#include "engine/keywords/KeywordMatcher.h"
#include "engine/properties/ControlRooms.h"
#include "engine/review/HeldScan.h"
#include "engine/review/ReviewList.h"
#include "engine/state/RunState.h"
#include "environment/Model.h"
#include "environment/References.h"

namespace QJ_Language_AddIn {
using QJ_Language::trim_Blanks;

void ProcessingRun::process_Component(const std::string& ProjectName, VBComponent& component,
                                      const std::string& language, bool askConfirmation, bool simulation,
                                      bool processComponents, bool processSourceCode,
                                      KeywordMatcher& matcher) {
    if (processComponents)
        skip_Errors([&] { properties_.extract_Properties(ProjectName, component, language); });
    if (processSourceCode)
        skip_Errors(
            [&] { literals_.extract_SourceCode(component, language, askConfirmation, simulation, matcher); });
    state_.logs.show();
}

bool ProcessingRun::exists_DeclarationsModule() {
    bool exists = false;
    skip_Errors([&] {
        const std::string name = state_.admin.get_QJDeclarationsModuleName();
        for (VBComponent& component : state_.active_Project().VBComponents())
            if (component.Type() == ComponentType::StdModule && component.Name() == name) {
                exists = true;
                return;
            }
    });
    return exists;
}

void ProcessingRun::append_DeclarationsModule() {
    skip_Errors([&] {
        VBComponent& module = state_.active_Project().VBComponents().Add(ComponentType::StdModule);
        module.set_Name(state_.admin.get_QJDeclarationsModuleName());
        CodeModule& code = module.CodeModule();
        if (const long count = code.CountOfLines(); count > 0) code.DeleteLines(1, count);
        code.AddFromString(state_.admin.get_QJDeclarations());
    });
}

bool ProcessingRun::exists_LibraryReference() {
    bool exists = false;
    skip_Errors([&] {
        for (const Reference& reference : state_.active_Project().References())
            if (same_Guid(reference.Guid(), QJ_Language::kTypeLibrary.guid)) exists = true;
    });
    return exists;
}

void ProcessingRun::append_LibraryReference() {
    const QJ_Language::TypeLibraryIdentity& library = QJ_Language::kTypeLibrary;
    // The project's calls would not compile without it: the report names why it is missing.
    std::string why;
    if (!skip_Errors(
            [&] {
                state_.active_Project().References().AddFromGuid(library.guid, library.major, library.minor);
            },
            why))
        state_.report.warnings.push_back("the project could not be given its reference to the " +
                                         std::string(library.name) + " type library: " + why);
}

// A run adds about one entry per code line (most lines of a real project hold
// no literal, a generated one a literal each) plus the controls' texts: room
// for one and a half per line keeps the database from copying itself while
// it grows on all but the most control-heavy projects.
void ProcessingRun::reserve_Entries(const RunOptions& options) {
    std::size_t lines = 0;
    for (const RunComponent& component : options.components) {
        if (!component.selected) continue;
        skip_Errors([&] {
            lines += static_cast<std::size_t>(
                state_.active_Project().VBComponents().Item(component.name).CodeModule().CountOfLines());
        });
        state_.port.DoEvents();  // a first look at a module may read it
    }
    // A database that already holds as many entries as the project has lines
    // comes from an earlier run, which adds few: reserving would only copy it.
    if (state_.db.record().Translations.size() < lines) state_.db.reserve(lines + lines / 2);
    state_.logs.reserve_ForLines(lines);
}

void ProcessingRun::stop(const std::string& why, long kind) {
    state_.show_PopUp(why, 10, kind);
    state_.report.stop_reason = QJ_Language::fail(QJ_Language::Category::Usage, why);
}

bool ProcessingRun::check(const RunOptions& options, const std::string& language, const std::string& project,
                          const std::string& file) {
    if (language.empty()) {
        stop("Please type the language for your project!", kPopUpNotice);
        return false;
    }
    if (project.empty()) {
        stop("Please type the project name!", kPopUpNotice);
        return false;
    }
    if (!state_.port.ask_YesNo(
            "QJ_Language is going to modify your source code: do you really wish to continue?",
            "Confirmation request", MessageIcon::Question)) {
        state_.report.stop_reason =
            QJ_Language::fail(QJ_Language::Category::Usage, "the run was not confirmed");
        return false;
    }
    skip_Errors([&] {
        VBProject& vbProject = state_.active_Project();
        if (!vbProject.Saved() &&
            state_.port.ask_YesNo("Would you like to save your VB project before proceding?",
                                  "Project modified", MessageIcon::Question))
            vbProject.SaveAs(vbProject.FileName());
    });
    bool selected = false;
    for (const RunComponent& component : options.components) selected = selected || component.selected;
    if (!selected) {
        stop("Please select one or more components you want to process strings from", kPopUpNotice);
        return false;
    }
    if (file.empty()) {
        stop("Please type the language file to be used for current language", kPopUpNotice);
        return false;
    }
    if (const std::string page = trim_Blanks(options.codepage); !page.empty()) {
        std::string why;
        if (!skip_Errors([&] { (void)QJ_Language::Codepage::get(page); }, why)) {
            stop("Please choose a known code page for the language file: " + why, kPopUpNotice);
            return false;
        }
    }
    // The run saves over the language file (and may delete it first): a
    // source of the project named there would be lost.
    std::optional<std::string> refused;
    skip_Errors([&] { refused = refusal_OfLanguageFile(file, state_.active_Project()); });
    if (refused) {
        stop(*refused, kPopUpWarning);
        return false;
    }
    return true;
}

const RunReport& ProcessingRun::run(const RunOptions& options) {
    // One run's sharing ends with it, whichever way it ends.
    struct EndSharing {
        RunState& state;
        ~EndSharing() {
            state.index_floor = 1;
            state.update_changed = false;
        }
    } end_sharing{state_};
    const std::string language = trim_Blanks(options.language);
    const std::string project = trim_Blanks(options.project_name);
    const std::string file = trim_Blanks(options.language_file);
    const auto stage = [&](RunStage s) {
        if (options.stage) options.stage(s);
    };
    RunReport& report = state_.report;
    report = RunReport{};
    if (!check(options, language, project, file)) return report;

    report.language_file = file;
    state_.logs.clear();
    state_.rooms = {};
    state_.logs.keep_Text(options.keep_logs);
    state_.update_changed = options.update_changed;
    state_.codepage = trim_Blanks(options.codepage);
    report.changed_texts_stored = options.update_changed;
    state_.logs.show();
    stage(RunStage::Started);

    if (QJ_Language::Status prepared = prepare_Database(file, options.delete_language_file); !prepared) {
        // The file named is there but cannot be read: nothing is processed into
        // (or saved over) it.
        report.stop_reason = prepared.error();
        state_.display.set_Status("Process stopped");
        stage(RunStage::Ended);
        return report;
    }

    state_.index_floor = options.index_floor;
    store_SharedTexts(options, language);
    state_.logs.show();
    RunDisplay& display = state_.display;
    display.set_Visible(display.extraction(), true);
    display.set_Max(display.extraction(), static_cast<long>(options.components.size()));
    stage(RunStage::Prepared);
    std::optional<KeywordMatcher> no_keywords;
    KeywordMatcher& matcher =
        options.keywords ? options.keywords()
                         : no_keywords.emplace(std::vector<KeywordEntry>{}, std::vector<KeywordEntry>{});
    if (!prepare_Review(options, matcher)) {
        // Nothing was rewritten or saved: the person stopped before the rewrite.
        report.stop_reason =
            QJ_Language::fail(QJ_Language::Category::Usage, "the review of held literals was cancelled");
        display.set_Status("Process stopped");
        display.set_Visible(display.extraction(), false);
        stage(RunStage::Ended);
        return report;
    }
    reserve_Entries(options);

    for (std::size_t row = 0; row < options.components.size(); ++row) {
        display.set_Value(display.extraction(), static_cast<long>(row + 1));
        state_.port.DoEvents();
        if (!options.components[row].selected) {
            state_.port.DoEvents();
            continue;
        }
        const std::string& name = options.components[row].name;
        skip_Errors([&] {
            VBComponent& component = state_.active_Project().VBComponents().Item(name);
            if (leave_Unwritable(project, component)) return;
            display.set_Status("Extracting strings from " + QJ_Language::lower_Case(name) + "...");
            process_Component(project, component, language, options.ask_confirmation, options.simulation,
                              options.process_properties, options.process_source, matcher);
            ++report.components_processed;
            if (options.component_done) options.component_done(component);
        });
        state_.port.DoEvents();
    }

    display.set_Status("Now appending QJ_Language declarations...");
    report.declarations_present = exists_DeclarationsModule();
    if (!report.declarations_present) {
        append_DeclarationsModule();
        report.declarations_added = exists_DeclarationsModule();
    }
    // Code that calls the library compiles only in a project that refers to
    // it; a simulation changes nothing the developer keeps, so adds none.
    if ((report.declarations_present || report.declarations_added) && !options.simulation) {
        report.reference_present = exists_LibraryReference();
        if (!report.reference_present) {
            append_LibraryReference();
            report.reference_added = exists_LibraryReference();
        }
    }

    report.language_file_saved = state_.save_LanguageFile();
    if (report.language_file_saved)
        save_ControlRooms(state_);
    else
        report.save_failure = state_.last_save_failure;
    report.ignored = state_.logs.ignored_Count();

    display.set_Status("Process finished");
    display.set_Visible(display.extraction(), false);
    stage(RunStage::Ended);

    if (report.language_file_saved) {
        state_.show_PopUp("Language file created successfully", 10, kPopUpNotice);
        state_.port.show_Message("Language file created successfully", "QJ Language",
                                 MessageIcon::Information);
        // After the message the developer answered, so that it does not hide it.
        if (report.reference_added)
            state_.show_PopUp("The project now refers to the QJ_Language type library (" +
                                  std::string(QJ_Language::kTypeLibrary.server_file) + ")",
                              10, kPopUpNotice);
        if (const std::string changed = changed_Summary(report); !changed.empty())
            state_.show_PopUp(changed, 10, kPopUpNotice);
    } else {
        report.errors.push_back(state_.report_SaveFailure());
    }
    if (!report.left_files.empty()) {
        std::string left = "Left unchanged, nothing taken from them:";
        for (const FileFailure& f : report.left_files) left += "\r\n" + f.file + " (" + f.reason + ")";
        state_.show_PopUp(left, 10, kPopUpWarning);
    }
    report.ran = true;
    state_.last_rewritten_line = 0;
    return report;
}

std::string ProcessingRun::changed_Summary(const RunReport& report) {
    std::string text;
    if (const std::size_t n = report.changed_texts.size(); n > 0)
        text = std::to_string(n) + (n == 1 ? " control text" : " control texts") +
               " changed in the project since stored: " +
               (report.changed_texts_stored ? "stored again"
                                            : "kept as stored (the Logs tab names them; Options: \"Store "
                                              "texts changed since stored\" stores them)");
    if (report.review_flags_set > 0) {
        if (!text.empty()) text += "\r\n";
        text += std::to_string(report.review_flags_set) +
                (report.review_flags_set == 1 ? " translation" : " translations") +
                " of other languages marked as needing review";
    }
    return text;
}

bool ProcessingRun::prepare_Review(const RunOptions& options, KeywordMatcher& matcher) {
    ReviewDecisions& decisions = state_.decisions;
    decisions = ReviewDecisions{};
    RunReport& report = state_.report;
    std::string project;
    skip_Errors([&] { project = state_.active_Project().FileName(); });
    bool writable = false;
    if (options.remember_decisions && !project.empty()) {
        report.decisions_file = ReviewDecisions::side_File(project);
        // A side file that cannot be read is not written over: it holds the person's work.
        if (const QJ_Language::Status loaded = decisions.load(report.decisions_file); !loaded)
            report.decisions_failure = loaded.error().describe();
        else
            writable = true;
    }
    // A row of the list left without a decision keeps what was decided before.
    for (const HeldLiteral& decided : options.decisions)
        if (decided.decision != Decision::Undecided) decisions.set(decided);
    if (options.review_first) {
        std::vector<HeldLiteral> fresh;
        for (const RunComponent& listed : options.components) {
            if (!listed.selected) continue;
            skip_Errors([&] {
                VBComponent& component = state_.active_Project().VBComponents().Item(listed.name);
                if (component.unwritable_Reason()) return;  // left whole by the run
                scan_Held(component, held_FileLabel(component, project), matcher, decisions, fresh);
            });
            state_.port.DoEvents();
        }
        if (!fresh.empty()) {
            ReviewList list(std::move(fresh));
            if (!state_.port.review_Held(list)) return false;
            for (const HeldLiteral& row : list.rows()) decisions.set(row);
        }
    }
    if (decisions.changed() && writable) {
        if (const QJ_Language::Status saved = decisions.save(report.decisions_file); !saved)
            report.decisions_failure = saved.error().describe();
    }
    if (!report.decisions_failure.empty())
        report.warnings.push_back("the decisions on held literals are not remembered: " +
                                  report.decisions_failure);
    return true;
}

void ProcessingRun::store_SharedTexts(const RunOptions& options, const std::string& language) {
    for (const auto& shared : options.shared_texts) {
        const auto& [index, text] = shared;
        if (state_.db.find_Index(index) < 0) {
            // The pair, not its bindings: clang 14 takes no structured binding into a lambda.
            // A text that cannot be stored leaves the module's call without it.
            if (!skip_Errors(
                    [&] { state_.db.append_Slot(std::to_string(shared.first), shared.second, language); }))
                state_.report.conflicting_indexes.push_back(index);
            continue;
        }
        if (state_.db.get_Translated(language, index, QJ_Language::False) != text)
            state_.report.conflicting_indexes.push_back(index);
    }
}

// Texts taken from a component whose file will not be written would name
// Translate calls that never reach it: such a component is left whole.
bool ProcessingRun::leave_Unwritable(const std::string& project, VBComponent& component) {
    std::optional<std::string> why;
    skip_Errors([&] { why = component.unwritable_Reason(); });
    if (!why) return false;
    const std::string name = component.Name();
    std::string file;
    skip_Errors([&] { file = component.FileNames(1); });
    state_.report.left_files.push_back({file.empty() ? name : file, *why});
    state_.logs.add_Log_Of(
        [&] { return project + "." + name + " ignored because its file cannot be written: " + *why; }, 2);
    return true;
}

QJ_Language::Status ProcessingRun::prepare_Database(const std::string& file, bool deleteFile) {
    const bool exists = language_FileExists(file);
    // The database may still be that of another file (opened before the box
    // was changed): this run's texts must not go into it.
    QJ_Language::Database& db = state_.db;
    const std::string& held = db.record().LanguageFileName;
    const bool holdsThisFile = held == file;
    if (deleteFile && exists) {
        if (state_.port.ask_YesNo("Would you like to delete existing .lan file " + file + "?",
                                  "Lan deleting confirmation", MessageIcon::Question)) {
            // Begun afresh; the old file stays on disk until the new one replaces
            // it at the end of the run, so a failed save loses nothing.
            QJ_Language::ConfigurationFile empty;
            empty.LanguageFileName = file;
            db.assign(std::move(empty));
            return QJ_Language::Ok{};
        }
        if (holdsThisFile) return QJ_Language::Ok{};
        return state_.open_LanguageFile(file);
    }
    if (exists) return state_.open_LanguageFile(file);
    if (!holdsThisFile && !held.empty()) db.assign(QJ_Language::ConfigurationFile{});
    db.set_LanguageFileName(file);
    return QJ_Language::Ok{};
}

}  // namespace QJ_Language_AddIn
