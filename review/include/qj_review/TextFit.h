#pragma once
// Does a translation fit its control? The room a control gives its text
// (recorded by the add-in's run from the form: FitFile.h), a text measured
// with the control's font through an abstract measurer, and the verdict with
// its figures ("needs 1,820 twips, has 1,215"). Texts are UTF-8; every
// length is in twips (1440 to the inch), with the forms' screen taken at 96
// dots per inch, so one pixel is 15 twips.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qj::review {

inline constexpr double kTwipsPerPixel = 15.0;  // 1440 twips / 96 dots per inch
// The largest font size a form may give (points), and the largest length
// (in any scale's units) a room is taken with; beyond them a value is damage.
inline constexpr double kMaxFontSize = 2160;
inline constexpr double kMaxLength = 1e9;

// A font as a form names it.
struct FontSpec {
    std::string name = "MS Sans Serif";  // the forms' default font
    double size = 8.25;                  // points
    bool bold = false;
    bool italic = false;

    bool operator==(const FontSpec&) const = default;
};

// The em of a font size in whole pixels, as the system asks for a font of
// that size at 96 dots per inch (8.25 points: 11 pixels).
[[nodiscard]] int em_Pixels(double points);

// One line of text as drawn: its advance width and the height of a line.
struct TextExtent {
    double width = 0;   // twips
    double height = 0;  // twips
};

// Measures single lines of text (no line breaks) in a font. Implemented
// with the window system's own text measurement (Qt's font metrics, the
// system's text-extent call on Windows) or with carried width tables
// (TableMeasurer.h). A measurer may keep a cache per font: it is not shared
// between threads.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    [[nodiscard]] virtual TextExtent measure(const FontSpec& font, std::string_view line) = 0;
    // The font whose metrics stand for `font`: the name itself when it is
    // at hand, else the one taken instead ("Liberation Sans for Arial").
    [[nodiscard]] virtual std::string metrics_Name(const FontSpec& font) = 0;
};

// The room a control gives its text, as the form describes the control.
struct ControlRoom {
    std::string type;   // the control's class: "VB.Label", "VB.CommandButton"
    double width = 0;   // in the form's scale units (below)
    double height = 0;
    FontSpec font;
    bool auto_size = false;   // the control grows to its text
    bool word_wrap = false;   // a label grows downwards instead of sideways
    bool multi_line = false;  // a text box of several lines
    // The coordinate system the control's size and place are in: its
    // container's, which on the form is the form's: ScaleMode (0 user, 1 twips, 2 points,
    // 3 pixels, 4 characters, 5 inches, 6 millimetres, 7 centimetres); for
    // a user scale also ScaleWidth/ScaleHeight and the inner size in twips
    // (ClientWidth/ClientHeight), which give the size of its unit.
    int scale_mode = 1;
    double scale_width = 0, scale_height = 0;
    double client_width = 0, client_height = 0;
    // Where the control sits, for drawing its form: Left and Top from the
    // inner corner of its container, in the scale above, and the
    // container's name as the parameters name controls ("fraShip",
    // "picTab(2)"; empty for the form). May be negative: a form parks
    // controls out of sight.
    double left = 0, top = 0;
    std::string container;

    bool operator==(const ControlRoom&) const = default;
};

// Whether every value of a room is one a form can hold: sizes from 0 to
// kMaxLength (a user scale and a position may be negative), a font size above 0 up to
// kMaxFontSize, a known scale mode. The side file holds only such rooms.
[[nodiscard]] bool is_Sound(const ControlRoom& room);

// Twips of one unit of the room's scale, across and down.
[[nodiscard]] double twips_PerUnitX(const ControlRoom& room);
[[nodiscard]] double twips_PerUnitY(const ControlRoom& room);

enum class Fit : std::uint8_t {
    Fits,
    TooWide,     // a line (or a word that cannot be wrapped) is wider than the room
    TooTall,     // wrapped, its lines need more height than the control has
    Grows,       // the control sizes itself to its text: no room to miss
    NotChecked,  // a property or control whose room is not known
};

struct FitResult {
    Fit fit = Fit::NotChecked;
    double needs = 0;  // twips: width for TooWide, height for TooTall (and what it uses when it fits)
    double has = 0;    // twips: the room in that direction
    int lines = 0;     // lines the text takes (wrapping controls)
    int room_lines = 0;

    [[nodiscard]] bool flagged() const { return fit == Fit::TooWide || fit == Fit::TooTall; }
};

// Where a control draws a text property: the room inside its frame, box or
// button, in twips, whether the text wraps at spaces there and whether "&"
// marks an access key. Nothing for a property or control whose room is not
// known (a tooltip, a menu, a third-party control).
struct TextRoom {
    double width = 0;   // twips
    double height = 0;  // twips
    bool wraps = false;
    bool mnemonic = false;
    bool grows = false;  // AutoSize: it sizes itself to its text
};
[[nodiscard]] std::optional<TextRoom> text_Room(const ControlRoom& room, std::string_view property);

// The property a language-file parameter names, without the element
// index: "Project1.frmMain.lblName.Caption" -> "Caption",
// "...lstItems.List(3)" -> "List".
[[nodiscard]] std::string_view property_OfParameter(std::string_view parameter);

// Whether `text`, shown as `property` of the control, fits its room.
[[nodiscard]] FitResult check_Fit(const ControlRoom& room, std::string_view property, std::string_view text,
                                  TextMeasurer& measurer);

// The figures of a result in words: "needs 1,820 twips, has 1,215",
// "needs 3 lines (585 twips), has 390 twips"; empty unless flagged.
[[nodiscard]] std::string describe_Fit(const FitResult& result);
// A length in whole twips with thousands separators: "1,820".
[[nodiscard]] std::string twips_Text(double twips);

}  // namespace qj::review
