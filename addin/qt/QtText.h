#pragma once
// The add-in keeps UTF-8 std::string; Qt wants QString. The two conversions
// at the widget boundary.
#include <QString>
#include <string>
#include <string_view>

namespace QJ_Language_AddIn {

inline QString q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

inline std::string utf8(const QString& s) {
    return s.toStdString();
}

}  // namespace QJ_Language_AddIn
