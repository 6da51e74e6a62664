// qjlang keywords list|add|delete|defaults: the two keyword lists of
// config.ini that keep source lines out of the extraction, edited through
// the same window handlers as the Exclude tab.
#include "Command.h"
#include "EngineCommands.h"
#include "NamedFiles.h"

#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "EngineSession.h"
#include "QJ_Language/Codepage.h"

namespace qjlang {

namespace {

using namespace QJ_Language_AddIn;

struct KeywordOptions {
    bool instr = false;
    bool separated = false;
    std::string config;
    std::vector<std::string> keywords;
};

struct List {
    const char* title;
    bool instr;
    ListBox frmAddIn::*box;
    void (frmAddIn::*remove)();
    void (frmAddIn::*defaults)();
};

const List kInstr{"instr", true, &frmAddIn::List_KeywordsToExclude_Instr,
                  &frmAddIn::Command_KeywordDelete_Instr, &frmAddIn::Command_Keyword_Defaults_Instr};
const List kSeparated{"separated", false, &frmAddIn::List_KeywordsToExclude_Separated,
                      &frmAddIn::Command_KeywordDelete_Separated,
                      &frmAddIn::Command_Keyword_Defaults_Separated};

std::vector<const List*> lists_Of(const KeywordOptions& o) {
    if (o.instr) return {&kInstr};
    if (o.separated) return {&kSeparated};
    return {&kInstr, &kSeparated};
}

// A window with no project: only its keyword lists are used.
struct KeywordWindow {
    LoadedWindow lw;
    explicit KeywordWindow(const std::string& config) : lw(load_Window(nullptr, config, false)) {}
    frmAddIn& w() { return *lw.window; }
};

void print_List(frmAddIn& w, const List& l, bool titled) {
    if (titled) std::cout << "[" << l.title << "]\n";
    for (const ListItem& row : (w.*l.box).items) std::cout << row.Text << '\n';
}

int list(const KeywordOptions& o) {
    KeywordWindow k(config_File(o.config));
    const auto lists = lists_Of(o);
    for (const List* l : lists) print_List(k.w(), *l, lists.size() > 1);
    return kExitOk;
}

int add(const KeywordOptions& o, const List& l) {
    KeywordWindow k(config_File(o.config));
    const auto& popups = k.lw.port->popups();
    const std::size_t before = popups.size();
    // One save for all the words; a word the list holds is told first, one
    // notice each, then a save that failed.
    const std::vector<std::string> refused = k.w().add_Keywords(l.instr, o.keywords);
    for (std::size_t i = before; i < popups.size(); ++i) {
        const std::size_t n = i - before;
        std::cerr << "qjlang: " << (n < refused.size() ? refused[n] + ": " : std::string())
                  << popups[i].message << '\n';
    }
    return popups.size() > before ? kExitFailure : kExitOk;
}

// Runs a handler that saves config.ini; a notice it shows is why the save failed.
void run_Saving(KeywordWindow& k, void (frmAddIn::*handler)()) {
    const std::size_t before = k.lw.port->popups().size();
    (k.w().*handler)();
    if (k.lw.port->popups().size() > before) throw CommandFailure{k.lw.port->popups()[before].message};
}

int remove(const KeywordOptions& o, const List& l) {
    KeywordWindow k(config_File(o.config));
    ListBox& box = k.w().*l.box;
    std::set<std::string> wanted, found;
    for (const std::string& word : o.keywords)
        wanted.insert(QJ_Language::lower_Case(QJ_Language::trim_Blanks(word)));
    // The checked rows are the ones deleted.
    for (ListItem& row : box.items) {
        const std::string key = QJ_Language::lower_Case(QJ_Language::trim_Blanks(row.Text));
        row.Selected = wanted.count(key) > 0;
        if (row.Selected) found.insert(key);
    }
    for (const std::string& w : wanted)
        if (!found.count(w)) throw CommandFailure{"'" + w + "' is not in the " + l.title + " list"};
    run_Saving(k, l.remove);
    return kExitOk;
}

int defaults(const KeywordOptions& o) {
    KeywordWindow k(config_File(o.config));
    for (const List* l : lists_Of(o)) run_Saving(k, l->defaults);
    return kExitOk;
}

const List& one_List(const KeywordOptions& o) {
    if (!o.instr && !o.separated) throw CLI::ValidationError("choose the list with --instr or --separated");
    return o.instr ? kInstr : kSeparated;
}

}  // namespace

void register_KeywordsCommands(CLI::App& app, int& exit_code) {
    auto o = std::make_shared<KeywordOptions>();
    CLI::App* keywords = app.add_subcommand(
        "keywords", "The keyword lists that keep source lines out of the extraction (config.ini)");
    keywords->require_subcommand(1);
    auto common = [o](CLI::App* c) {
        CLI::Option* i = c->add_flag("--instr", o->instr, "the list of words a line contains anywhere");
        CLI::Option* s =
            c->add_flag("--separated", o->separated, "the list of blank-separated words (a&b: all of them)");
        i->excludes(s);
        c->add_option("--config", o->config, "the config.ini (default: the add-in's)")
            ->check(not_StandardStream());
        add_CodepageOption(*c);
    };
    CLI::App* l = keywords->add_subcommand("list", "The entries, as the window shows them");
    common(l);
    l->callback([&exit_code, o] { exit_code = run_Guarded([&] { return list(*o); }); });

    CLI::App* a = keywords->add_subcommand("add", "Add entries at the end of one list");
    common(a);
    a->add_option("KEYWORD", o->keywords, "the entries")->required();
    a->callback([&exit_code, o] {
        const List& which = one_List(*o);
        exit_code = run_Guarded([&] { return add(*o, which); });
    });

    CLI::App* d = keywords->add_subcommand("delete", "Delete entries of one list (any letter case)");
    common(d);
    d->add_option("KEYWORD", o->keywords, "the entries")->required();
    d->callback([&exit_code, o] {
        const List& which = one_List(*o);
        exit_code = run_Guarded([&] { return remove(*o, which); });
    });

    CLI::App* f =
        keywords->add_subcommand("defaults", "Put back the default entries (both lists unless one is named)");
    common(f);
    f->callback([&exit_code, o] { exit_code = run_Guarded([&] { return defaults(*o); }); });
}

}  // namespace qjlang
