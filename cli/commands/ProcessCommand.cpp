// qjlang process PROJECT.vbp|.vbg: the add-in's processing run on a real
// project, headless. The run is the one the window's button starts; this
// command builds its options from the flags (config.ini and the project
// where a flag is not given, as the window loads them), answers its
// questions from --yes or the terminal, then saves the sources through the
// environment model after the language file, prints a summary, and writes
// the logs and the diff when asked.
#include "Command.h"
#include "EngineCommands.h"
#include "NamedFiles.h"
#include "OutputRule.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ConsolePort.h"
#include "EngineSession.h"
#include "QJ_Language/Codepage.h"
#include "QJ_Language/Error.h"
#include "SharedModules.h"
#include "UnifiedDiff.h"
#include "engine/LanguageFileName.h"
#include "engine/Preferences.h"
#include "engine/SkipErrors.h"
#include "engine/keywords/KeywordLists.h"
#include "engine/review/ReviewDecisions.h"
#include "engine/review/ReviewFile.h"
#include "engine/run/ComponentList.h"
#include "engine/run/ProcessingRun.h"
#include "engine/state/RunState.h"
#include "environment/Errors.h"
#include "qj/Ascii.h"
#include "qj/FileIO.h"
#include "qj/PathText.h"

namespace qjlang {

namespace {

namespace fs = std::filesystem;
using namespace QJ_Language_AddIn;

struct ProcessOptions {
    std::string project;
    std::string language = "English";
    std::string project_name;
    std::string lan;
    std::vector<std::string> components;
    std::optional<bool> simulation, process_components, process_source, delete_lan, update_changed;
    bool ask = false;
    std::string config;
    bool yes = false;
    std::string log_dir;
    bool json = false;
    bool diff = false;
    std::string review;                // where the held literals not yet decided are written
    std::string decisions;             // a reviewed list to apply
    std::vector<HeldLiteral> decided;  // read from it before anything changes
};

// What one project's run did, as the summary shows it.
struct ProjectOutcome {
    std::string name;
    std::string file;
    RunReport report;
    bool simulation = false;
    std::size_t files_written = 0;
    std::string replaced_log, ignored_log, held_log;
};

// How long a run waits for another run on its language file: a large
// project's run takes minutes.
constexpr int kRunWaitMs = 10 * 60 * 1000;

// Every file of a project as its bytes, to diff after the save.
// The files of the active project: its project file, then each component's.
std::vector<std::string> project_Files(FileEnvironment& env) {
    VBProject& p = *env.ActiveVBProject();
    std::vector<std::string> files = {p.FileName()};
    for (VBComponent& c : p.VBComponents()) files.push_back(env.component_File(c).path);
    return files;
}

std::map<std::string, std::string> snapshot(FileEnvironment& env) {
    std::map<std::string, std::string> files;
    auto take = [&files](const std::string& path) {
        if (path.empty()) return;
        if (auto bytes = qj::read_File(path)) files[path] = std::move(bytes.value());
    };
    for (const std::string& f : project_Files(env)) take(f);
    return files;
}

std::string label_Of(const fs::path& base, const std::string& file) {
    std::error_code ec;
    fs::path rel = fs::relative(qj::path_Of(file), base, ec);
    if (ec || rel.empty()) rel = qj::path_Of(file);
    return qj::generic_Text(rel);
}

void print_Diff(FileEnvironment& env, const std::map<std::string, std::string>& before,
                const fs::path& base) {
    const QJ_Language::Codepage& cp = *QJ_Language::Codepage::current();
    for (const std::string& f : project_Files(env)) {
        if (f.empty()) continue;
        auto now = qj::read_File(f);
        if (!now) continue;
        const auto old = before.find(f);
        if (old != before.end() && old->second == now.value()) continue;
        const std::string a = old == before.end() ? std::string() : cp.decode(old->second);
        const std::string b = cp.decode(now.value());
        const std::string label = label_Of(base, f);
        std::cout << unified_Diff(split_Lines(a), split_Lines(b),
                                  old == before.end() ? std::string("/dev/null") : "a/" + label,
                                  "b/" + label);
    }
}

// The run as the flags ask for it; where a flag is not given, as the
// add-in's window loads it (config.ini, the project's name and folder).
// Every listed component, or only those --component names.
RunOptions run_Options(const ProcessOptions& o, VBProject& project, const std::string& config) {
    RunOptions options;
    options.language = o.language;
    options.project_name = o.project_name;
    if (options.project_name.empty()) skip_Errors([&] { options.project_name = project.Name(); });
    if (!o.lan.empty()) {
        options.language_file = qj::absolute_Text(o.lan);
    } else {
        options.language_file = "QJ_Language.lan";
        skip_Errors([&] {
            options.language_file = default_LanguageFile(project_Folder(project.FileName()), project.Name());
        });
    }
    const std::set<std::string> wanted(o.components.begin(), o.components.end());
    for (ListedComponent& c : listed_Components(project)) {
        const bool selected = wanted.empty() || wanted.count(c.name) > 0;
        options.components.push_back({std::move(c.name), selected});
    }
    options.simulation = o.simulation.value_or(get_Simulation(config));
    options.process_properties = o.process_components.value_or(get_ProcessComponents(config));
    options.process_source = o.process_source.value_or(get_ProcessSourceCode(config));
    options.delete_language_file = o.delete_lan.value_or(get_DeleteLan(config));
    options.update_changed = o.update_changed.value_or(get_UpdateChanged(config));
    options.ask_confirmation = o.ask;
    options.keep_logs = !o.log_dir.empty();  // the logs are read only to write them there
    options.decisions = o.decided;
    return options;
}

// The run over the active project of `env`; nullopt when --component names
// none of its components (another project of the group has them).
std::optional<ProjectOutcome> process_Project(const ProcessOptions& o, FileEnvironment& env,
                                              const std::string& config, const fs::path& base,
                                              SharedModules* shared, int& status) {
    VBProject& project = *env.ActiveVBProject();
    const std::string vbp = project.FileName();
    ConsolePort port(o.yes, "--yes");
    // Options override config.ini for this run only: nothing is stored back.
    // Warnings the window would pop up while it loads are told at once; a
    // config.ini that cannot be read leaves the lists empty, as it does there.
    KeywordLists keywords(config);
    (void)keywords.load(print_Warning);
    RunOptions options = run_Options(o, project, config);
    if (!o.components.empty() && std::none_of(options.components.begin(), options.components.end(),
                                              [](const RunComponent& c) { return c.selected; }))
        return std::nullopt;
    KeywordMatcher matcher(keywords.entries(KeywordKind::Instr), keywords.entries(KeywordKind::Separated));
    options.keywords = [&matcher]() -> KeywordMatcher& { return matcher; };
    // Each component goes to its temporary file as soon as the run is
    // done with it, so the run never holds the whole project; the files
    // are still replaced together, after the language file. One that
    // cannot be set aside stays in memory and is written by the save.
    options.component_done = [&env](VBComponent& c) {
        try {
            env.set_Aside(c);
        } catch (const QJ_Language::Error&) {
        }
    };

    std::map<std::string, std::string> before;
    ProjectOutcome out;
    // Held until the run's files are saved: a run on another part of the same
    // project numbers its texts after this one's instead of over them.
    std::optional<qj::FileLock> lan_lock;
    if (const std::string lan = QJ_Language::trim_Blanks(options.language_file); !lan.empty())
        lan_lock = lock_LanguageFile(lan, kRunWaitMs);
    if (o.diff && !options.simulation) before = snapshot(env);
    if (shared) shared->prepare(env, options);
    {
        HeadlessDisplay screen(port);
        VBE* const vbe = &env;
        RunState state(port, screen.display, vbe);
        state.codepages = given_Codepages();
        ProcessingRun(state).run(options);
        port.end_Progress();
        if (shared && state.report.language_file_saved) shared->record(env, state.db);
        out.name = options.project_name;
        out.file = vbp;
        out.simulation = options.simulation;
        if (!o.log_dir.empty()) {  // a copy only when asked for: the logs grow with the project
            out.replaced_log = std::string(state.logs.replaced());
            out.ignored_log = std::string(state.logs.ignored());
            out.held_log = std::string(state.logs.held());
        }
        out.report = std::move(state.report);
    }
    // The run is over: its database and logs are gone before the project's
    // files are built for saving.

    if (!port.unanswered().empty()) {
        std::cerr << "qjlang: not confirmed (no terminal to ask on): " << port.unanswered() << "\n"
                  << "qjlang: pass " << port.confirm_Option() << " to confirm\n";
        status = kExitUsage;
        return out;
    }
    if (!out.report.ran)
        throw CommandFailure{
            vbp + ": " + (out.report.stop_reason ? out.report.stop_reason->describe() : "the run stopped")};
    if (!out.report.language_file_saved) {
        // The failure's category chooses the exit status; its line names the file.
        QJ_Language::Failure failure =
            out.report.save_failure
                ? *out.report.save_failure
                : QJ_Language::fail(QJ_Language::Category::Io, "the language file could not be written",
                                    out.report.language_file);
        std::string why = failure.describe();
        if (why.find(out.report.language_file) == std::string::npos)
            why = out.report.language_file + ": " + why;
        const std::vector<std::string> rewritten =
            shared ? shared->rewritten_Modules(env) : std::vector<std::string>{};
        if (rewritten.empty())
            throw CommandFailure{why + " (the project's sources were left unchanged)", failure.category};
        std::string modules;
        for (const std::string& m : rewritten) modules += (modules.empty() ? "" : ", ") + m;
        throw CommandFailure{
            why +
                " (this project's other sources were left unchanged, but the modules it shares "
                "with the projects processed before it were already rewritten: " +
                modules +
                "; their Translate calls name texts this language file lacks until the group "
                "is processed again)",
            failure.category};
    }
    for (const std::int32_t index : out.report.conflicting_indexes)
        std::cerr << "qjlang: " << out.report.language_file << ": Translate(\"" << index
                  << "\") of a module this project shares does not name its text here\n";
    // Components whose files would not be written gave nothing: the run fails on them.
    std::set<std::string> left;
    for (const FileFailure& f : out.report.left_files) {
        std::cerr << "qjlang: " << f.file << ": left unchanged, nothing taken from it (" << f.reason << ")\n";
        left.insert(f.file);
    }
    if (!out.simulation) {
        try {
            for (const SavedProject& saved : env.save()) {
                out.files_written += saved.files_written;
                // Files that did not read whole refuse every edit, so the run left them as they were.
                for (const QJ_Language::Failure& f : saved.not_written)
                    if (!left.count(f.file)) std::cerr << "qjlang: warning: " << f.describe() << '\n';
            }
        } catch (const QJ_Language::Error& e) {
            throw CommandFailure{std::string(e.what()) + " (the language file " + out.report.language_file +
                                 " was written)"};
        }
        if (o.diff) print_Diff(env, before, base);
    }
    for (const std::string& text : out.report.changed_texts)
        std::cerr << "qjlang: " << text << ": changed in the project since stored"
                  << (out.report.changed_texts_stored ? " (stored again)\n"
                                                      : " (kept as stored; --update-changed stores it)\n");
    // Texts the run left out, and error reports that did not stop it.
    for (const std::string& w : out.report.warnings) std::cerr << "qjlang: warning: " << w << '\n';
    for (const std::string& e : out.report.errors) std::cerr << "qjlang: " << e << '\n';
    return out;
}

// The held literals nobody has decided on yet: what --review lists.
std::size_t new_Held(const RunReport& r) {
    return static_cast<std::size_t>(std::count_if(r.held.begin(), r.held.end(), [](const HeldLiteral& h) {
        return h.decision == Decision::Undecided;
    }));
}

nlohmann::json to_Json(const ProjectOutcome& p) {
    const RunReport& r = p.report;
    nlohmann::json out = {
        {"project", p.name},
        {"file", p.file},
        {"simulation", p.simulation},
        {"components", r.components_processed},
        {"propertiesStored", r.properties_stored},
        {"literalsReplaced", r.literals_replaced},
        {"ignored", r.ignored},
        {"declarationsModule",
         r.declarations_present ? "present" : (r.declarations_added ? "added" : "none")},
        {"libraryReference", r.reference_present ? "present" : (r.reference_added ? "added" : "none")},
        {"filesWritten", p.files_written},
        {"languageFile", r.language_file}};
    // Like the summary's lines, only when the run found any.
    if (!r.changed_texts.empty()) out["changedInProject"] = r.changed_texts;
    if (r.review_flags_set > 0) out["markedForReview"] = r.review_flags_set;
    if (!r.held.empty()) {
        out["heldForReview"] = r.held.size();
        out["heldNotDecided"] = new_Held(r);
    }
    return out;
}

void print_Summary(const ProjectOutcome& p) {
    const RunReport& r = p.report;
    std::cout << p.name << (p.simulation ? " (simulation: no source file changed)" : "") << '\n'
              << "  components processed:         " << r.components_processed << '\n'
              << "  texts stored from properties: " << r.properties_stored << '\n'
              << "  literals replaced:            " << r.literals_replaced << '\n'
              << "  ignored:                      " << r.ignored << '\n';
    if (!r.held.empty()) {
        std::cout << "  held for review:              " << r.held.size();
        if (const std::size_t fresh = new_Held(r); fresh > 0)
            std::cout << " (" << fresh << " not yet decided)";
        std::cout << '\n';
    }
    // Said only when there is something to say, so a summary of a project
    // nobody edited since its last run reads as it always did.
    if (!r.changed_texts.empty())
        std::cout << "  changed in the project since stored: " << r.changed_texts.size()
                  << (r.changed_texts_stored ? " (stored again)"
                                             : " (kept as stored; --update-changed stores them)")
                  << '\n';
    if (r.review_flags_set > 0) std::cout << "  translations to review:       " << r.review_flags_set << '\n';
    std::cout << "  declarations module:          "
              << (r.declarations_present ? "present"
                  : r.declarations_added ? (p.simulation ? "added (not saved: simulation)" : "added")
                                         : "not added")
              << '\n'
              << "  library reference:            "
              << (r.reference_present ? "present"
                  : r.reference_added ? "added"
                  : p.simulation      ? "not added (simulation)"
                                      : "not added")
              << '\n'
              << "  files written:                " << p.files_written << '\n'
              << "  language file:                " << r.language_file << '\n';
}

// The logs of a group: each project's newest first, the later project in front.
std::string joined_Log(const std::vector<ProjectOutcome>& runs, std::string ProjectOutcome::*log) {
    std::string out;
    for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
        if (((*it).*log).empty()) continue;
        if (!out.empty()) out += "\r\n";
        out += (*it).*log;
    }
    if (!out.empty()) out += "\r\n";
    return out;
}

// A group's runs rewrite a shared module with the first project that holds
// it: every language file of the group must be writable before that, or a
// later project's file would lack the texts of calls already written.
void check_LanguageFiles(const ProcessOptions& o, VBProjects& projects) {
    std::set<std::string> files;
    for (VBProject& p : projects) {
        std::string file = o.lan;
        if (file.empty())
            skip_Errors([&] { file = default_LanguageFile(project_Folder(p.FileName()), p.Name()); });
        if (!file.empty()) files.insert(fs::absolute(file).lexically_normal().string());
    }
    for (const std::string& file : files)
        if (const qj::Status can = qj::check_Saveable(file); !can)
            throw CommandFailure{
                can.error().describe() +
                    " (nothing was changed: every language file of the group must be writable "
                    "before any source is rewritten)",
                can.error().category};
}

// A project processed alone that shares a module with another project of a
// group: that project's language file would lack the texts of the calls
// this run writes into the module. Said, and refused unless one language
// file (--lan) holds the texts.
void check_Groups(const ProcessOptions& o, FileEnvironment& env) {
    const fs::path vbp = fs::absolute(env.ActiveVBProject()->FileName()).lexically_normal();
    std::set<fs::path> folders{vbp.parent_path(), vbp.parent_path().parent_path()};
    for (const fs::path& folder : folders) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            if (!qj::equals_NoCase(entry.path().extension().string(), ".vbg")) continue;
            std::unique_ptr<FileEnvironment> group;
            try {
                group = FileEnvironment::open(entry.path().string(), QJ_Language::Codepage::current());
            } catch (const std::exception&) {
                continue;  // not a group this run can read: nothing to keep agreeing
            }
            bool member = false;
            for (VBProject& p : group->VBProjects()) {
                std::error_code same;
                member = member || fs::equivalent(p.FileName(), vbp, same);
            }
            if (!member) continue;
            const SharedModules shared(*group, std::string(), QJ_Language::trim_Blanks(o.language), false);
            for (const auto& [module, file] : shared.shared_Elsewhere(env)) {
                const std::string said = module + " is shared with another project of the group " +
                                         entry.path().string() + ", whose language file is " + file;
                if (!o.lan.empty()) {
                    std::cerr
                        << "qjlang: warning: " << said
                        << "; that file lacks the texts of the calls this run writes into the module until "
                           "the group is processed (qjlang process "
                        << entry.path().string() << ")\n";
                    continue;
                }
                throw CommandFailure{
                    said + "; a run of this project alone would write calls into it that " +
                        "file lacks, so nothing was changed: process the group (qjlang process " +
                        entry.path().string() +
                        "), or keep the projects' texts in one language "
                        "file (--lan FILE)",
                    QJ_Language::Category::Usage};
            }
        }
    }
}

