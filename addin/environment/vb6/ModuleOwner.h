#pragma once
// What the code module of a component on disk asks of that component: its
// code lines, read or to be changed, their code page, and word of a change.
// The module sees its component through this alone.
#include <string_view>

namespace QJ_Language {
class Codepage;
}

namespace QJ_Language_AddIn {
class VBComponent;
}

namespace QJ_Language_AddIn::vb6 {

class ModuleText;

class ModuleOwner {
public:
    // The component as the development environment's model shows it.
    virtual ::QJ_Language_AddIn::VBComponent& owner_Component() = 0;
    // The code lines; null when the component has none.
    [[nodiscard]] virtual const ModuleText* text() = 0;
    // The code lines about to be changed by `operation`; raises when they
    // cannot be (no code module, a file that cannot be rewritten).
    virtual ModuleText& text_For_Change(std::string_view operation) = 0;
    [[nodiscard]] virtual const QJ_Language::Codepage& codepage() const = 0;
    virtual void changed() = 0;

protected:
    ~ModuleOwner() = default;
};

}  // namespace QJ_Language_AddIn::vb6
