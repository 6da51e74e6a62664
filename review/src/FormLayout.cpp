#include "qj_review/FormLayout.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "qj/Ascii.h"

namespace qj::review {

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ascii_Lower(c);
    return out;
}

bool same_Text(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return ascii_Lower(x) == ascii_Lower(y); });
}

// Which of a control's rows stands for it: the text it shows, else its
// place; tooltips and tags last.
int rank_Of(std::string_view property) {
    if (same_Text(property, "Caption")) return 0;
    if (same_Text(property, "Text")) return 1;
    if (same_Text(property, "List(0)")) return 2;
    if (property == kPlaceProperty) return 3;
    return 4;
}

// Pixels from a container's outer corner to where its controls' Left and
// Top count from: a picture box's sunken border; a frame counts from its
// outer corner.
double inner_Offset(const ControlRoom& container) {
    return container.type == "VB.PictureBox" ? 2.0 : 0.0;
}

}  // namespace

ParameterParts split_Parameter(std::string_view parameter) {
    ParameterParts parts;
    const std::size_t first = parameter.find('.');
    const std::size_t second = first == std::string_view::npos ? first : parameter.find('.', first + 1);
    if (second == std::string_view::npos) {
        parts.property = parameter;
        return parts;
    }
    parts.form = parameter.substr(0, second);
    const std::string_view rest = parameter.substr(second + 1);
    const std::size_t dot = rest.find('.');
    if (dot == std::string_view::npos) {
        parts.property = rest;
    } else {
        parts.control = rest.substr(0, dot);
        parts.property = rest.substr(dot + 1);
    }
    return parts;
}

FormDrawing lay_OutForm(const RoomTable& rooms, std::string_view parameter) {
    FormDrawing out;
    const ParameterParts wanted = split_Parameter(parameter);
    if (wanted.form.empty()) return out;
    out.form = std::string(wanted.form);

    struct Chosen {
        const RoomTable::Entry* entry = nullptr;
        int rank = 99;
    };
    std::unordered_map<std::string, Chosen> by_control;  // lower-cased control name
    double client_width = 0, client_height = 0;
    for (const auto& [key, entry] : rooms.entries()) {
        const ParameterParts parts = split_Parameter(entry.parameter);
        if (!same_Text(parts.form, wanted.form)) continue;
        // The form's inner size, told by every row in the form's scale.
        if (entry.room.container.empty()) {
            client_width = std::max(client_width, entry.room.client_width);
            client_height = std::max(client_height, entry.room.client_height);
        }
        if (parts.control.empty()) {
            if (same_Text(parts.property, "Caption")) out.caption_parameter = entry.parameter;
            continue;
        }
        Chosen& chosen = by_control[lower(parts.control)];
        const int rank = rank_Of(parts.property);
        if (rank < chosen.rank || (rank == chosen.rank && entry.parameter < chosen.entry->parameter))
            chosen = {&entry, rank};
    }

    // Each control's corner on the form: its container's corner and inner
    // offset added, up the chain. Walked without recursion (a chain may be
    // as long as the form has controls); a cycle ends on the form.
    struct Place {
        double x = 0, y = 0;
        int depth = 0;
        int state = 0;  // 0 not yet, 1 on the walk, 2 known
    };
    std::unordered_map<std::string, Place> places;
    places.reserve(by_control.size());
    for (const auto& [name, chosen] : by_control) places[name];
    std::vector<std::string> walk;
    for (const auto& [start, ignored] : by_control) {
        walk.clear();
        std::string name = start;
        const Place* base = nullptr;  // the known place the chain ends at; nullptr: the form
        const ControlRoom* base_room = nullptr;
        for (;;) {
            Place& p = places[name];
            if (p.state == 2) {
                base = &p;
                base_room = &by_control[name].entry->room;
                break;
            }
            if (p.state == 1) break;  // containers holding each other: the form
            p.state = 1;
            walk.push_back(name);
            const std::string container = lower(by_control[name].entry->room.container);
            if (container.empty() || container == name || !by_control.count(container)) break;
            name = container;
        }
        double x = base ? base->x + inner_Offset(*base_room) : 0;
        double y = base ? base->y + inner_Offset(*base_room) : 0;
        int depth = base ? base->depth + 1 : 0;
        for (auto it = walk.rbegin(); it != walk.rend(); ++it) {
            const ControlRoom& room = by_control[*it].entry->room;
            Place& p = places[*it];
            p.x = x + room.left * twips_PerUnitX(room) / kTwipsPerPixel;
            p.y = y + room.top * twips_PerUnitY(room) / kTwipsPerPixel;
            p.depth = depth;
            p.state = 2;
            x = p.x + inner_Offset(room);
            y = p.y + inner_Offset(room);
            ++depth;
        }
    }

    out.controls.reserve(by_control.size());
    double right = 0, bottom = 0;
    for (const auto& [name, chosen] : by_control) {
        const RoomTable::Entry& entry = *chosen.entry;
        // Menus live in the menu bar, not on the form; a control of no
        // size (a timer) shows nothing.
        if (same_Text(entry.room.type, "VB.Menu") || (entry.room.width <= 0 && entry.room.height <= 0)) continue;
        const Place& p = places[name];
        PlacedControl c;
        c.parameter = entry.parameter;
        c.name = std::string(split_Parameter(entry.parameter).control);
        c.room = &entry.room;
        c.x = p.x;
        c.y = p.y;
        c.width = entry.room.width * twips_PerUnitX(entry.room) / kTwipsPerPixel;
        c.height = entry.room.height * twips_PerUnitY(entry.room) / kTwipsPerPixel;
        c.depth = p.depth;
        right = std::max(right, c.x + c.width);
        bottom = std::max(bottom, c.y + c.height);
        out.controls.push_back(std::move(c));
    }
    std::sort(out.controls.begin(), out.controls.end(), [](const PlacedControl& a, const PlacedControl& b) {
        return a.depth != b.depth ? a.depth < b.depth : lower(a.parameter) < lower(b.parameter);
    });
    // The recorded inner size; a form without it as large as what it holds.
    out.width = client_width > 0 ? client_width / kTwipsPerPixel : right + 8;
    out.height = client_height > 0 ? client_height / kTwipsPerPixel : bottom + 8;
    return out;
}

}  // namespace qj::review
