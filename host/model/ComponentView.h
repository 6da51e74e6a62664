#pragma once
// What the host window shows of a component: its code lines as the IDE's
// code window shows them, and its own and its controls' properties as rows.
#include <string>
#include <vector>

#include "environment/Model.h"

namespace qjvbhost {

struct PropertyRow {
    std::string control;   // "frmMain" for the component itself, "cmdOK", "optKind(2)"
    std::string property;  // "Caption", "List(0)", "Font.Name"
    std::string value;     // in VB spelling: "\"OK\"", "120", "True", "<Picture>"
};

// The component's code lines joined with '\n'; empty for a component without code.
[[nodiscard]] std::string code_Text(QJ_Language_AddIn::VBComponent& component);

// The component's own properties, then each control's, in the designer's
// order; empty for a component without a designer. Raises
// QJ_Language::Error with the reason when the designer cannot be read.
[[nodiscard]] std::vector<PropertyRow> property_Rows(QJ_Language_AddIn::VBComponent& component);

// "Form", "Module", "Class Module", ... for the type column.
[[nodiscard]] std::string type_Label(QJ_Language_AddIn::ComponentType type);

}  // namespace qjvbhost
