// Texts of a component's own properties and of its controls' properties.
#include "engine/properties/PropertyExtraction.h"

#include <QJ_Language/Codepage.h>

#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "engine/ControlTexts.h"
#include "engine/SkipErrors.h"
#include "engine/TranslatableText.h"
#include "engine/properties/ControlRooms.h"
#include "engine/properties/ReviewFlags.h"
#include "engine/state/RunState.h"
#include "environment/Model.h"
#include "qj_review/FormLayout.h"

namespace QJ_Language_AddIn {
using QJ_Language::trim_Blanks;

bool has_ControlTexts(ComponentType type) {
    return type == ComponentType::VBForm || type == ComponentType::VBMDIForm ||
           type == ComponentType::UserControl || type == ComponentType::DocObject;
}

long count_Controls(VBComponent& component) {
    long count = 0;
    skip_Errors([&] {
        if (Designer* designer = component.Designer())
            count = static_cast<long>(designer->VBControls().Count());
    });
    return count;
}

std::string get_ControlName(VBControl& control) {
    std::string name;
    if (!skip_Errors([&] {
            Properties& properties = control.Properties();
            name = properties.Item("Name").Value().as_Text();
            const double index = properties.Item("Index").Value().as_Number();
            if (index >= 0) name += "(" + std::to_string(static_cast<long>(index)) + ")";
        }))
        name.clear();
    return name;
}

bool is_ValidValue(const PropertyValue& value) {
    if (!value.is_String()) return false;
    const std::string text = value.as_Text();
    return !trim_Blanks(text).empty() && !is_WithoutAlphaChar(text);
}

void PropertyExtraction::extract_Properties(const std::string& ProjectName, VBComponent& component,
                                            const std::string& language) {
    std::string componentName;
    skip_Errors([&] { componentName = component.Name(); });

    for (const char* own : {"Caption", "Tag"}) {
        skip_Errors([&] {
            Property* property = component.Properties().Find(own);
            if (!property) return;
            const std::string value = property->Value().as_Text();
            if (const std::string why = too_LongForLanguageFile(value); !why.empty()) {
                left_Out(ProjectName + "." + componentName + "." + own, why);
                return;
            }
            // Written again on every run; counted only when new or changed.
            const std::string parameter =
                QJ_Language::Database::get_ParameterComponent(ProjectName, componentName, "", own);
            const std::optional<std::string> before = stored_Text(parameter, language);
            const bool stored = !trim_Blanks(value).empty() && !state_.db.record().LanguageFileName.empty();
            state_.db.append_Info(ProjectName, componentName, "", own, value, language);
            if (stored && before != value) {
                ++state_.report.properties_stored;
                if (before) flag_Translations(parameter, language);
            }
        });
    }

    ComponentType type{};
    if (!skip_Errors([&] { type = component.Type(); }) || !has_ControlTexts(type)) return;

    state_.display.set_Visible(state_.display.sub(), true);
    state_.display.set_Max(state_.display.sub(), count_Controls(component));
    long counter = 0;
    const FormRoom form = form_RoomOf(component);
    // The form's own caption row: where its drawing takes the form's size.
    state_.rooms.set(QJ_Language::Database::get_ParameterComponent(ProjectName, componentName, "", "Caption"),
                     form_RowOf(type, form));
    // Containers without a text of their own get a row of their place, so
    // that what they hold can be placed on the form.
    std::unordered_map<std::string, qj::review::ControlRoom> silent;  // by name: controls without a text
    std::unordered_set<std::string> containers;
    skip_Errors([&] {
        Designer* designer = component.Designer();
        if (!designer) return;
        for (VBControl& control : designer->VBControls()) {
            state_.display.set_Value(state_.display.sub(), ++counter);
            skip_Errors([&] {
                // The name reads the same for every property of the control.
                const std::string controlName = get_ControlName(control);
                room_ = control_RoomOf(control, form);
                room_recorded_ = false;
                for (Property& property : control.Properties())
                    skip_Errors([&] {
                        extract_Property(ProjectName, componentName, controlName, property, language);
                    });
                if (!room_.container.empty()) containers.insert(room_.container);
                if (!room_recorded_ && !controlName.empty()) silent.emplace(controlName, room_);
            });
            state_.port.DoEvents();
        }
    });
    for (const std::string& name : containers)
        if (const auto it = silent.find(name); it != silent.end())
            state_.rooms.set(QJ_Language::Database::get_ParameterComponent(ProjectName, componentName, name,
                                                                           std::string(qj::review::kPlaceProperty)),
                             it->second);
    state_.display.set_Visible(state_.display.sub(), false);
}

void PropertyExtraction::extract_Property(const std::string& ProjectName, const std::string& componentName,
                                          const std::string& controlName, Property& property,
                                          const std::string& language) {
    const std::string propertyName = property.Name();
    if (!QJ_Language::Database::IncludeProperty(propertyName)) return;
    std::string status = "Extracting strings from ";
    status += controlName;
    status += '.';
    status += propertyName;
    state_.display.set_Status(status);
    state_.port.DoEvents();

    // The log names the property as project.component.control.property; a
    // run that keeps no log text only counts.
    const auto key = [&] {
        return ProjectName + "." + componentName + "." + controlName + "." + propertyName;
    };
    const auto log = [&](std::string_view why, int kind) {
        state_.logs.add_Log_Of([&] { return key() + std::string(why); }, kind);
    };
    const auto store = [&](const std::string& name, const std::string& value) {
        if (const std::string why = too_LongForLanguageFile(value); !why.empty()) {
            left_Out(key(), why);
            return;
        }
        const std::string parameter =
            QJ_Language::Database::get_ParameterComponent(ProjectName, componentName, controlName, name);
        // Recorded whether the text is new or was stored before: its room is the form's as it is now.
        state_.rooms.set(parameter, room_);
        room_recorded_ = true;
        const std::optional<std::string> before = stored_Text(parameter, language);
        if (before && *before != value) {
            // Edited in the project since it was stored: the stored text may
            // carry a correction, so it is replaced only when asked for.
            state_.report.changed_texts.push_back(parameter);
            if (!state_.update_changed) {
                log(" ignored although changed in the project since stored into .lan file", 2);
                return;
            }
            log(" stored again: changed in the project since stored into .lan file", 1);
            state_.db.append_Info(ProjectName, componentName, controlName, name, value, language);
            ++state_.report.properties_stored;
            flag_Translations(parameter, language);
        } else if (before) {
            log(" ignored because already stored into .lan file", 2);
        } else {
            log({}, 1);
            state_.db.append_Info(ProjectName, componentName, controlName, name, value, language);
            ++state_.report.properties_stored;
        }
    };

    if (property.NumIndices() == 0) {
        // Read once: the value, and whether it converts to text.
        PropertyValue value;
        std::string text;
        // An object (Font, Picture) has no text: tested, not thrown, because
        // most controls have one.
        if (!skip_Errors([&] { value = property.Value(); }) || !value.reads_AsText() ||
            !skip_Errors([&] { text = value.as_Text(); })) {
            // A damaged record of the form's side file: the text it holds is lost to the run.
            std::string problem;
            skip_Errors([&] { problem = property.ReadProblem(); });
            if (!problem.empty())
                left_Out(key(), " ignored because its side-file record cannot be read: " + problem);
            else
                log(" ignored because doesn't contain a valid property value", 2);
            return;
        }
        if (!is_ValidValue(value))
            log(" ignored because doesn't contain a valid value", 2);
        else if (is_TooShort(text, true, 1))
            log(" ignored because too short", 2);
        else
            store(propertyName, text);
        return;
    }

    // The elements of an indexed property, up to the first one that cannot be
    // read (past the last) or 30 invalid ones in a row after the last taken.
    int last = 0;
    for (int index = 0; index - last <= 30; ++index) {
        PropertyValue value;
        if (!skip_Errors([&] { value = property.IndexedValue(index); })) break;
        if (!is_ValidValue(value)) {
            log(" ignored because doesn't contain a valid value", 2);
        } else if (is_TooShort(value.as_Text(), true, 1)) {
            log(" ignored because too short", 2);
        } else {
            // Each element is its own entry: asked for and stored with its index.
            store(element_Name(propertyName, index), value.as_Text());
            last = index;
        }
    }
}

std::optional<std::string> PropertyExtraction::stored_Text(const std::string& parameter,
                                                           const std::string& language) const {
    if (!state_.db.exists_Translation(parameter, language)) return std::nullopt;
    const auto at = static_cast<std::size_t>(state_.db.get_TranslationID(parameter, language));
    return state_.db.record().Translations[at].value;
}

void PropertyExtraction::flag_Translations(const std::string& parameter, const std::string& language) {
    const QJ_Language::indexes entry = state_.db.get_Index(parameter);
    if (entry.iniID != 0) state_.report.review_flags_set += flag_ForReview(state_.db, entry.iniID, language);
}

void PropertyExtraction::left_Out(const std::string& where, const std::string& why) {
    state_.logs.left_Out(where, why, {}, state_.report.warnings);
}

}  // namespace QJ_Language_AddIn
