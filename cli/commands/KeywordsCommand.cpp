// qjlang keywords list|add|delete|defaults: the two keyword lists of
// config.ini that keep source lines out of the extraction, edited through
// the same keyword lists as the Exclude tab.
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
#include "engine/keywords/KeywordLists.h"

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
    KeywordKind kind;
};

const List kInstr{"instr", KeywordKind::Instr};
const List kSeparated{"separated", KeywordKind::Separated};

std::vector<const List*> lists_Of(const KeywordOptions& o) {
    if (o.instr) return {&kInstr};
    if (o.separated) return {&kSeparated};
    return {&kInstr, &kSeparated};
}

// The lists as the add-in loads them: lists never written get the
// defaults, and what the window would pop up is told on stderr at once.
KeywordLists loaded(const KeywordOptions& o) {
    KeywordLists lists(config_File(o.config));
    (void)lists.load(print_Warning);
    return lists;
}

// A change that did not reach config.ini ends the command with why.
void saved_Or_Fail(const QJ_Language::Status& saved) {
    if (!saved) throw CommandFailure{saved.error().describe()};
}

int list(const KeywordOptions& o) {
    const KeywordLists lists = loaded(o);
    const auto which = lists_Of(o);
    for (const List* l : which) {
        if (which.size() > 1) std::cout << "[" << l->title << "]\n";
        for (const std::string& word : lists.words(l->kind)) std::cout << word << '\n';
    }
    return kExitOk;
}

int add(const KeywordOptions& o, const List& l) {
    KeywordLists lists = loaded(o);
    // One save for all the words; a word the list holds is told first, one
    // line each, then a save that failed.
    std::vector<std::string> refused;
    const QJ_Language::Status saved = lists.add(l.kind, o.keywords, refused);
    for (const std::string& word : refused)
        std::cerr << "qjlang: " << word << ": Keyword already into the list!\n";
    // A failure without a message was told by the profile routines already.
    const bool unsaved = !saved && !saved.error().message.empty();
    if (unsaved) std::cerr << "qjlang: " << saved.error().describe() << '\n';
    return refused.empty() && !unsaved ? kExitOk : kExitFailure;
}

int remove(const KeywordOptions& o, const List& l) {
    KeywordLists lists = loaded(o);
    std::set<std::string> wanted, found;
    for (const std::string& word : o.keywords)
        wanted.insert(QJ_Language::lower_Case(QJ_Language::trim_Blanks(word)));
    // Every row that names a word, in any letter case, goes.
    std::vector<std::size_t> rows;
    const std::vector<std::string>& words = lists.words(l.kind);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string key = QJ_Language::lower_Case(QJ_Language::trim_Blanks(words[i]));
        if (!wanted.count(key)) continue;
        rows.push_back(i);
        found.insert(key);
    }
    for (const std::string& w : wanted)
        if (!found.count(w)) throw CommandFailure{"'" + w + "' is not in the " + l.title + " list"};
    saved_Or_Fail(lists.remove(l.kind, rows));
    return kExitOk;
}

int defaults(const KeywordOptions& o) {
    KeywordLists lists = loaded(o);
    for (const List* l : lists_Of(o)) saved_Or_Fail(lists.defaults(l->kind));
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
