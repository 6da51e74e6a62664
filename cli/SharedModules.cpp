/*
 * Carries, across the runs of a group's projects, what must pass from one project's language file
 * to the next when a component file is held by projects with different language files. The
 * constructor finds such modules and the highest first free index of the group's files; unless
 * fresh, it also finds the texts of the modules' existing calls. prepare hands these to each run,
 * record updates them from that run's database, and rewritten_Modules and shared_Elsewhere report
 * on them. Modules are keyed by resolved path, so paths written differently still match.
 */
#include "SharedModules.h"

#include <algorithm>
#include <filesystem>

#include "Command.h"
#include "QJ_Language/Database.h"
#include "QJ_Language/LanguageFile.h"
#include "engine/LanguageFileName.h"
#include "engine/TranslateCalls.h"
#include "qj/PathText.h"

namespace qjlang {

namespace {

namespace fs = std::filesystem;
using namespace QJ_Language_AddIn;

// One name per file, however the projects write its path.
std::string file_Key(const std::string& path) {
    return qj::text_Of(resolved_Path(qj::path_Of(path)));
}

// The language file a project's run uses without --lan: the one its window proposes.
std::string language_File(VBProject& p) {
    return file_Key(default_LanguageFile(project_Folder(p.FileName()), p.Name()));
}

// The numbers the Translate calls of a component's code name (none without code).
std::vector<std::int32_t> calls_Of(VBComponent& c) {
    std::vector<std::int32_t> out;
    try {
        CodeModule& m = c.CodeModule();
        // Lines are numbered from 1 through CountOfLines inclusive, and each line is scanned on
        // its own.
        const long n = m.CountOfLines();
        for (long i = 1; i <= n; ++i)
            visit_TranslateCalls(m.Lines(i, 1), [&](std::int32_t k) { out.push_back(k); });
    } catch (const std::exception&) {
        return {};
    }
    // Sorting and removing duplicates gives each number once: calls 7, 3, 7 give {3, 7}, so each
    // text is compared and carried once.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace

SharedModules::SharedModules(FileEnvironment& group, const std::string& lan, const std::string& language,
                             bool fresh)
    : language_(language) {
    // With --lan, holders_ stays empty, so empty() is true and every other method finds nothing.
    if (!lan.empty()) return;
    std::map<std::string, std::set<std::string>> holders;
    std::map<std::string, VBComponent*> module_of;
    std::set<std::string> files;
    for (VBProject& p : group.VBProjects()) {
        const std::string file = language_File(p);
        files.insert(file);
        for (VBComponent& c : p.VBComponents()) {
            const std::string path = group.component_File(c).path;
            if (path.empty()) continue;
            const std::string key = file_Key(path);
            // The value is a set, so two projects sharing one language file count once, and their
            // module is not treated as shared.
            holders[key].insert(file);
            // emplace keeps the first component seen for a key; calls_Of later reads that
            // component's code.
            module_of.emplace(key, &c);
        }
    }
    for (auto& [module, held_by] : holders)
        if (held_by.size() > 1) holders_.emplace(module, std::move(held_by));
    if (holders_.empty()) return;

    std::map<std::string, QJ_Language::Database> databases;
    for (const std::string& file : files) {
        std::error_code ec;
        // A file that cannot be read stops its project's run, which says why.
        if (!fs::exists(qj::path_Of(file), ec)) continue;
        auto record = QJ_Language::read_LanguageFile(file, given_Codepages());
        if (!record) continue;
        QJ_Language::Database db(std::move(record).value());
        // floor_ starts at 1 and rises to the highest first free index among the readable files:
        // files whose first free indexes are 40 and 95 give 95.
        floor_ = std::max(floor_, db.get_FirstAvailableIniIndex());
        databases.emplace(file, std::move(db));
    }
    // With fresh, the floor is still computed, but no existing call is checked or carried.
    if (fresh) return;
    for (const auto& [module, held_by] : holders_) {
        // at cannot throw here, because every key of holders_ was also put into module_of.
        for (const std::int32_t index : calls_Of(*module_of.at(module))) {
            const std::string* first_file = nullptr;
            std::string first_text;
            for (const std::string& file : held_by) {
                const auto db = databases.find(file);
                // Files not read, or lacking this index, are skipped; a call's text comes from the
                // first file holding it, in the set's sorted order, and the others must match it
                // exactly.
                if (db == databases.end() || db->second.find_Index(index) < 0) continue;
                std::string text = db->second.get_Translated(language_, index, QJ_Language::False);
                if (!first_file) {
                    first_file = &file;
                    first_text = std::move(text);
                } else if (text != first_text) {
                    throw CommandFailure{module +
                                         " belongs to several projects, whose language files give its "
                                         "Translate(\"" +
                                         std::to_string(index) + "\") different texts (" + *first_file +
                                         ": \"" + first_text + "\", " + file + ": \"" + text +
                                         "\"); nothing was changed. Process the group into one language file "
                                         "(--lan FILE), or make the files agree"};
                }
            }
            // Every project holding the module gets the text its call names.
            if (first_file) texts_[module].emplace_back(index, std::move(first_text));
        }
    }
}

void SharedModules::prepare(FileEnvironment& env, RunOptions& options) const {
    Texts carried;
    for (VBComponent& c : env.ActiveVBProject()->VBComponents()) {
        const std::string path = env.component_File(c).path;
        if (path.empty()) continue;
        // Texts are gathered in component order, and a module's whole list is appended.
        if (const auto it = texts_.find(file_Key(path)); it != texts_.end())
            carried.insert(carried.end(), it->second.begin(), it->second.end());
    }
    // Both fields are overwritten, so options carry only what this group holds for this project.
    options.index_floor = floor_;
    options.shared_texts = std::move(carried);
}

void SharedModules::record(FileEnvironment& env, const QJ_Language::Database& db) {
    for (VBComponent& c : env.ActiveVBProject()->VBComponents()) {
        const std::string path = env.component_File(c).path;
        if (path.empty()) continue;
        const std::string key = file_Key(path);
        // Only shared modules are noted; their new texts replace the constructor's, so later
        // projects store what this run wrote.
        if (!holders_.count(key)) continue;
        Texts noted;
        for (const std::int32_t index : calls_Of(c))
            if (db.find_Index(index) >= 0)
                noted.emplace_back(index, db.get_Translated(language_, index, QJ_Language::False));
        // The list is replaced whole, so a call this run removed from the module no longer
        // carries.
        texts_[key] = std::move(noted);
        rewritten_.insert(key);
    }
    // Raising the floor by this run's first free index makes the next project hand out numbers
    // above the ones just used.
    floor_ = std::max(floor_, db.get_FirstAvailableIniIndex());
}

std::vector<std::string> SharedModules::rewritten_Modules(FileEnvironment& env) const {
    std::vector<std::string> out;
    for (VBComponent& c : env.ActiveVBProject()->VBComponents()) {
        const std::string path = env.component_File(c).path;
        // The paths are returned as the project writes them, not as keys.
        if (!path.empty() && rewritten_.count(file_Key(path))) out.push_back(path);
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> SharedModules::shared_Elsewhere(FileEnvironment& env) const {
    std::vector<std::pair<std::string, std::string>> out;
    // The project's own file is keyed as in the constructor, so it compares equal to the entries
    // of holders_.
    const std::string own = language_File(*env.ActiveVBProject());
    for (VBComponent& c : env.ActiveVBProject()->VBComponents()) {
        const std::string path = env.component_File(c).path;
        if (path.empty()) continue;
        const auto it = holders_.find(file_Key(path));
        if (it == holders_.end()) continue;
        for (const std::string& file : it->second)
            if (file != own) {
                out.emplace_back(path, file);
                // Only the first other file, in sorted order, is reported, so each module appears
                // at most once.
                break;
            }
    }
    return out;
}

}  // namespace qjlang
