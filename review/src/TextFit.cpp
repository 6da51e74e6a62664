#include "qj_review/TextFit.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "qj/Ascii.h"

namespace qj::review {

namespace {

// How each standard control lays out a text property: the pixels its
// frame, box or button take from the room (both sides together, at 96 dots
// per inch), whether the text wraps at spaces within the width, and
// whether "&" marks an access key (drawn as an underline, "&&" as "&").
// Controls and properties not listed have no room known, so they are not
// checked: a tooltip or a menu grows to its text, a third-party control
// draws as it likes.
struct LayoutRule {
    std::string_view type;
    std::string_view property;
    double margin_x;  // pixels
    double margin_y;  // pixels
    bool wraps;       // always (labels, buttons) ...
    bool wraps_when_multi_line;  // ... or only with MultiLine (text boxes)
    bool mnemonic;
    bool can_grow;  // AutoSize makes it fit
};

constexpr LayoutRule kRules[] = {
    // A label draws its caption edge to edge and wraps it at spaces.
    {"VB.Label", "Caption", 0, 0, true, false, true, true},
    // A button's 3-D edge and focus rectangle take 4 pixels each side; its
    // caption wraps as a label's does.
    {"VB.CommandButton", "Caption", 8, 6, true, false, true, false},
    // The check box or round button (13 pixels) and the gap after it.
    {"VB.CheckBox", "Caption", 19, 0, true, false, true, false},
    {"VB.OptionButton", "Caption", 19, 0, true, false, true, false},
    // A frame's caption sits in its top edge, 8 pixels in from each side,
    // with a 2-pixel gap either side of the text, on one line.
    {"VB.Frame", "Caption", 20, 0, false, false, true, false},
    // A text box's sunken border and inner margin; a single-line box
    // scrolls what does not fit out of sight.
    {"VB.TextBox", "Text", 6, 4, false, true, false, false},
    // A combo box's border and its drop-down button.
    {"VB.ComboBox", "Text", 23, 0, false, false, false, false},
    {"VB.ComboBox", "List", 23, 0, false, false, false, false},
    // A list box's border and item margin.
    {"VB.ListBox", "List", 6, 0, false, false, false, false},
};

const LayoutRule* rule_For(std::string_view type, std::string_view property) {
    for (const LayoutRule& r : kRules)
        if (equals_NoCase(r.type, type) && equals_NoCase(r.property, property)) return &r;
    return nullptr;
}

std::string without_Mnemonics(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;  // "&x" shows x, "&&" shows &
        out += text[i];
    }
    return out;
}

// The text's lines as it breaks them itself (CR LF, LF or CR).
std::vector<std::string_view> paragraphs_Of(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        out.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    out.push_back(text.substr(start));
    return out;
}

struct Wrapped {
    int lines = 0;
    double widest_word = 0;  // the widest word, which no wrapping can narrow
};

// Greedy wrapping at spaces, as the system's word-break drawing does: each
// word goes on the line when it fits beside what is there, else starts the
// next. Each word is measured once, so the cost is linear in the text.
Wrapped wrap(std::span<const std::string_view> paragraphs, double width, const FontSpec& font,
             TextMeasurer& measurer) {
    Wrapped out;
    const double space = measurer.measure(font, " ").width;
    for (std::string_view paragraph : paragraphs) {
        ++out.lines;
        double line = -1;  // no word on the line yet
        std::size_t start = 0;
        while (start <= paragraph.size()) {
            std::size_t end = paragraph.find(' ', start);
            if (end == std::string_view::npos) end = paragraph.size();
            const double word = measurer.measure(font, paragraph.substr(start, end - start)).width;
            out.widest_word = std::max(out.widest_word, word);
            if (line < 0) {
                line = word;
            } else if (line + space + word <= width) {
                line += space + word;
            } else {
                ++out.lines;
                line = word;
            }
            start = end + 1;
        }
    }
    return out;
}

double widest_Line(std::span<const std::string_view> paragraphs, const FontSpec& font, TextMeasurer& measurer) {
    double widest = 0;
    for (std::string_view p : paragraphs) widest = std::max(widest, measurer.measure(font, p).width);
    return widest;
}

}  // namespace

int em_Pixels(double points) {
    const double clamped = std::isfinite(points) ? std::clamp(points, 0.0, kMaxFontSize) : 8.25;
    return std::max(1, static_cast<int>(std::lround(clamped * 96.0 / 72.0)));
}

bool is_Sound(const ControlRoom& room) {
    const auto length = [](double v, double low) { return std::isfinite(v) && v >= low && v <= kMaxLength; };
    return length(room.width, 0) && length(room.height, 0) && length(room.scale_width, -kMaxLength) &&
           length(room.scale_height, -kMaxLength) && length(room.client_width, 0) &&
           length(room.client_height, 0) && std::isfinite(room.font.size) && room.font.size > 0 &&
           room.font.size <= kMaxFontSize && room.scale_mode >= 0 && room.scale_mode <= 7 &&
           length(room.left, -kMaxLength) && length(room.top, -kMaxLength);
}

