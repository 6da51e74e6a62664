/*
 * Builds the run's component list in project order, pairing each name with the list suffix its
 * type's facts give; types with no facts or an empty suffix, and modLanguageSupport, are left out.
 */
#include "engine/run/ComponentList.h"

#include "engine/SkipErrors.h"
#include "environment/Model.h"

namespace QJ_Language_AddIn {

std::vector<ListedComponent> listed_Components(VBProject& project) {
    std::vector<ListedComponent> listed;
    // What was listed before a component list that fails part-way stays.
    skip_Errors([&] {
        for (VBComponent& component : project.VBComponents()) {
            // A component whose reading throws is skipped alone; the loop goes on with the next
            // one.
            skip_Errors([&] {
                const ComponentTypeFacts* facts = facts_Of(component.Type());
                const std::string_view suffix = facts ? facts->list_suffix : std::string_view();
                std::string name = component.Name();
                if (suffix.empty() || name == "modLanguageSupport") return;
                listed.push_back({std::move(name), suffix});
            });
        }
    });
    return listed;
}

}  // namespace QJ_Language_AddIn
