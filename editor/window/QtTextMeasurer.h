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

#include "qj_review/TableMeasurer.h"

namespace Babelbox {

class QtTextMeasurer final : public qj::review::TextMeasurer {
public:
    [[nodiscard]] qj::review::TextExtent measure(const qj::review::FontSpec& font, std::string_view line) override;
    [[nodiscard]] std::string metrics_Name(const qj::review::FontSpec& font) override;

private:
    struct Face {
        std::optional<QFontMetrics> metrics;  // none: the carried widths
        std::string name;                     // what measured it
    };
    const Face& face_For(const qj::review::FontSpec& font);

    std::map<std::string, Face> faces_;  // by name, size, bold, italic
    qj::review::TableMeasurer carried_;
};

}  // namespace Babelbox
