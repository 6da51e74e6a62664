/*
 * Measures text for the fit checks with GDI, in 96-DPI pixels reported as twips. Any face the
 * system does not really have goes to the carried TableMeasurer. face_For builds a Face once per
 * name, size, bold and italic in one memory DC made at construction. measure and metrics_Name both
 * go through face_For and pass to carried_ whenever the Face has no font. The destructor releases
 * the cached fonts and the DC.
 */
#include "GdiTextMeasurer.h"

#include "Wide.h"

namespace Babelbox::win {

using qj::review::FontSpec;
using qj::review::TextExtent;

// A memory DC compatible with the screen. If it cannot be made, no Face ever gets a font and
// carried_ measures everything.
GdiTextMeasurer::GdiTextMeasurer() : dc_(CreateCompatibleDC(nullptr)) {}

GdiTextMeasurer::~GdiTextMeasurer() {
    for (auto& [key, face] : faces_)
        if (face.font) DeleteObject(face.font);
    if (dc_) DeleteDC(dc_);
}

GdiTextMeasurer::Face& GdiTextMeasurer::face_For(const FontSpec& wanted) {
    auto [it, made] = faces_.try_emplace({wanted.name, wanted.size, wanted.bold, wanted.italic});
    Face& face = it->second;
    // Only a newly made entry is filled. A later request returns it as it is, even when it holds
    // no font, so the check runs once per spec.
    if (!made || !dc_) return face;
    LOGFONTW lf{};
    // The height is not scaled to any monitor: the em height is in 96-DPI pixels, the unit the
    // forms were laid out in.
    lf.lfHeight = -qj::review::em_Pixels(wanted.size);
    lf.lfWeight = wanted.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = wanted.italic ? TRUE : FALSE;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = NONANTIALIASED_QUALITY;
    const std::wstring name = wide(wanted.name);
    lstrcpynW(lf.lfFaceName, name.c_str(), LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&lf);
    if (!font) return face;
    HGDIOBJ before = SelectObject(dc_, font);
    wchar_t chosen[LF_FACESIZE] = {};
    GetTextFaceW(dc_, LF_FACESIZE, chosen);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc_, &tm);
    SelectObject(dc_, before);
    // Only the face asked for measures it: another one would be a guess.
    if (lstrcmpiW(chosen, name.c_str()) != 0) {
        DeleteObject(font);
        return face;
    }
    face.font = font;
    // The line height includes the external leading, the space the font asks for between lines.
    face.line_height = tm.tmHeight + tm.tmExternalLeading;
    return face;
}

TextExtent GdiTextMeasurer::measure(const FontSpec& font, std::string_view line) {
    const Face& face = face_For(font);
    if (!face.font) return carried_.measure(font, line);
    const std::wstring text = wide(line);
    SIZE size{};
    HGDIOBJ before = SelectObject(dc_, face.font);
    GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc_, before);
    // Both pixel sizes are multiplied by kTwipsPerPixel, the unit TextExtent carries.
    return {size.cx * qj::review::kTwipsPerPixel, face.line_height * qj::review::kTwipsPerPixel};
}

std::string GdiTextMeasurer::metrics_Name(const FontSpec& font) {
    return face_For(font).font ? font.name : carried_.metrics_Name(font);
}

}  // namespace Babelbox::win
