#pragma once
// Designer properties as a person reads them: each value in VB spelling, and
// every property of a component or control walked in the designer's order
// under the names qjlang and the host window show ("Caption", "List(0)",
// "Font.Name", "Buttons.Button1.Caption").
#include <functional>
#include <string>

#include "environment/Model.h"

namespace QJ_Language_AddIn {

// A string as VB code writes it: quoted, doubled quotes, line breaks and
// other control characters as vbCrLf / Chr(n) joined with &.
[[nodiscard]] std::string vb_Quoted(const std::string& text);

// A value as the designer would show it: the quoted string, the number as
// written, True/False, the token, "<Picture>" for an object, "Empty".
[[nodiscard]] std::string shown_Value(const PropertyValue& value);

// One line of a listing. `member` is true for the members of a block (Font,
// a toolbar's buttons) and their elements, false for the properties
// themselves; an indexed property without elements is listed once with the
// value "(no elements)".
struct PropertyLine {
    const std::string& name;
    const std::string& value;
    bool member;
};

// Every property, element and (nested) block member, in order. Blocks are
// walked with an explicit stack, so a deep nesting costs memory in its depth only.
void list_Properties(Properties& properties, const std::function<void(const PropertyLine&)>& visit);

// A control's name, followed by its index in parentheses for a member of a
// control array: "cmdOK", "optKind(2)".
[[nodiscard]] std::string control_Title(VBControl& control);

}  // namespace QJ_Language_AddIn
