#pragma once
// The tests on designer controls and their property values that the
// property extraction and the lan-file orphan search share.
#include <string>

#include "environment/Model.h"

namespace QJ_Language_AddIn {

// Forms, MDI forms, user controls and user documents: the components whose
// controls hold texts (a property page's controls are not visited).
[[nodiscard]] bool has_ControlTexts(ComponentType type);
// Controls in the component's designer; 0 without a designer.
[[nodiscard]] long count_Controls(VBComponent& component);
// The control's Name, with "(Index)" for a member of a control array; empty
// when these properties cannot be read.
[[nodiscard]] std::string get_ControlName(VBControl& control);
// The parameter name part of element `index` of an indexed property: "List(2)".
[[nodiscard]] inline std::string element_Name(const std::string& property, int index) {
    return property + "(" + std::to_string(index) + ")";
}
// A string, not blank, with a letter or one of "#", "&", "@", "|".
[[nodiscard]] bool is_ValidValue(const PropertyValue& value);

}  // namespace QJ_Language_AddIn
