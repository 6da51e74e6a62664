/*
 * Estimates how wide and tall a line of text draws from carried width tables rather than installed
 * fonts, returning twips. A face name is mapped to a metric family: MS Sans Serif uses its bitmap
 * strikes, and every other face uses one of three Liberation families' scalable tables. sized
 * builds an array of whole-pixel advances once per table and pixel size and caches it, and also
 * remembers the last font so runs of the same font skip the lookup. measure sums those advances
 * per character, falling back to an em for wide East Asian characters or to the average width for
 * other characters the table lacks.
 */
#include "qj_review/TableMeasurer.h"

#include <cmath>

#include "FontTables.h"
#include "QJ_Language/Codepage.h"
#include "qj/Ascii.h"

namespace qj::review {

namespace {

// Faces by the family whose metrics stand for them; any other is sans-serif.
constexpr std::string_view kSerif[] = {"Times New Roman", "Times", "MS Serif", "Serif", "Georgia",
                                       "Garamond", "Book Antiqua", "Century Schoolbook", "Roman"};
constexpr std::string_view kMono[] = {"Courier New", "Courier", "Lucida Console", "Consolas", "Fixedsys",
                                      "Terminal", "MS Gothic", "Andale Mono", "Monospace"};
constexpr std::string_view kBitmapSans = "MS Sans Serif";

// The comparison ignores case but otherwise needs an exact name, so "Times New Roman Bold" is not
// listed and falls to the sans family.
bool listed(std::span<const std::string_view> names, std::string_view face) {
    for (std::string_view n : names)
        if (equals_NoCase(n, face)) return true;
    return false;
}

// East Asian wide characters take a whole em.
bool is_Wide(char32_t c) {
    // Used only for characters with no advance in the table; for example, a Hangul syllable at
    // U+AC00 then takes a full em.
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// -1 for the bitmap sans-serif, else the index of the scalable table.
int table_Of(const FontSpec& font) {
    const std::string_view family = metric_Family(font.name);
    // The bitmap family is returned by metric_Family as the constant itself, so equality picks it
    // out.
    if (family == kBitmapSans) return -1;
    const auto fonts = scalable_Fonts();
    for (std::size_t i = 0; i < fonts.size(); ++i)
        if (family == fonts[i].family && fonts[i].bold == font.bold && fonts[i].italic == font.italic)
            return static_cast<int>(i);
    // When no table matches the family, bold and italic together, the first scalable table is
    // used.
    return 0;
}

}  // namespace

// Every result is a literal or kBitmapSans, so the view never points into `face`.
std::string_view metric_Family(std::string_view face) {
    if (equals_NoCase(face, kBitmapSans)) return kBitmapSans;
    if (listed(kSerif, face)) return "Liberation Serif";
    if (listed(kMono, face)) return "Liberation Mono";
    return "Liberation Sans";
}

const TableMeasurer::Sized& TableMeasurer::sized(const FontSpec& font) {
    // A cache hit returns here without recomputing the em size or the table.
    if (last_ && font == last_font_) return *last_;
    last_font_ = font;
    const int table = table_Of(font);
    const int pixels = em_Pixels(font.size);
    // The bitmap face's bold is the regular strike drawn one pixel wider.
    const std::pair key{table, table < 0 && font.bold ? -pixels : pixels};
    // The bitmap bold key is negated, so bold and regular at one size are cached apart even though
    // they share a strike.
    if (auto it = sizes_.find(key); it != sizes_.end()) return *(last_ = &it->second);
    Sized s;
    s.em = static_cast<std::uint16_t>(pixels);
    if (table < 0) {
        const auto strikes = sansSerif_Strikes();
        std::size_t at = 0;
        // Takes the last strike, in table order, whose ascent is at most the pixel size, or the
        // first strike if none fits.
        for (std::size_t i = 0; i < strikes.size(); ++i)
            if (strikes[i].ascent <= pixels) at = i;
        const BitmapStrike& strike = strikes[at];
        // Widths are scaled only above the last strike's ascent: 30 pixels against a last ascent
        // of 15 doubles every advance; sizes in between use the strike unscaled.
        const double scale = pixels > strikes.back().ascent ? static_cast<double>(pixels) / strikes.back().ascent : 1.0;
        const auto advances = strike_Advances(at);
        s.advances.reserve(advances.size());
        for (std::uint16_t a : advances) s.advances.push_back(static_cast<std::uint16_t>(std::lround(a * scale)));
        s.average = static_cast<std::uint16_t>(std::lround(strike.average_width * scale));
        s.line_height = static_cast<int>(std::lround(strike.cell_height * scale));
        // Bold bitmap text gains one pixel per character in measure.
        s.extra = font.bold ? 1 : 0;
    } else {
        const ScalableFont& f = scalable_Fonts()[static_cast<std::size_t>(table)];
        // For example, with 2048 units per em at 16 pixels, an advance of 1139 units becomes
        // round(8.9) = 9 pixels.
        const double scale = static_cast<double>(pixels) / f.units_per_em;
        const auto advances = scalable_Advances(static_cast<std::size_t>(table));
        s.advances.reserve(advances.size());
        // Each glyph's advance is rounded to whole pixels, as hinted text is laid out.
        for (std::uint16_t a : advances) s.advances.push_back(static_cast<std::uint16_t>(std::lround(a * scale)));
        s.average = static_cast<std::uint16_t>(std::lround(f.average_width * scale));
        s.line_height = static_cast<int>(std::lround((f.win_ascent + f.win_descent) * scale));
    }
    return *(last_ = &sizes_.emplace(key, std::move(s)).first->second);
}

// The width is the sum of advance plus extra over the characters, times kTwipsPerPixel; the height
// is one line's height, and line breaks are not treated specially.
TextExtent TableMeasurer::measure(const FontSpec& font, std::string_view line) {
    const Sized& s = sized(font);
    long long pixels = 0;
    for (std::size_t i = 0; i < line.size();) {
        const char32_t c = QJ_Language::next_Character(line, i);
        const std::size_t slot = table_Slot(c);
        std::uint16_t advance = slot < s.advances.size() ? s.advances[slot] : 0;
        // An advance of zero counts as unknown, the same as a slot past the table's end.
        if (advance == 0) advance = is_Wide(c) ? s.em : s.average;
        pixels += advance + s.extra;
    }
    return {static_cast<double>(pixels) * kTwipsPerPixel, s.line_height * kTwipsPerPixel};
}

// For example, "Arial" gives "Liberation Sans for Arial", while "liberation sans" gives the family
// name alone.
std::string TableMeasurer::metrics_Name(const FontSpec& font) {
    const std::string_view family = metric_Family(font.name);
    if (family == kBitmapSans) return "MS Sans Serif (carried bitmap widths)";
    if (equals_NoCase(family, font.name)) return std::string(family);
    return std::string(family) + " for " + font.name;
}

}  // namespace qj::review
