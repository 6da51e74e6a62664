#pragma once
// The components a run lists, in the project's order: those whose texts the
// add-in takes (forms, modules, classes, user controls, property pages,
// user documents), without the language-support module.
#include <string>
#include <string_view>
#include <vector>

namespace QJ_Language_AddIn {

class VBProject;

struct ListedComponent {
    std::string name;
    std::string_view suffix;  // " (FRM)", " (BAS)", ... as the window's list shows it
};

// A component that cannot be read is left out.
[[nodiscard]] std::vector<ListedComponent> listed_Components(VBProject& project);

}  // namespace QJ_Language_AddIn
