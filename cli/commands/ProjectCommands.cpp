// qjlang project list/controls/lines/save: a VB6 project (.vbp) or group
// (.vbg) as the add-in sees it through the environment model over files.
// Everything but `save` only reads.
#include "Command.h"
#include "NamedFiles.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "QJ_Language/Codepage.h"
#include "environment/Errors.h"
#include "environment/FileEnvironment.h"
#include "environment/PropertyListing.h"

namespace qjlang {

namespace {

using namespace QJ_Language_AddIn;

// Warnings go to stderr, except for `list`, which prints them in its listing.
std::unique_ptr<FileEnvironment> open_Project(const std::string& file, bool warn = true) {
    // The environment is opened with the code page in force when the command runs.
    auto env = FileEnvironment::open(file, QJ_Language::Codepage::current());
    env->load_Designers();  // so that every problem is reported
    if (warn)
        for (const std::string& w : env->warnings()) std::cerr << "qjlang: warning: " << w << '\n';
    // Throws rather than returning an environment without an active project, so every caller may
    // dereference ActiveVBProject.
    if (!env->ActiveVBProject())
        throw CommandFailure{file + ": the group has no project that could be opened"};
    return env;
}

// Looks the name up only in the active project, so components of the other projects of a group are
// not found here.
VBComponent& component_Of(FileEnvironment& env, const std::string& name) {
    VBProject& p = *env.ActiveVBProject();
    VBComponents& components = p.VBComponents();
    VBComponent* c = components.Find(name);
    // The message is built from the collection's own noun and owner name.
    if (!c) throw CommandFailure{not_Found(components.item_Noun(), name, components.owner_Name())};
    return *c;
}

void print_Properties(Properties& props) {
    list_Properties(props, [](const PropertyLine& line) {
        // Lines with line.member set get six spaces instead of three, so they show indented under
        // the property they belong to.
        std::cout << (line.member ? "      " : "   ") << line.name << " = " << line.value << '\n';
    });
}

long code_Lines(VBComponent& c) {
    // A component whose type has no code module counts 0 lines, and no code module is requested
    // from it.
    return has_CodeModuleType(c.Type()) ? c.CodeModule().CountOfLines() : 0;
}

// Controls of a readable designer; 0 without one.
std::size_t control_Count(VBComponent& c) {
    if (!has_DesignerType(c.Type())) return 0;
    // A designer that raises when read counts as having no controls, so one broken form does not
    // stop the listing.
    try {
        return c.Designer()->VBControls().Count();
    } catch (const QJ_Language::Error&) {
        return 0;
    }
}

int list(const std::string& file) {
    // Warnings are not sent to stderr here; they are printed on standard output after the listing
    // instead.
    auto env = open_Project(file, false);
    VBProjects& projects = env->VBProjects();
    // Project headings are shown when there is more than one project, or when opening the group
    // produced warnings, even if only one project opened.
    const bool group = projects.Count() > 1 || !env->group_Warnings().empty();
    for (VBProject& p : projects) {
        // The startup project is the active one, found by comparing addresses.
        if (group)
            std::cout << "project " << p.Name() << '\t' << p.FileName()
                      << (&p == env->ActiveVBProject() ? "\t(startup)" : "") << '\n';
        // Tab-separated columns: name, type number, written file path, code lines, control count.
        for (VBComponent& c : p.VBComponents())
            std::cout << c.Name() << '\t' << type_Number(c.Type()) << '\t'
                      << env->component_File(c).written_path << '\t' << code_Lines(c) << '\t'
                      << control_Count(c) << '\n';
    }
    for (const std::string& w : env->warnings()) std::cout << "warning: " << w << '\n';
    return kExitOk;
}

int controls(const std::string& file, const std::string& name) {
    auto env = open_Project(file);
    VBComponent& c = component_Of(*env, name);
    Designer* d = c.Designer();  // raises with the reason for a broken designer
    // A null designer means the component has none; a broken designer has already thrown on the
    // line above.
    if (!d) throw CommandFailure{"component '" + c.Name() + "' has no designer"};
    std::cout << c.Name() << " (" << env->component_File(c).designer_class << ")\n";
    // The component's own properties come first, then each control with its class name and
    // properties.
    print_Properties(c.Properties());
    for (VBControl& ctl : d->VBControls()) {
        std::cout << control_Title(ctl) << " (" << ctl.ClassName() << ")\n";
        print_Properties(ctl.Properties());
    }
    return kExitOk;
}

int lines(const std::string& file, const std::string& name) {
    auto env = open_Project(file);
    CodeModule& code = component_Of(*env, name).CodeModule();
    const long n = code.CountOfLines();
    // Line numbers run from 1 to CountOfLines inclusive, and each Lines call asks for a single
    // line.
    for (long i = 1; i <= n; ++i) std::cout << i << '\t' << code.Lines(i, 1) << '\n';
    return kExitOk;
}

int save(const std::string& file, const std::string& to) {
    auto env = open_Project(file);
    // An empty --to saves in place; otherwise every file is written into that folder. Files that
    // were not written are printed, but the exit code stays kExitOk.
    for (const SavedProject& s : to.empty() ? env->save() : env->save_Copy(to)) {
        std::cout << s.project_file << ": " << s.files_written << " files written\n";
        for (const QJ_Language::Failure& n : s.not_written) std::cout << n.describe() << '\n';
    }
    return kExitOk;
}

}  // namespace

void register_ProjectCommands(CLI::App& app, int& exit_code) {
    CLI::App* project = app.add_subcommand("project", "Look into a VB6 project (.vbp) or group (.vbg)");
    project->require_subcommand(1);
    add_CodepageOption(*project);

    // One file string and one component string are shared by all four subcommands, and the
    // callbacks' copies of the shared_ptrs keep them alive.
    auto file = std::make_shared<std::string>();
    auto component = std::make_shared<std::string>();

    CLI::App* l =
        project->add_subcommand("list", "One line per component: name, type, file, code lines, controls");
    // Every FILE rejects "-", because a project is read from named files.
    l->add_option("FILE", *file, "the .vbp or .vbg")->required()->check(not_StandardStream());
    add_CodepageOption(*l);
    // exit_code is captured by reference, so the caller's int must outlive parsing.
    l->callback([&exit_code, file] { exit_code = run_Guarded([&] { return list(*file); }); });

    CLI::App* c = project->add_subcommand("controls", "Every control of a component and its properties");
    c->add_option("FILE", *file, "the .vbp or .vbg")->required()->check(not_StandardStream());
    c->add_option("COMPONENT", *component, "component name")->required();
    add_CodepageOption(*c);
    c->callback([&exit_code, file, component] {
        exit_code = run_Guarded([&] { return controls(*file, *component); });
    });

    CLI::App* n = project->add_subcommand("lines", "The code module's lines, numbered from 1");
    n->add_option("FILE", *file, "the .vbp or .vbg")->required()->check(not_StandardStream());
    n->add_option("COMPONENT", *component, "component name")->required();
    add_CodepageOption(*n);
    n->callback(
        [&exit_code, file, component] { exit_code = run_Guarded([&] { return lines(*file, *component); }); });

    // --to stays empty unless given, and save takes an empty value to mean saving in place.
    auto to = std::make_shared<std::string>();
    CLI::App* s = project->add_subcommand(
        "save",
        "Load the project and write back the files whose bytes changed (none, without edits); with --to DIR, "
        "write every file of the project into DIR instead (the round-trip check)");
    s->add_option("FILE", *file, "the .vbp or .vbg")->required()->check(not_StandardStream());
    s->add_option("--to", *to, "folder to write a copy of every file of the project into")
        ->check(not_StandardStream());
    add_CodepageOption(*s);
    s->callback([&exit_code, file, to] { exit_code = run_Guarded([&] { return save(*file, *to); }); });
}

}  // namespace qjlang
