#include "qt/ButtonIcons.h"

#include <QApplication>

namespace QJ_Language_AddIn {

QIcon button_Icon(const char* theme_name, QStyle::StandardPixmap fallback) {
    // Without a desktop session Qt knows no theme; look in Adwaita then.
    static const bool fallback_set = [] {
        if (QIcon::fallbackThemeName().isEmpty()) QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
        return true;
    }();
    (void)fallback_set;
    const QString name = QString::fromLatin1(theme_name);
    if (QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
    return QApplication::style()->standardIcon(fallback);
}

}  // namespace QJ_Language_AddIn
