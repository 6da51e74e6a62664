#pragma once
// Modules that several projects of a group hold while those projects keep
// their texts in different language files. The first project's run rewrites
// such a module; the others find its Translate calls already there. So that
// every project's file holds the texts its calls name, under the same
// numbers:
// - every run of the group hands out new numbers above every number the
//   group's language files held before and every number handed out since,
//   so no file holds them already;
// - after a project's run, the calls of its shared modules and their texts
//   are noted, and each later project holding the module stores them.
// Calls already in a shared module before the run are checked first: files
// that give one of them different texts make the run refuse, before
// anything is written; a file that lacks one (the project holding it was
// once processed alone) is given the text the others hold.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QJ_Language/Database.h>

#include "engine/run/RunOptions.h"
#include "environment/FileEnvironment.h"

namespace qjlang {

class SharedModules {
public:
    // `group`: every project of the run. `lan`: the --lan option (one file
    // for every project: nothing needs sharing). Raises CommandFailure when
    // the group's language files disagree on a call of a shared module
    // (unless `fresh`: the files are begun afresh).
    SharedModules(QJ_Language_AddIn::FileEnvironment& group, const std::string& lan,
                  const std::string& language, bool fresh);

    [[nodiscard]] bool empty() const { return holders_.empty(); }
    // Before the run of the active project of `env`: the indexes it hands
    // out and the texts it is given.
    void prepare(QJ_Language_AddIn::FileEnvironment& env, QJ_Language_AddIn::RunOptions& options) const;
    // After that run, from its database.
    void record(QJ_Language_AddIn::FileEnvironment& env, const QJ_Language::Database& db);
    // The shared modules of the active project of `env` that an earlier
    // project's run of the group already rewrote.
    [[nodiscard]] std::vector<std::string> rewritten_Modules(QJ_Language_AddIn::FileEnvironment& env) const;
    // The shared modules of the active project of `env` (a project of this
    // group opened on its own), each with a language file of another project
    // that holds it.
    [[nodiscard]] std::vector<std::pair<std::string, std::string>> shared_Elsewhere(
        QJ_Language_AddIn::FileEnvironment& env) const;

private:
    using Texts = std::vector<std::pair<std::int32_t, std::string>>;

    std::string language_;
    std::map<std::string, std::set<std::string>> holders_;  // shared module -> language files of its projects
    std::map<std::string, Texts> texts_;                    // shared module -> its calls and their texts
    std::set<std::string> rewritten_;                       // shared modules a run of the group rewrote
    std::int32_t floor_ = 1;
};

}  // namespace qjlang