void write_Logs(const std::string& dir, const std::vector<ProjectOutcome>& runs) {
    std::error_code ec;
    fs::create_directories(qj::path_Of(dir), ec);
    for (const auto& [leaf, log] : {std::pair{"replaced.log", &ProjectOutcome::replaced_log},
                                    std::pair{"ignored.log", &ProjectOutcome::ignored_log},
                                    std::pair{"held.log", &ProjectOutcome::held_log}}) {
        const std::string path = qj::text_Of(qj::path_Of(dir) / leaf);
        if (auto ok = qj::write_FileAtomic(path, joined_Log(runs, log)); !ok)
            throw CommandFailure{ok.error().describe()};
    }
}

// The held literals not yet decided, of every project run, written as a
// list to review (its rows are then given back with --decisions).
void write_Review(const std::string& path, const std::vector<ProjectOutcome>& runs) {
    std::vector<HeldLiteral> fresh;
    for (const ProjectOutcome& r : runs)
        for (const HeldLiteral& h : r.report.held)
            if (h.decision == Decision::Undecided) fresh.push_back(h);
    if (auto ok = write_ReviewFile(path, fresh, false); !ok) throw CommandFailure{ok.error().describe()};
}

int process(ProcessOptions o) {
    if (!o.yes && ::isatty(STDIN_FILENO) != 1) {
        std::cerr << "qjlang: process asks for confirmation before it changes the project, and there is no "
                     "terminal to ask on; pass --yes to confirm\n";
        return kExitUsage;
    }
    auto env = open_Projects(o.project);
    {
        // The language file itself is checked by the run, which refuses
        // any file that is not a language file.
        OutputRule rule;
        rule.project(*env);
        rule.input(o.lan, "the language file (--lan)");
        for (VBProject& p : env->VBProjects())
            rule.input(ReviewDecisions::side_File(p.FileName()),
                       "the decisions remembered beside the project");
        if (!o.decisions.empty()) rule.input(o.decisions, "the reviewed list (--decisions)");
        if (!o.log_dir.empty())
            for (const char* leaf : {"replaced.log", "ignored.log", "held.log"})
                rule.check((fs::path(o.log_dir) / leaf).string(), "--log-dir");
        if (!o.review.empty()) rule.check(o.review, "--review");
    }
    if (!o.decisions.empty()) {
        // Read whole before anything changes: a list with a bad row decides nothing.
        auto rows = read_ReviewFile(o.decisions);
        if (!rows) throw CommandFailure{rows.error().describe(), rows.error().category};
        o.decided = std::move(rows.value());
    }
    VBProjects& projects = env->VBProjects();
    if (projects.Count() > 1 && !o.project_name.empty()) {
        std::cerr << "qjlang: --project-name names one project; " << o.project << " holds "
                  << projects.Count() << " (each keeps its own name)\n";
        return kExitUsage;
    }
    for (const std::string& c : o.components) {
        bool found = false;
        for (VBProject& p : projects)
            for (VBComponent& k : p.VBComponents()) found = found || k.Name() == c;
        if (!found) throw CommandFailure{not_Found("component", c, o.project)};
    }
    const std::string config = config_File(o.config);
    const fs::path base = fs::absolute(qj::path_Of(o.project)).parent_path();
    std::vector<ProjectOutcome> runs;
    int status = kExitOk;
    std::optional<SharedModules> shared;
    auto run = [&](FileEnvironment& active) {
        if (auto r = process_Project(o, active, config, base, shared ? &*shared : nullptr, status))
            runs.push_back(std::move(*r));
        return status == kExitOk;
    };
    if (projects.Count() == 1) {
        check_Groups(o, *env);
        if (!run(*env)) return status;
    } else {
        // The language files start empty when the run deletes them, as the
        // flag or else config.ini says (and --yes lets it).
        const bool fresh = o.delete_lan.value_or(get_DeleteLan(config)) && o.yes;
        check_LanguageFiles(o, projects);
        shared.emplace(*env, o.lan, QJ_Language::trim_Blanks(o.language), fresh);
        if (shared->empty()) shared.reset();
        // Each project of the group in turn as the active project.
        std::vector<std::string> files;
        for (VBProject& p : projects) files.push_back(p.FileName());
        env.reset();
        for (const std::string& f : files)
            if (!run(*open_ActiveProject(f))) return status;
    }
    if (!o.log_dir.empty()) write_Logs(o.log_dir, runs);
    if (!o.review.empty()) write_Review(o.review, runs);
    if (o.json) {
        nlohmann::json all = nlohmann::json::array();
        for (const auto& r : runs) all.push_back(to_Json(r));
        std::cout << (runs.size() == 1 ? all[0] : nlohmann::json{{"projects", all}}).dump(2) << '\n';
    } else {
        for (const auto& r : runs) print_Summary(r);
    }
    for (const auto& r : runs)
        if (!r.report.left_files.empty() || !r.report.conflicting_indexes.empty()) return kExitFailure;
    return kExitOk;
}

