#include "database/DatabaseCore.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "QJ_Language/Codepage.h"
#include "QJ_Language/Database.h"
#include "text/VbNumber.h"

namespace QJ_Language::detail {
namespace {

[[noreturn]] void type_Mismatch() {
    throw Error(kErrTypeMismatch, "Type mismatch");
}
[[noreturn]] void overflow() {
    throw Error(kErrOverflow, "Overflow");
}

}  // namespace

std::int32_t convert_Slot(std::string_view s) {
    std::int32_t n = 0;
    switch (convert_Long(s, n)) {
        case LongConversion::Ok:
            return n;
        case LongConversion::Overflow:
            overflow();
        case LongConversion::TypeMismatch:
            break;
    }
    type_Mismatch();
}

Flag include_Property(std::string_view PropertyName) {
    static constexpr std::array<std::string_view, 31> kExcluded = {
        "Name",      "DataField", "FontName",  "LinkTopic", "LinkItem",  "Format",       "Left",
        "Top",       "Height",    "Width",     "Connect",   "Database",  "DatabaseName", "RecordSource",
        "Path",      "Filename",  "Pattern",   "_Default",  "Alignment", "BorderStyle",  "TabIndex",
        "Key",       "Index",     "BackColor", "ForeColor", "Enabled",   "Visible",      "MousePointer",
        "MouseIcon", "hWnd",      "ImageList"};
    if (std::find(kExcluded.begin(), kExcluded.end(), PropertyName) != kExcluded.end()) return False;
    const std::string lower = lower_Case(PropertyName);
    for (const std::string_view part : {"picture", "connectionstring", "mouseicon", "oledbstring"})
        if (lower.find(part) != std::string::npos) return False;
    return True;
}

std::string listing_Indexes(const ConfigurationFile& db) {
    std::string out;
    for (std::size_t i = 0; i < db.indexes.size(); ++i) {
        if (i != 0) out += "\r\n";
        out += std::to_string(db.indexes[i].iniID);
        out += ", ";
        out += db.indexes[i].Name;
    }
    return out;
}

std::string listing_Translations(const ConfigurationFile& db) {
    std::string out;
    for (std::size_t i = 0; i < db.Translations.size(); ++i) {
        const Translations& t = db.Translations[i];
        if (t.Object.Name == kReserved) continue;
        if (i != 0) out += "\r\n";
        out += std::to_string(t.Object.iniID);
        out += ", ";
        out += t.Object.Name;
        out += ", ";
        out += t.Language.Name;
        out += ", ";
        out += t.value;
    }
    return out;
}

ConfigurationFile delete_Index_record(std::int32_t iniID, ConfigurationFile db) {
    std::erase_if(db.indexes, [iniID](const indexes& e) { return e.iniID == iniID; });
    std::erase_if(db.Translations, [iniID](const Translations& t) { return t.Object.iniID == iniID; });
    return validate_ConfigurationFile(std::move(db));
}

}  // namespace QJ_Language::detail
