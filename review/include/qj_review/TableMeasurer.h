#pragma once
// A text measurer that needs no window system: advance widths carried in
// the program, taken from free fonts made to keep the metrics of the fonts
// VB6 forms name (qjlang, the benchmark and the tests measure with it).
//
// - "MS Sans Serif", the forms' default, is a bitmap font: its widths are
//   Wine's bitmap MS Sans Serif at its three sizes (8, 10 and 12 points at
//   96 dots per inch), taken as the system takes a size between them (the
//   largest not above it; past 12 points the 12-point widths scaled up),
//   with one pixel more per character for bold, as the system emboldens a
//   bitmap font.
// - Serif faces (Times New Roman, MS Serif, ...) have Liberation Serif's
//   widths, typewriter faces (Courier New, Courier, Lucida Console, ...)
//   Liberation Mono's, and every other face Liberation Sans's, which keep
//   the widths of the common sans-serif face; for faces of other widths
//   (Tahoma, Verdana) that is an estimate, which metrics_Name says.
// Characters beyond Latin, Greek, Cyrillic and the punctuation block are
// counted at the font's average width, or a whole em for wide (East Asian)
// characters.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qj_review/TextFit.h"

namespace qj::review {

// The family whose carried metrics stand for a face: "MS Sans Serif",
// "Liberation Sans", "Liberation Serif" or "Liberation Mono".
[[nodiscard]] std::string_view metric_Family(std::string_view face);

class TableMeasurer final : public TextMeasurer {
public:
    [[nodiscard]] TextExtent measure(const FontSpec& font, std::string_view line) override;
    [[nodiscard]] std::string metrics_Name(const FontSpec& font) override;

private:
    // Pixel advances of one font at one size, made once.
    struct Sized {
        std::vector<std::uint16_t> advances;  // by table slot
        std::uint16_t average = 0;
        std::uint16_t em = 0;
        std::uint16_t extra = 0;  // added to every character (a bitmap font's bold)
        int line_height = 0;
    };
    const Sized& sized(const FontSpec& font);

    std::map<std::pair<int, int>, Sized> sizes_;  // (table, pixel size)
    // The font asked for last: texts of one control come one after another.
    FontSpec last_font_;
    const Sized* last_ = nullptr;
};

}  // namespace qj::review
