#include "engine/properties/ControlRooms.h"

#include <unordered_set>
#include <vector>

#include "engine/ControlTexts.h"
#include "engine/SkipErrors.h"
#include "engine/state/RunState.h"
#include "environment/Model.h"
#include "qj/Ascii.h"
#include "qj_review/FormLayout.h"

namespace QJ_Language_AddIn {

namespace {

// The number a property holds; `fallback` when it is absent or not a number.
double number_Of(Properties& properties, const char* name, double fallback) {
    double value = fallback;
    skip_Errors([&] {
        if (Property* p = properties.Find(name)) value = p->Value().as_Number();
    });
    return value;
}

bool flag_Of(Properties& properties, const char* name) {
    return number_Of(properties, name, 0) != 0;
}

// A Font block: Name, Size, and Bold/Italic as the IDE's font object has
// them, or Weight (700 is bold) and Italic as a form file writes them.
// Members the block lacks keep the font it starts from.
qj::review::FontSpec font_Of(Properties& properties, qj::review::FontSpec font) {
    skip_Errors([&] {
        Property* block = properties.Find("Font");
        Properties* members = block ? block->Members() : nullptr;
        if (!members) return;
        skip_Errors([&] {
            if (Property* name = members->Find("Name")) font.name = name->Value().as_Text();
        });
        font.size = number_Of(*members, "Size", font.size);
        if (members->Find("Bold"))
            font.bold = flag_Of(*members, "Bold");
        else
            font.bold = number_Of(*members, "Weight", font.bold ? 700 : 400) >= 600;
        font.italic = flag_Of(*members, "Italic");
    });
    return font;
}

}  // namespace

FormRoom form_RoomOf(VBComponent& component) {
    FormRoom form;
    skip_Errors([&] {
        Properties& p = component.Properties();
        form.font = font_Of(p, form.font);
        form.scale_mode = static_cast<int>(number_Of(p, "ScaleMode", 1));
        form.scale_width = number_Of(p, "ScaleWidth", 0);
        form.scale_height = number_Of(p, "ScaleHeight", 0);
        form.client_width = number_Of(p, "ClientWidth", 0);
        form.client_height = number_Of(p, "ClientHeight", 0);
    });
    if (form.scale_mode < 0 || form.scale_mode > 7) form.scale_mode = 1;
    return form;
}

namespace {

// The form's font and scale, which its controls start from.
void on_Form(qj::review::ControlRoom& room, const FormRoom& form) {
    room.font = form.font;
    room.scale_mode = form.scale_mode;
    room.scale_width = form.scale_width;
    room.scale_height = form.scale_height;
    room.client_width = form.client_width;
    room.client_height = form.client_height;
}

// Where the control sits: its Left and Top and the container's name. A
// control's Left, Top, Width and Height are in its container's scale: the
// form's on the form; inside a picture box (or any container with a scale)
// the container's, a user scale spread over its size; inside a frame
// twips, whatever the form's scale. The room takes that scale.
void place_Control(VBControl& control, qj::review::ControlRoom& room) {
    skip_Errors([&] {
        Properties& p = control.Properties();
        room.left = number_Of(p, "Left", 0);
        room.top = number_Of(p, "Top", 0);
    });
    VBControl* container = nullptr;
    skip_Errors([&] { container = control.Container(); });
    if (!container) return;
    room.container = get_ControlName(*container);
    const double form_x = qj::review::twips_PerUnitX(room), form_y = qj::review::twips_PerUnitY(room);
    room.scale_mode = 1;
    room.scale_width = room.scale_height = room.client_width = room.client_height = 0;
    skip_Errors([&] {
        Properties& p = container->Properties();
        if (!p.Find("ScaleMode")) return;
        room.scale_mode = static_cast<int>(number_Of(p, "ScaleMode", 1));
        room.scale_width = number_Of(p, "ScaleWidth", 0);
        room.scale_height = number_Of(p, "ScaleHeight", 0);
        room.client_width = number_Of(p, "Width", 0) * form_x;
        room.client_height = number_Of(p, "Height", 0) * form_y;
    });
    if (room.scale_mode < 0 || room.scale_mode > 7) room.scale_mode = 1;
}

}  // namespace

qj::review::ControlRoom form_RowOf(ComponentType type, const FormRoom& form) {
    qj::review::ControlRoom room;
    switch (type) {
        case ComponentType::VBMDIForm:
            room.type = "VB.MDIForm";
            break;
        case ComponentType::UserControl:
            room.type = "VB.UserControl";
            break;
        case ComponentType::DocObject:
            room.type = "VB.UserDocument";
            break;
        default:
            room.type = "VB.Form";
            break;
    }
    on_Form(room, form);
    if (!qj::review::is_Sound(room)) {
        room.scale_mode = 1;
        room.scale_width = room.scale_height = room.client_width = room.client_height = 0;
        room.font.size = 8.25;
    }
    return room;
}

qj::review::ControlRoom control_RoomOf(VBControl& control, const FormRoom& form) {
    qj::review::ControlRoom room;
    skip_Errors([&] { room.type = control.ClassName(); });
    on_Form(room, form);
    skip_Errors([&] {
        Properties& p = control.Properties();
        room.width = number_Of(p, "Width", 0);
        room.height = number_Of(p, "Height", 0);
        room.font = font_Of(p, form.font);
        room.auto_size = flag_Of(p, "AutoSize");
        room.word_wrap = flag_Of(p, "WordWrap");
        room.multi_line = flag_Of(p, "MultiLine");
    });
    place_Control(control, room);
    // A damaged form's sizes are no room: the text is recorded unchecked
    // (no width) rather than leaving the side file unreadable.
    if (!qj::review::is_Sound(room)) {
        room.left = room.top = 0;
        room.width = room.height = 0;
        room.scale_mode = 1;
        room.scale_width = room.scale_height = room.client_width = room.client_height = 0;
        if (!(room.font.size > 0 && room.font.size <= qj::review::kMaxFontSize)) room.font.size = 8.25;
    }
    return room;
}

void save_ControlRooms(RunState& state) {
    const std::string file = state.db.record().LanguageFileName;
    qj::review::RoomTable rooms = std::move(state.rooms);
    state.rooms = {};
    if (file.empty()) return;
    qj::Result<qj::review::RoomTable> kept = qj::review::read_FitFile(file);
    if (!kept) {
        state.report.warnings.push_back(kept.error().describe() + " (written anew from this run's forms)");
        kept = qj::review::RoomTable{};
    }
    if (rooms.empty() && kept.value().empty()) return;
    kept.value().merge(std::move(rooms));
    // Texts the language file holds; a container's place while its form has such a text.
    qj::review::RoomTable table;
    std::unordered_set<std::string> forms;
    for (const auto& [key, entry] : kept.value().entries())
        if (state.db.get_Index(entry.parameter).iniID != 0) {
            table.set(entry.parameter, entry.room);
            std::string form(qj::review::split_Parameter(entry.parameter).form);
            for (char& c : form) c = qj::ascii_Lower(c);
            forms.insert(std::move(form));
        }
    for (const auto& [key, entry] : kept.value().entries()) {
        // The key is the lower-cased parameter: its form as the set holds them.
        const qj::review::ParameterParts parts = qj::review::split_Parameter(entry.parameter);
        if (parts.property == qj::review::kPlaceProperty && forms.count(std::string(qj::review::split_Parameter(key).form)))
            table.set(entry.parameter, entry.room);
    }
    if (qj::Status saved = qj::review::write_FitFile(file, table); !saved)
        state.report.warnings.push_back("The rooms of the control texts could not be saved: " +
                                        saved.error().describe());
}

}  // namespace QJ_Language_AddIn
