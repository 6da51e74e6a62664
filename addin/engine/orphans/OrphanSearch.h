#pragma once
// The two orphan searches over the project and its language database: the
// entries that nothing in the project uses any more, and the Translate calls
// whose index the database lacks. Their findings go to a listener as they
// are found (the window's log, qjlang's output); either search shows its
// progress and ends at the next yield after request_Stop().
#include <functional>
#include <string>
#include <vector>

#include "engine/orphans/OrphanFindings.h"
#include "engine/run/RunOptions.h"

namespace QJ_Language_AddIn {

class CodeModule;
class RunState;
class VBComponent;

class OrphanSearch {
public:
    // Both must outlive the search.
    OrphanSearch(RunState& state, FindingListener& listener);

    // Told true when a search starts and false when it ends (the window's
    // Stop button follows it).
    void set_Searching(std::function<void(bool)> searching) { searching_ = std::move(searching); }

    // Tells every entry of the database that no listed component uses,
    // selected or not; `project` is the first part of the parameter names.
    // A component the project no longer has ends the search.
    void find_UnusedEntries(const std::string& project, const std::vector<RunComponent>& components);
    // Tells every Translate("N") call of the selected components whose N the
    // database lacks.
    void find_InvalidReferences(const std::vector<RunComponent>& components);
    // The same for one component, without the search's checks.
    void find_InvalidReferences(VBComponent& component);

    void request_Stop() { stop_requested_ = true; }
    [[nodiscard]] bool stop_Requested() const { return stop_requested_; }

private:
    struct Stopped;
    struct UsedTexts;

    // Whether a language file is open; says so when not.
    bool has_LanguageFile();
    void begin();
    void end();
    void collect_Used(const std::string& project, VBComponent& component, UsedTexts& used);
    // Every code line of a module with the search's status, progress and yields.
    void scan_CodeLines(const std::string& name, CodeModule& module,
                        const std::function<void(long, const std::string&)>& visit);

    RunState& state_;
    FindingListener& listener_;
    std::function<void(bool)> searching_;
    bool stop_requested_ = false;
};

}  // namespace QJ_Language_AddIn
