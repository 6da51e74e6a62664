// qjlang orphans PROJECT --lan FILE: the add-in's two orphan searches over a
// project: the entries of the language file that nothing uses (default), or
// with --code the Translate calls whose index the file lacks. --prune writes
// a copy of the language file without the unused entries.
#include "Command.h"
#include "EngineCommands.h"
#include "NamedFiles.h"
#include "OutputRule.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <unordered_set>

#include "ConsolePort.h"
#include "EngineSession.h"
#include "QJ_Language/Records.h"
#include "engine/SkipErrors.h"
#include "engine/keywords/KeywordLists.h"
#include "engine/orphans/OrphanSearch.h"
#include "engine/run/ComponentList.h"
#include "engine/state/RunState.h"
#include "qj/PathText.h"

namespace qjlang {

namespace {

namespace fs = std::filesystem;
using namespace QJ_Language_AddIn;

struct OrphanOptions {
    std::string project;
    std::string lan;
    bool code = false;
    std::string project_name;
    std::string config;
    bool prune = false;
    std::string output;
};

// The findings as the log window words them, each stamped with the time,
// on the report stream as they are found; the unused entries are kept for
// --prune.
class PrintedFindings final : public FindingListener {
public:
    PrintedFindings(ConsolePort& port, std::ostream& out) : port_(port), out_(out) {}

    void unused_Entry(const UnusedEntry& finding) override {
        if (finding.source_Text())
            reserved.insert(finding.index);
        else
            names.insert(finding.name);
        print(describe(finding));
    }
    void invalid_Reference(const InvalidReference& finding) override { print(describe(finding)); }

    std::unordered_set<std::string> names;
    std::unordered_set<std::int32_t> reserved;

private:
    void print(const std::string& text) {
        port_.end_Progress();
        out_ << port_.time_Text() << " - " << text << '\n';
    }

    ConsolePort& port_;
    std::ostream& out_;
};

// One pass over each array: the kept entries and the translations of kept texts.
QJ_Language::ConfigurationFile pruned(const QJ_Language::ConfigurationFile& db, const PrintedFindings& u) {
    QJ_Language::ConfigurationFile out = db;
    out.indexes.clear();
    out.Translations.clear();
    std::unordered_set<std::int32_t> removed;
    for (const auto& e : db.indexes) {
        const bool gone = e.Name == "#reserved" ? u.reserved.count(e.iniID) > 0 : u.names.count(e.Name) > 0;
        if (gone)
            removed.insert(e.iniID);
        else
            out.indexes.push_back(e);
    }
    for (const auto& t : db.Translations)
        if (!removed.count(t.Object.iniID)) out.Translations.push_back(t);
    return out;
}

int orphans(const OrphanOptions& o) {
    if (o.prune && o.code) {
        std::cerr
            << "qjlang: --prune removes unused entries of the language file; it does not go with --code\n";
        return kExitUsage;
    }
    if (o.prune && o.output.empty()) {
        std::cerr << "qjlang: --prune needs -o OUT.lan (the language file itself is never changed)\n";
        return kExitUsage;
    }
    auto env = open_Projects(o.project);  // of a group, its startup project
    if (o.prune)
        OutputRule()
            .input(o.lan, "the language file it reads (--lan)")
            .input(o.project, "the project it reads")
            .project(*env)
            .check(o.output, "-o");
    VBProject& project = *env->ActiveVBProject();
    // The config.ini is read as the add-in reads it when it loads: lists
    // never written get the defaults, lists not whole are told.
    (void)KeywordLists(config_File(o.config)).load(print_Warning);
    ConsolePort port(false, "--yes");
    HeadlessDisplay screen(port);
    VBE* const vbe = env.get();
    RunState state(port, screen.display, vbe);
    state.codepages = given_Codepages();
    std::string project_name = o.project_name;
    if (project_name.empty()) skip_Errors([&] { project_name = project.Name(); });
    std::vector<RunComponent> components;
    skip_Errors([&] {
        for (ListedComponent& listed : listed_Components(project))
            components.push_back({std::move(listed.name)});
    });
    const std::string lan = qj::absolute_Text(o.lan);
    if (!fs::is_regular_file(qj::path_Of(lan))) throw CommandFailure{o.lan + ": Language file not found"};
    (void)state.open_LanguageFile(lan);  // a failure leaves no file name, told below
    if (state.db.record().LanguageFileName.empty())
        throw CommandFailure{o.lan + ": the language file could not be opened"};
    const std::size_t opened_popups = port.popups().size();

    // Running the command is the request: the window's confirmation is not asked.
    PrintedFindings found(port, report_Stream(o.output));
    OrphanSearch search(state, found);
    if (o.code)
        search.find_InvalidReferences(components);
    else
        search.find_UnusedEntries(project_name, components);
    port.end_Progress();
    for (std::size_t i = opened_popups; i < port.popups().size(); ++i)
        std::cerr << "qjlang: " << port.popups()[i].message << '\n';

    if (o.prune) {
        QJ_Language::ConfigurationFile db = pruned(state.db.record(), found);
        const std::size_t left_out = state.db.record().indexes.size() - db.indexes.size();
        save_LanguageOutput(
            is_StandardStream(o.output) ? o.output : qj::absolute_Text(o.output),
            std::move(db), LanguageFileWrite::Stamped, given_Codepages());
        std::cerr << "qjlang: " << left_out << " unused entries left out of " << o.output << '\n';
    }
    return kExitOk;
}

}  // namespace

void register_OrphansCommands(CLI::App& app, int& exit_code) {
    auto o = std::make_shared<OrphanOptions>();
    CLI::App* cmd = app.add_subcommand(
        "orphans",
        "Texts of the language file that the project no longer uses (--code: Translate calls "
        "whose text the file lacks)");
    cmd->add_option("PROJECT", o->project, "the .vbp (of a .vbg, its startup project)")
        ->required()
        ->check(not_StandardStream());
    // The add-in window opens the language file from the file system.
    cmd->add_option("--lan", o->lan, "the language file")->required()->check(not_StandardStream());
    cmd->add_flag("--code", o->code, "look for Translate calls whose index the language file lacks");
    cmd->add_option("--project-name", o->project_name,
                    "first part of the parameter names (default: the project's name)");
    cmd->add_option("--config", o->config, "the add-in's config.ini (default: the add-in's)")
        ->check(not_StandardStream());
    cmd->add_flag("--prune", o->prune, "write a copy of the language file without the unused entries");
    cmd->add_option("-o,--output", o->output, "where --prune writes (- for standard output)");
    add_CodepageOption(*cmd);
    cmd->callback([&exit_code, o] { exit_code = run_Guarded([&] { return orphans(*o); }); });
}

}  // namespace qjlang
