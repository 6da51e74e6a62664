// qjlang process PROJECT.vbp|.vbg: the add-in's processing run on a real
// project, headless. The window object does the work exactly as its button
// does; this command sets its fields from the options, answers its questions
// from --yes or the terminal, then saves the sources through the
// environment model after the language file, prints a summary, and writes
// the logs and the diff when asked.
#include "Command.h"
#include "EngineCommands.h"
#include "NamedFiles.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EngineSession.h"
#include "QJ_Language/Codepage.h"
#include "QJ_Language/Error.h"
#include "SharedModules.h"
#include "UnifiedDiff.h"
#include "engine/Preferences.h"
#include "environment/Errors.h"
#include "qj/FileIO.h"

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
    std::optional<bool> simulation, process_components, process_source, delete_lan;
    bool ask = false;
    std::string config;
    bool yes = false;
    std::string log_dir;
    bool json = false;
    bool diff = false;
};

// What one project's run did, as the summary shows it.
struct ProjectOutcome {
    std::string name;
    std::string file;
    RunReport report;
    bool simulation = false;
    std::size_t files_written = 0;
    std::string replaced_log, ignored_log;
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
    fs::path rel = fs::relative(file, base, ec);
    if (ec || rel.empty()) rel = file;
    return rel.generic_string();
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

// --component: only the rows of those names stay selected.
void select_Components(frmAddIn& w, const std::vector<std::string>& names) {
    if (names.empty()) return;
    const std::set<std::string> wanted(names.begin(), names.end());
    for (ListItem& row : w.ListBox_Components.items)
        row.Selected = wanted.count(component_OfRow(row.Text)) > 0;
}

int to_Check(bool b) {
    return b ? 1 : 0;
}

// The run over the active project of `env`; nullopt when --component names
// none of its components (another project of the group has them).
std::optional<ProjectOutcome> process_Project(const ProcessOptions& o, FileEnvironment& env,
                                              const std::string& config, const fs::path& base,
                                              SharedModules* shared, int& status) {
    const std::string vbp = env.ActiveVBProject()->FileName();
    LoadedWindow lw = load_Window(&env, config, o.yes);
    ConsolePort& port = *lw.port;
    std::map<std::string, std::string> before;
    ProjectOutcome out;
    std::string save_error;
    // Held until the run's files are saved: a run on another part of the same
    // project numbers its texts after this one's instead of over them.
    std::optional<qj::FileLock> lan_lock;
    {
        frmAddIn& w = *lw.window;
        w.Text_ProjectLanguage = o.language;
        if (!o.project_name.empty()) w.Text_ProjectName = o.project_name;
        if (!o.lan.empty()) w.Text_LanguageFile = fs::absolute(o.lan).lexically_normal().string();
        select_Components(w, o.components);
        if (!o.components.empty() && w.ListBox_Components.SelCount() == 0) return std::nullopt;
        // Options override config.ini for this run only: the window is never
        // unloaded here, so nothing is stored back.
        if (o.simulation) w.Check_simulation = to_Check(*o.simulation);
        if (o.process_components) w.Check_process_Components = to_Check(*o.process_components);
        if (o.process_source) w.Check_process_SourceCode = to_Check(*o.process_source);
        if (o.delete_lan) w.Check_deletelan = to_Check(*o.delete_lan);
        w.Check_askconfirmationreplacing = to_Check(o.ask);
        w.keep_ExtractionLogs(!o.log_dir.empty());  // the logs are read only to write them there
        // Each component goes to its temporary file as soon as the run is
        // done with it, so the run never holds the whole project; the files
        // are still replaced together, after the language file. One that
        // cannot be set aside stays in memory and is written by the save.
        w.after_EachComponent([&env](VBComponent& c) {
            try {
                env.set_Aside(c);
            } catch (const QJ_Language::Error&) {
            }
        });

        if (const std::string lan = QJ_Language::trim_Blanks(w.Text_LanguageFile); !lan.empty())
            lan_lock = lock_LanguageFile(lan, kRunWaitMs);
        if (o.diff && !w.Check_simulation) before = snapshot(env);
        if (shared) shared->prepare(env, w);

        w.cmdProcessProject();
        port.end_Progress();
        if (shared && w.last_Run().languageFileSaved) shared->record(env, w);

        out.name = w.Text_ProjectName;
        out.file = vbp;
        out.report = w.last_Run();
        out.simulation = w.Check_simulation != 0;
        if (!o.log_dir.empty()) {  // a copy only when asked for: the logs grow with the project
            out.replaced_log = std::string(w.ReplacedLog());
            out.ignored_log = std::string(w.IgnoredLog());
        }
        save_error = w.last_SaveError();
    }
    // The run is over: the window's database and logs go before the
    // project's files are built for saving.
    lw.window.reset();

    if (!port.unanswered().empty()) {
        std::cerr << "qjlang: not confirmed (no terminal to ask on): " << port.unanswered() << "\n"
                  << "qjlang: pass " << port.confirm_Option() << " to confirm\n";
        status = kExitUsage;
        return out;
    }
    if (!out.report.ran) {
        std::string why = "the run stopped";
        for (const auto& p : port.popups()) why = p.message;
        throw CommandFailure{vbp + ": " + why};
    }
    if (!out.report.languageFileSaved) {
        std::string why = save_error;
        for (const FileFailure& f : out.report.failedFiles)
            why = f.reason.find(f.file) == std::string::npos ? f.file + ": " + f.reason : f.reason;
        if (why.empty()) why = out.report.languageFile + ": the language file could not be written";
        throw CommandFailure{why + " (the project's sources were left unchanged)"};
    }
    for (const std::int32_t index : out.report.conflictingIndexes)
        std::cerr << "qjlang: " << out.report.languageFile << ": Translate(\"" << index
                  << "\") of a module this project shares does not name its text here\n";
    // Components whose files would not be written gave nothing: the run fails on them.
    std::set<std::string> left;
    for (const FileFailure& f : out.report.leftFiles) {
        std::cerr << "qjlang: " << f.file << ": left unchanged, nothing taken from it (" << f.reason << ")\n";
        left.insert(f.file);
    }
    if (!out.simulation) {
        try {
            for (const SavedProject& saved : env.save()) {
                out.files_written += saved.files_written;
                // Files that did not read whole refuse every edit, so the run left them as they were.
                for (const std::string& w : saved.not_written)
                    if (!left.count(w.substr(0, w.find(": not rewritten"))))
                        std::cerr << "qjlang: warning: " << w << '\n';
            }
        } catch (const QJ_Language::Error& e) {
            throw CommandFailure{std::string(e.what()) + " (the language file " + out.report.languageFile +
                                 " was written)"};
        }
        if (o.diff) print_Diff(env, before, base);
    }
    // Texts the run left out, and error reports that did not stop it.
    for (const std::string& w : out.report.warnings) std::cerr << "qjlang: warning: " << w << '\n';
    for (const auto& p : port.popups())
        if (p.kind == kPopUpError) std::cerr << "qjlang: " << p.message << '\n';
    return out;
}

nlohmann::json to_Json(const ProjectOutcome& p) {
    const RunReport& r = p.report;
    return {
        {"project", p.name},
        {"file", p.file},
        {"simulation", p.simulation},
        {"components", r.componentsProcessed},
        {"propertiesStored", r.propertiesStored},
        {"literalsReplaced", r.literalsReplaced},
        {"ignored", r.ignored},
        {"declarationsModule", r.declarationsPresent ? "present" : (r.declarationsAdded ? "added" : "none")},
        {"libraryReference", r.referencePresent ? "present" : (r.referenceAdded ? "added" : "none")},
        {"filesWritten", p.files_written},
        {"languageFile", r.languageFile}};
}

void print_Summary(const ProjectOutcome& p) {
    const RunReport& r = p.report;
    std::cout << p.name << (p.simulation ? " (simulation: no source file changed)" : "") << '\n'
              << "  components processed:         " << r.componentsProcessed << '\n'
              << "  texts stored from properties: " << r.propertiesStored << '\n'
              << "  literals replaced:            " << r.literalsReplaced << '\n'
              << "  ignored:                      " << r.ignored << '\n'
              << "  declarations module:          "
              << (r.declarationsPresent ? "present"
                  : r.declarationsAdded ? (p.simulation ? "added (not saved: simulation)" : "added")
                                        : "not added")
              << '\n'
              << "  library reference:            "
              << (r.referencePresent ? "present"
                  : r.referenceAdded ? "added"
                  : p.simulation     ? "not added (simulation)"
                                     : "not added")
              << '\n'
              << "  files written:                " << p.files_written << '\n'
              << "  language file:                " << r.languageFile << '\n';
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

void write_Logs(const std::string& dir, const std::vector<ProjectOutcome>& runs) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    for (const auto& [leaf, log] : {std::pair{"replaced.log", &ProjectOutcome::replaced_log},
                                    std::pair{"ignored.log", &ProjectOutcome::ignored_log}}) {
        const std::string path = (fs::path(dir) / leaf).string();
        if (auto ok = qj::write_FileAtomic(path, joined_Log(runs, log)); !ok)
            throw CommandFailure{ok.error().describe()};
    }
}

int process(const ProcessOptions& o) {
    if (!o.yes && ::isatty(STDIN_FILENO) != 1) {
        std::cerr << "qjlang: process asks for confirmation before it changes the project, and there is no "
                     "terminal to ask on; pass --yes to confirm\n";
        return kExitUsage;
    }
    auto env = open_Projects(o.project);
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
    const fs::path base = fs::absolute(o.project).parent_path();
    std::vector<ProjectOutcome> runs;
    int status = kExitOk;
    std::optional<SharedModules> shared;
    auto run = [&](FileEnvironment& active) {
        if (auto r = process_Project(o, active, config, base, shared ? &*shared : nullptr, status))
            runs.push_back(std::move(*r));
        return status == kExitOk;
    };
    if (projects.Count() == 1) {
        if (!run(*env)) return status;
    } else {
        // The language files start empty when the run deletes them, as the
        // flag or else config.ini says (and --yes lets it).
        const bool fresh = o.delete_lan.value_or(get_DeleteLan(config)) && o.yes;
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
    if (o.json) {
        nlohmann::json all = nlohmann::json::array();
        for (const auto& r : runs) all.push_back(to_Json(r));
        std::cout << (runs.size() == 1 ? all[0] : nlohmann::json{{"projects", all}}).dump(2) << '\n';
    } else {
        for (const auto& r : runs) print_Summary(r);
    }
    for (const auto& r : runs)
        if (!r.report.leftFiles.empty() || !r.report.conflictingIndexes.empty()) return kExitFailure;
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
    cmd->add_flag("--ask", o->ask, "ask before each literal is replaced");
    cmd->add_option("--config", o->config,
                    "the config.ini of preferences and keywords (default: the add-in's)")
        ->check(not_StandardStream());
    cmd->add_flag("--yes", o->yes, "answer Yes to every question");
    cmd->add_option("--log-dir", o->log_dir, "write replaced.log and ignored.log there")
        ->check(not_StandardStream());
    cmd->add_flag("--json", o->json, "print the summary as one JSON object");
    cmd->add_flag("--diff", o->diff, "print a unified diff of every source file the run changes");
    add_CodepageOption(*cmd, true);
    cmd->callback([&exit_code, o] { exit_code = run_Guarded([&] { return process(*o); }); });
}

}  // namespace qjlang
