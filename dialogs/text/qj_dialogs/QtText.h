#pragma once
// The programs keep UTF-8 std::string; Qt wants QString. The two conversions
// at the widget boundary, for every Qt part.
#include <QString>
#include <string>
#include <string_view>

namespace qj_dialogs {

inline QString to_QString(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

inline std::string from_QString(const QString& s) {
    return s.toStdString();
}

}  // namespace qj_dialogs
