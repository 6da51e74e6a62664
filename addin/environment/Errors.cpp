#include "environment/Errors.h"

namespace QJ_Language_AddIn {

void raise_Error(long number, const std::string& description) {
    throw QJ_Language::Error(number, description);
}

std::string not_Found(std::string_view noun, std::string_view name, std::string_view owner) {
    std::string d;
    d.append(noun).append(" '").append(name).append("' not found");
    if (!owner.empty()) d.append(" in ").append(owner);
    return d;
}

void raise_NotFound(std::string_view noun, std::string_view name, std::string_view owner) {
    throw QJ_Language::Error(QJ_Language::kErrSubscript, not_Found(noun, name, owner));
}

void raise_IndexPastEnd(std::string_view noun, long long index, std::size_t count, std::string_view owner) {
    std::string d;
    d.append(noun).append(" index ").append(std::to_string(index)).append(" is out of range");
    if (!owner.empty()) d.append(" in ").append(owner);
    d.append(" (").append(std::to_string(count)).append(count == 1 ? " item)" : " items)");
    throw QJ_Language::Error(QJ_Language::kErrSubscript, d);
}

namespace {
std::string property_Of(std::string_view property, std::string_view owner) {
    std::string d = "property '";
    d.append(property).append("'");
    if (!owner.empty()) d.append(" of ").append(owner);
    return d;
}
}  // namespace

void raise_PropertyHasElements(std::string_view property, std::string_view owner) {
    raise_Error(kErrWrongArguments,
                property_Of(property, owner) + " has elements: read them with IndexedValue");
}

void raise_PropertyHasNoElements(std::string_view property, std::string_view owner) {
    raise_Error(kErrWrongArguments, property_Of(property, owner) + " has no elements");
}

void raise_ElementPastEnd(std::string_view property, std::string_view owner, long long index,
                          std::size_t count) {
    raise_IndexPastEnd("element", index, count, property_Of(property, owner));
}

}  // namespace QJ_Language_AddIn
