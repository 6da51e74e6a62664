/*
 * Builds dotted parameter names from project, component, optional control and property, trimmed of
 * surrounding spaces, and control names with an optional index suffix.
 */
#include "QJ_Language/ParameterName.h"

#include <charconv>

#include "qj/Ascii.h"

namespace QJ_Language {

std::string parameter_Name(std::string_view project, std::string_view component, std::string_view control,
                           std::string_view property) {
    std::string s;
    s.reserve(project.size() + component.size() + control.size() + property.size() + 3);
    s.append(project).append(".").append(component);
    if (!control.empty()) s.append(".").append(control);
    s.append(".").append(property);
    // Trimmed in place: this runs once per stored property text.
    const std::string_view kept = qj::trim_Spaces(s);
    if (kept.size() != s.size()) {
        // For " a.b.c ", first is 1: the tail is erased before the head, so first stays a valid
        // offset.
        const auto first = static_cast<std::size_t>(kept.data() - s.data());
        s.erase(first + kept.size());
        s.erase(0, first);
    }
    return s;
}

std::string control_Name(std::string_view name, std::optional<long> index) {
    std::string s(name);
    // ("Text1", 3) gives "Text1(3)"; an absent or negative index leaves the name bare.
    if (index && *index >= 0) {
        char digits[24];
        const auto r = std::to_chars(digits, digits + sizeof digits, *index);
        s.append("(").append(digits, r.ptr).append(")");
    }
    return s;
}

}  // namespace QJ_Language
