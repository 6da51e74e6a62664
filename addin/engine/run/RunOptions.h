#pragma once
// What a processing run is asked to do: the window fills it from its
// controls, qjlang from its flags.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/review/HeldLiteral.h"

namespace QJ_Language_AddIn {

class KeywordMatcher;
class VBComponent;

// Where a run stands, for a window that shows it.
enum class RunStage {
    Started,   // past its checks: what must wait is disabled
    Prepared,  // the language database is ready: the logs are worth showing
    Ended,
};

// One component of the run's list, by its name; only selected ones are processed.
struct RunComponent {
    std::string name;
    bool selected = true;
};

struct RunOptions {
    std::string language;                  // the language the project is written in
    std::string project_name;              // first part of every parameter name
    std::string language_file;             // the file the texts go to
    bool delete_language_file = false;     // begin it afresh when it exists (asks first)
    bool simulation = false;               // store the texts, rewrite no source
    bool ask_confirmation = false;         // ask before each literal is replaced
    bool process_properties = true;        // texts of component and control properties
    bool process_source = true;            // source-code literals
    std::vector<RunComponent> components;  // the list, in its order
    // A control text already stored whose text in the project changed since
    // is stored again (and the other languages' translations of it marked
    // as needing review); otherwise it is kept and reported.
    bool update_changed = false;
    // The code page of the language file's texts for languages the built-in
    // table does not name; empty for the process default.
    std::string codepage;
    // Whether the logs keep their entries' text; a headless run that shows no
    // log only counts them, which keeps a large project's run from holding
    // tens of megabytes nobody reads.
    bool keep_logs = true;
    // The run shares modules with projects of other language files: the
    // indexes it hands out start at `index_floor` or above (so no file of the
    // group holds them yet), and `shared_texts` (the index and text of every
    // call of those modules, written by an earlier project's run) go into the
    // database before the first component, where it lacks them.
    std::int32_t index_floor = 1;
    std::vector<std::pair<std::int32_t, std::string>> shared_texts;
    // Decisions on held literals (take or hold) from a reviewed list; they
    // override those remembered beside the project and are remembered there.
    std::vector<HeldLiteral> decisions;
    // The decisions are read from and written to the side file beside the project.
    bool remember_decisions = true;
    // Before any rewrite, the held literals not yet decided are put to the
    // person (AddInPort::review_Held); the window asks it, a headless run
    // takes its decisions from a file.
    bool review_first = false;
    // The keyword filters, asked for once the language file is ready.
    std::function<KeywordMatcher&()> keywords;
    // Called with each component once the run is done with it, so that a
    // headless caller can write it out and let it go.
    std::function<void(VBComponent&)> component_done;
    // Called as the run passes each stage (none when it stops at its checks).
    std::function<void(RunStage)> stage;
};

}  // namespace QJ_Language_AddIn
