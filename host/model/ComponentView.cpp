/*
 * Turns a component into what the host window shows: code_Text joins the code module's lines with
 * LF only, property_Rows lists the component's and each control's properties through
 * list_Properties, and type_Label maps a type to its label.
 */
#include "ComponentView.h"

#include "environment/PropertyListing.h"

namespace qjvbhost {

using namespace QJ_Language_AddIn;

std::string code_Text(VBComponent& component) {
    if (!has_CodeModuleType(component.Type())) return {};
    CodeModule& code = component.CodeModule();
    const long n = code.CountOfLines();
    if (n == 0) return {};
    std::string text = code.Lines(1, n);
    // The lines come joined with CR LF; the view wants one break per line.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Example: "a\r\nb" becomes "a\nb"; a lone CR, or a CR that is the last byte, is kept.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

std::vector<PropertyRow> property_Rows(VBComponent& component) {
    std::vector<PropertyRow> rows;
    if (!has_DesignerType(component.Type())) return rows;
    Designer* designer = component.Designer();  // raises with the reason for a broken designer
    if (!designer) return rows;
    std::string owner = component.Name();
    // The lambda captures owner by reference, so each row takes the title set just before its
    // list_Properties call.
    auto add = [&](const PropertyLine& line) { rows.push_back({owner, line.name, line.value}); };
    list_Properties(component.Properties(), add);
    for (VBControl& control : designer->VBControls()) {
        owner = control_Title(control);
        list_Properties(control.Properties(), add);
    }
    return rows;
}

std::string type_Label(ComponentType type) {
    const QJ_Language_AddIn::ComponentTypeFacts* facts = facts_Of(type);
    return facts ? std::string(facts->label) : std::string("Component");
}

}  // namespace qjvbhost
