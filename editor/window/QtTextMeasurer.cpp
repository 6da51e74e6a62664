#include "QtTextMeasurer.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <cmath>

#include "qj_dialogs/QtText.h"

namespace Babelbox {

using qj_dialogs::from_QString;
using qj_dialogs::to_QString;

namespace {

bool installed(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

}  // namespace

const QtTextMeasurer::Face& QtTextMeasurer::face_For(const qj::review::FontSpec& font) {
    const std::string key = font.name + '\t' + std::to_string(font.size) + (font.bold ? "\tb" : "\t") +
                            (font.italic ? "i" : "");
    if (auto it = faces_.find(key); it != faces_.end()) return it->second;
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
    if (!family.isEmpty()) {
        QFont f(family);
        // The em in whole pixels at 96 dots per inch, as the forms ask for it.
        f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size * 96.0 / 72.0))));
        f.setBold(font.bold);
        f.setItalic(font.italic);
        // The system's text drawing of the forms neither kerns nor places
        // glyphs between pixels.
        f.setKerning(false);
        f.setHintingPreference(QFont::PreferFullHinting);
        const QString used = QFontInfo(f).family();
        face.metrics.emplace(f);
        face.name = from_QString(used);
        if (used.compare(asked, Qt::CaseInsensitive) != 0) {
            face.name += " for " + font.name;
            if (used.compare(to_QString(std::string(standin)), Qt::CaseInsensitive) != 0)
                face.name += " (other metrics)";
        }
    }
    return faces_.emplace(key, std::move(face)).first->second;
}

qj::review::TextExtent QtTextMeasurer::measure(const qj::review::FontSpec& font, std::string_view line) {
    const Face& face = face_For(font);
    if (!face.metrics) return carried_.measure(font, line);
    return {face.metrics->horizontalAdvance(to_QString(std::string(line))) * qj::review::kTwipsPerPixel,
            face.metrics->height() * qj::review::kTwipsPerPixel};
}

std::string QtTextMeasurer::metrics_Name(const qj::review::FontSpec& font) {
    return face_For(font).name;
}

}  // namespace Babelbox
