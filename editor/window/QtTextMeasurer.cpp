#include "QtTextMeasurer.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <cmath>

#include "QJ_Language/Codepage.h"
#include "qj_dialogs/QtText.h"

namespace Babelbox {

using qj_dialogs::from_QString;
using qj_dialogs::to_QString;

namespace {

bool installed(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

constexpr char32_t kLow = 0x3000;

// Scripts whose letters are shaped together (Hebrew, Arabic, the Indic and
// South-East Asian scripts, ...) are measured whole; every other character
// keeps its own advance.
bool is_Shaped(char32_t c) {
    return (c >= 0x0590 && c < 0x1E00) || (c >= 0xA800 && c < 0xAC00) || (c >= 0xFB1D && c < 0xFE00) ||
           (c >= 0xFE70 && c < 0xFF00) || c >= 0x10000;
}

}  // namespace

QtTextMeasurer::Face& QtTextMeasurer::face_For(const qj::review::FontSpec& font) {
    if (last_face_ && font == last_font_) return *last_face_;
    last_font_ = font;
    const std::string key = font.name + '\t' + std::to_string(font.size) + (font.bold ? "\tb" : "\t") +
                            (font.italic ? "i" : "");
    if (auto it = faces_.find(key); it != faces_.end()) return *(last_face_ = &it->second);
    Face face;
    const QString asked = to_QString(font.name);
    const std::string_view standin = qj::review::metric_Family(font.name);
    QString family;
    if (installed(asked)) {
        family = asked;
    } else if (standin == "MS Sans Serif") {
        face.name = carried_.metrics_Name(font);
    } else if (installed(to_QString(std::string(standin)))) {
        family = to_QString(std::string(standin));
    } else {
        family = asked;  // whatever the system puts in its place, named below
    }
    // The carried face is drawn with the sans-serif that keeps the common metrics.
    QFont f(family.isEmpty() ? QStringLiteral("Liberation Sans") : family);
    {
        // The em in whole pixels at 96 dots per inch, as the forms ask for it.
        f.setPixelSize(qj::review::em_Pixels(font.size));
        f.setBold(font.bold);
        f.setItalic(font.italic);
        // The system's text drawing of the forms neither kerns nor places
        // glyphs between pixels.
        f.setKerning(false);
        f.setHintingPreference(QFont::PreferFullHinting);
        face.font = f;
    }
    if (!family.isEmpty()) {
        const QString used = QFontInfo(f).family();
        face.metrics.emplace(f);
        face.name = from_QString(used);
        if (used.compare(asked, Qt::CaseInsensitive) != 0) {
            face.name += " for " + font.name;
            if (used.compare(to_QString(std::string(standin)), Qt::CaseInsensitive) != 0)
                face.name += " (other metrics)";
        }
    }
    return *(last_face_ = &faces_.emplace(key, std::move(face)).first->second);
}

int QtTextMeasurer::advance_Of(Face& face, char32_t c) {
    int* slot = nullptr;
    if (c < kLow) {
        if (face.low.empty()) face.low.assign(kLow, -1);
        slot = &face.low[c];
    } else {
        slot = &face.high.try_emplace(c, -1).first->second;
    }
    if (*slot < 0) {
        const char32_t one[] = {c};
        *slot = face.metrics->horizontalAdvance(QString::fromUcs4(one, 1));
    }
    return *slot;
}

qj::review::TextExtent QtTextMeasurer::measure(const qj::review::FontSpec& font, std::string_view line) {
    Face& face = face_For(font);
    if (!face.metrics) return carried_.measure(font, line);
    long long pixels = 0;
    for (std::size_t i = 0; i < line.size();) {
        const char32_t c = QJ_Language::next_Character(line, i);
        if (is_Shaped(c)) {
            pixels = face.metrics->horizontalAdvance(to_QString(line));
            break;
        }
        pixels += advance_Of(face, c);
    }
    return {static_cast<double>(pixels) * qj::review::kTwipsPerPixel,
            face.metrics->height() * qj::review::kTwipsPerPixel};
}

std::string QtTextMeasurer::metrics_Name(const qj::review::FontSpec& font) {
    return face_For(font).name;
}

QFont QtTextMeasurer::font_For(const qj::review::FontSpec& font) {
    return face_For(font).font;
}

}  // namespace Babelbox
