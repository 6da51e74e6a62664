#pragma once
// The fit check's measurer on Linux: Qt's font metrics of the control's
// font, or of the installed font that keeps its metrics (Liberation Sans for
// Arial, ...) when the face itself is not installed. The forms' default MS
// Sans Serif is a bitmap face no Linux desktop has: its carried bitmap
// widths stand in for it unless a font of that name is installed.
// Sizes are taken at 96 dots per inch, as the forms were laid out, whatever
// the screen's own resolution.
#include <QFont>
#include <QFontMetrics>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "qj_review/TableMeasurer.h"

namespace Babelbox {

class QtTextMeasurer final : public qj::review::TextMeasurer {
public:
    [[nodiscard]] qj::review::TextExtent measure(const qj::review::FontSpec& font, std::string_view line) override;
    [[nodiscard]] std::string metrics_Name(const qj::review::FontSpec& font) override;
    // The font to draw a text of `font` with: the one measured with, or for
    // the carried bitmap face the installed sans-serif that stands closest.
    [[nodiscard]] QFont font_For(const qj::review::FontSpec& font);

private:
    struct Face {
        QFont font;                           // to draw with
        std::optional<QFontMetrics> metrics;  // none: the carried widths
        std::string name;                     // what measured it
        // Advances in pixels by character, asked of Qt once each: a text of
        // simple script is the sum of its characters' advances (the forms'
        // text drawing neither kerns nor joins them), so a check of 100,000
        // texts does not shape each one. -1: not asked yet.
        std::vector<int> low;                           // below U+3000
        std::unordered_map<char32_t, int> high;         // the rest
    };
    [[nodiscard]] static int advance_Of(Face& face, char32_t c);
    Face& face_For(const qj::review::FontSpec& font);

    std::map<std::string, Face> faces_;  // by name, size, bold, italic
    // The face asked for last: texts of one control come one after another.
    qj::review::FontSpec last_font_;
    Face* last_face_ = nullptr;
    qj::review::TableMeasurer carried_;
};

}  // namespace Babelbox
