#pragma once
// Texts of a component's own properties and of its controls' properties,
// stored in the language database under their parameter names.
#include <optional>
#include <string>

#include "qj_review/TextFit.h"

namespace QJ_Language_AddIn {

class Property;
class RunState;
class VBComponent;

class PropertyExtraction {
public:
    explicit PropertyExtraction(RunState& state) : state_(state) {}

    void extract_Properties(const std::string& ProjectName, VBComponent& component,
                            const std::string& language);

private:
    void extract_Property(const std::string& ProjectName, const std::string& componentName,
                          const std::string& controlName, Property& property, const std::string& language);
    void left_Out(const std::string& where, const std::string& why);
    // The text stored under `parameter` in `language`, if any.
    [[nodiscard]] std::optional<std::string> stored_Text(const std::string& parameter,
                                                         const std::string& language) const;
    // The project-language text of `parameter` changed: its other languages need review.
    void flag_Translations(const std::string& parameter, const std::string& language);

    RunState& state_;
    // The room of the control whose properties are being taken.
    qj::review::ControlRoom room_;
    bool room_recorded_ = false;  // a text of that control was recorded with it
};

}  // namespace QJ_Language_AddIn
