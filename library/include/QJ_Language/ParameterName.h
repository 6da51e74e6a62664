#pragma once
// The name a property text is stored under in a language file. The writer
// (append_Info) and the runtime (TranslateComponent) both build names here,
// so a text stored under a name is always found again under it.
#include <optional>
#include <string>
#include <string_view>

#include "QJ_Language/Export.h"

namespace QJ_Language {

// Project, component, control (left out when empty) and property joined by
// ".", then trimmed of blanks: "Project1.Form1.Command1.Caption".
QJ_LANGUAGE_EXPORT std::string parameter_Name(std::string_view project, std::string_view component,
                                              std::string_view control, std::string_view property);

// A control as it appears in a parameter name: a control-array member (index
// 0 or more) carries its index in parentheses, "Command1(2)".
QJ_LANGUAGE_EXPORT std::string control_Name(std::string_view name, std::optional<long> index);

}  // namespace QJ_Language