double twips_PerUnitX(const ControlRoom& room) {
    switch (room.scale_mode) {
        case 0:
            return room.scale_width != 0 && room.client_width > 0 ? room.client_width / std::abs(room.scale_width)
                                                                  : 1.0;
        case 2:
            return 20.0;
        case 3:
            return kTwipsPerPixel;
        case 4:
            return 120.0;  // a character cell is 120 twips wide
        case 5:
            return 1440.0;
        case 6:
            return 1440.0 / 25.4;
        case 7:
            return 1440.0 / 2.54;
        default:
            return 1.0;
    }
}

double twips_PerUnitY(const ControlRoom& room) {
    switch (room.scale_mode) {
        case 0:
            return room.scale_height != 0 && room.client_height > 0
                       ? room.client_height / std::abs(room.scale_height)
                       : 1.0;
        case 4:
            return 240.0;  // ... and 240 twips high
        default:
            return twips_PerUnitX(room);
    }
}

std::string_view property_OfParameter(std::string_view parameter) {
    const std::size_t dot = parameter.rfind('.');
    std::string_view property = dot == std::string_view::npos ? parameter : parameter.substr(dot + 1);
    if (const std::size_t paren = property.find('('); paren != std::string_view::npos)
        property = property.substr(0, paren);
    return property;
}

std::optional<TextRoom> text_Room(const ControlRoom& room, std::string_view property) {
    const LayoutRule* rule = rule_For(room.type, property);
    if (!rule || room.width <= 0) return std::nullopt;
    TextRoom out;
    out.width = room.width * twips_PerUnitX(room) - rule->margin_x * kTwipsPerPixel;
    out.height = room.height * twips_PerUnitY(room) - rule->margin_y * kTwipsPerPixel;
    out.wraps = rule->wraps || (rule->wraps_when_multi_line && room.multi_line);
    out.mnemonic = rule->mnemonic;
    out.grows = room.auto_size && rule->can_grow;
    return out;
}

FitResult check_Fit(const ControlRoom& room, std::string_view property, std::string_view text,
                    TextMeasurer& measurer) {
    FitResult out;
    const std::optional<TextRoom> inside = text_Room(room, property);
    if (!inside) return out;
    const std::string shown = inside->mnemonic ? without_Mnemonics(text) : std::string(text);
    const std::vector<std::string_view> paragraphs = paragraphs_Of(shown);
    const double width = inside->width;
    const double height = inside->height;
    if (inside->grows) {
        // It grows sideways to its text; with WordWrap it keeps its width
        // and grows downwards, so only a word wider than it is cut.
        out.fit = Fit::Grows;
        if (room.word_wrap) {
            const Wrapped wrapped = wrap(paragraphs, width, room.font, measurer);
            if (wrapped.widest_word > width) {
                out.fit = Fit::TooWide;
                out.needs = wrapped.widest_word;
                out.has = width;
            }
        }
        return out;
    }
    const double line_height = measurer.measure(room.font, {}).height;
    // Clamped before it becomes a whole number: a room is at most a few
    // thousand lines, whatever a damaged form says.
    out.room_lines =
        line_height > 0 && height > 0 ? static_cast<int>(std::min(std::floor(height / line_height), 1e6)) : 0;

    // A control of one line's height shows one line, wrapped or not: its
    // verdict is the width the whole line needs.
    if (!inside->wraps || (out.room_lines <= 1 && paragraphs.size() == 1)) {
        out.lines = static_cast<int>(paragraphs.size());
        out.needs = widest_Line(paragraphs, room.font, measurer);
        out.has = width;
        out.fit = out.needs > width ? Fit::TooWide : Fit::Fits;
        return out;
    }
    const Wrapped wrapped = wrap(paragraphs, width, room.font, measurer);
    out.lines = wrapped.lines;
    if (wrapped.widest_word > width) {
        out.needs = wrapped.widest_word;
        out.has = width;
        out.fit = Fit::TooWide;
        return out;
    }
    out.needs = wrapped.lines * line_height;
    out.has = height;
    out.fit = out.needs > height ? Fit::TooTall : Fit::Fits;
    return out;
}

std::string twips_Text(double twips) {
    const long long whole = std::llround(twips);
    std::string digits = std::to_string(whole < 0 ? -whole : whole);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return whole < 0 ? "-" + out : out;
}

std::string describe_Fit(const FitResult& result) {
    switch (result.fit) {
        case Fit::TooWide:
            return "needs " + twips_Text(result.needs) + " twips, has " + twips_Text(result.has);
        case Fit::TooTall:
            return "needs " + std::to_string(result.lines) + " lines (" + twips_Text(result.needs) +
                   " twips high), has " + twips_Text(result.has) + " twips (" + std::to_string(result.room_lines) +
                   (result.room_lines == 1 ? " line)" : " lines)");
        default:
            return {};
    }
}

}  // namespace qj::review
