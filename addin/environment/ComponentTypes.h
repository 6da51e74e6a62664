#pragma once
// The component types of the IDE (VBComponent.Type) and every fact the
// add-in, its environments and the host know about each, in one table.
#include <array>
#include <cstddef>
#include <string_view>

namespace QJ_Language_AddIn {

enum class ComponentType : int {
    StdModule = 1,         // .bas
    ClassModule = 2,       // .cls
    MSForm = 3,            // a forms-package user form (not a VB form)
    ResFile = 4,           // the project's resource file (ResFile32)
    VBForm = 5,            // .frm with Begin VB.Form
    VBMDIForm = 6,         // .frm with Begin VB.MDIForm
    PropPage = 7,          // .pag
    UserControl = 8,       // .ctl
    DocObject = 9,         // .dob (user document)
    RelatedDocument = 10,  // RelatedDoc= file
    ActiveXDesigner = 11,  // .dsr
};

struct ComponentTypeFacts {
    ComponentType type;
    // The key of its lines in a project file (.vbp); an MDI form is listed
    // as a Form and known by its designer's class.
    std::string_view project_key;
    // The IDE's first name for a new component; empty when none can be added.
    std::string_view new_name;
    // The suffix of its row in the add-in window's list; empty for the
    // types the window does not offer.
    std::string_view list_suffix;
    // Its type as the host's component tree shows it.
    std::string_view label;
    bool designer;     // carries a designer (controls and its own properties)
    bool code_module;  // has a code module
};

inline constexpr std::array<ComponentTypeFacts, 11> kComponentTypes{{
    {ComponentType::StdModule, "Module", "Module", " (BAS)", "Module", false, true},
    {ComponentType::ClassModule, "Class", "Class", " (CLS)", "Class Module", false, true},
    {ComponentType::MSForm, "", "", "", "User Form", true, true},
    {ComponentType::ResFile, "ResFile32", "", "", "Resource File", false, false},
    {ComponentType::VBForm, "Form", "Form", " (FRM)", "Form", true, true},
    {ComponentType::VBMDIForm, "", "MDIForm", " (FRM)", "MDI Form", true, true},
    {ComponentType::PropPage, "PropertyPage", "PropertyPage", " (PAG)", "Property Page", true, true},
    {ComponentType::UserControl, "UserControl", "UserControl", " (CTL)", "User Control", true, true},
    {ComponentType::DocObject, "UserDocument", "UserDocument", " (DOB)", "User Document", true, true},
    {ComponentType::RelatedDocument, "RelatedDoc", "", "", "Related Document", false, false},
    {ComponentType::ActiveXDesigner, "Designer", "", "", "Designer", true, true},
}};

[[nodiscard]] constexpr int type_Number(ComponentType type) {
    return static_cast<int>(type);
}
// 1 to 11: a type number this model knows.
[[nodiscard]] constexpr bool is_ComponentType(int number) {
    return number >= 1 && number <= static_cast<int>(kComponentTypes.size());
}
static_assert(
    [] {
        for (std::size_t i = 0; i < kComponentTypes.size(); ++i)
            if (type_Number(kComponentTypes[i].type) != static_cast<int>(i) + 1) return false;
        return true;
    }(),
    "kComponentTypes is indexed by type number");

// The facts of a type; null for a number outside the table.
[[nodiscard]] constexpr const ComponentTypeFacts* facts_Of(ComponentType type) {
    const int n = type_Number(type);
    return is_ComponentType(n) ? &kComponentTypes[static_cast<std::size_t>(n - 1)] : nullptr;
}
[[nodiscard]] constexpr bool has_DesignerType(ComponentType type) {
    const ComponentTypeFacts* f = facts_Of(type);
    return f && f->designer;
}
[[nodiscard]] constexpr bool has_CodeModuleType(ComponentType type) {
    const ComponentTypeFacts* f = facts_Of(type);
    return !f || f->code_module;
}

}  // namespace QJ_Language_AddIn