// --NAME / --no-NAME: set only when given, so config.ini decides otherwise.
void add_Pair(CLI::App& cmd, const std::string& on, const std::string& off, std::optional<bool>& target,
              const std::string& help) {
    CLI::Option* a = cmd.add_flag_callback(
        "--" + on, [&target] { target = true; }, help);
    CLI::Option* b = cmd.add_flag_callback("--" + off, [&target] { target = false; });
    a->excludes(b);
}

}  // namespace

void register_ProcessCommands(CLI::App& app, int& exit_code) {
    auto o = std::make_shared<ProcessOptions>();
    CLI::App* cmd = app.add_subcommand(
        "process",
        "Make a VB6 project multilingual: store its texts in the language file and rewrite its literals");
    cmd->add_option("PROJECT", o->project, "the .vbp, or a .vbg (each project in turn)")
        ->required()
        ->check(not_StandardStream());
    cmd->add_option("--language", o->language, "the language the project is written in")
        ->capture_default_str();
    cmd->add_option("--project-name", o->project_name,
                    "first part of every parameter name (default: the project's name)");
    cmd->add_option("--lan", o->lan, "the language file (default: beside the project, named after it)")
        ->check(not_StandardStream());
    cmd->add_option("--component", o->components, "process only this component (repeatable)");
    add_Pair(*cmd, "simulation", "no-simulation", o->simulation,
             "build the language file but change no source (--no-simulation: change them)");
    add_Pair(*cmd, "components", "no-components", o->process_components,
             "take the texts of component and control properties (or not)");
    add_Pair(*cmd, "source", "no-source", o->process_source,
             "take and rewrite source-code literals (or not)");
    add_Pair(*cmd, "delete-lan", "keep-lan", o->delete_lan,
             "start from an empty language file when one exists (asks first)");
    add_Pair(*cmd, "update-changed", "keep-changed", o->update_changed,
             "store control texts changed in the project since they were stored, and mark their other "
             "languages' translations as needing review (--keep-changed: keep the stored texts and "
             "report them)");
    cmd->add_flag("--ask", o->ask, "ask before each literal is replaced");
    cmd->add_option("--config", o->config,
                    "the config.ini of preferences and keywords (default: the add-in's)")
        ->check(not_StandardStream());
    cmd->add_flag("--yes", o->yes, "answer Yes to every question");
    cmd->add_option("--log-dir", o->log_dir, "write replaced.log and ignored.log there")
        ->check(not_StandardStream());
    cmd->add_option(
           "--review", o->review,
           "write the literals held for review that are not yet decided (file, line, literal, reason; "
           "JSON when FILE ends in .json, else tab-separated)")
        ->check(not_StandardStream());
    cmd->add_option(
           "--decisions", o->decisions,
           "apply a reviewed list: the --review columns plus decision (take or hold); the decisions are "
           "remembered beside the project")
        ->check(not_StandardStream());
    cmd->add_flag("--json", o->json, "print the summary as one JSON object");
    cmd->add_flag("--diff", o->diff, "print a unified diff of every source file the run changes");
    add_CodepageOption(*cmd, true);
    cmd->callback([&exit_code, o] { exit_code = run_Guarded([&] { return process(*o); }); });
}

}  // namespace qjlang
