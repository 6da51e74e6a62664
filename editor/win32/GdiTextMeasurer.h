#pragma once
// The fit check's measurer on Windows: the system's own text extent of the
// control's font (at 96 dots per inch, as the forms were laid out, whatever
// the monitor's resolution). A face the system does not have is not
// guessed from whatever the font mapper picks instead: the carried widths
// stand in for it (the forms' bitmap MS Sans Serif, Arial where only its
// look-alikes are), as they do without a window system.
#include <windows.h>

#include <map>
#include <string>
#include <tuple>

#include "qj_review/TableMeasurer.h"

namespace Babelbox::win {

class GdiTextMeasurer final : public qj::review::TextMeasurer {
public:
    GdiTextMeasurer();
    ~GdiTextMeasurer() override;
    GdiTextMeasurer(const GdiTextMeasurer&) = delete;
    GdiTextMeasurer& operator=(const GdiTextMeasurer&) = delete;

    [[nodiscard]] qj::review::TextExtent measure(const qj::review::FontSpec& font, std::string_view line) override;
    [[nodiscard]] std::string metrics_Name(const qj::review::FontSpec& font) override;

private:
    struct Face {
        HFONT font = nullptr;  // null: the system lacks the face
        int line_height = 0;   // pixels
    };
    Face& face_For(const qj::review::FontSpec& wanted);

    HDC dc_;
    std::map<std::tuple<std::string, double, bool, bool>, Face> faces_;
    qj::review::TableMeasurer carried_;
};

}  // namespace Babelbox::win
