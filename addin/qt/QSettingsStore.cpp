/*
 * Reads and writes string settings through QSettings, opening a fresh QSettings object on each
 * call, keyed by application name with Section/Key as the path. Without a folder it uses the
 * platform's native per-user store. With a folder, it uses one INI file per application in that
 * folder.
 */
#include "qt/QSettingsStore.h"

#include <QJ_Language/Error.h>

#include <QSettings>
#include <QString>
#include <memory>

#include "qt/QtText.h"

namespace QJ_Language_AddIn {
namespace {

// The organisation the runtime's own store files its applications under.
constexpr const char* kStoreOrganization = "VB and VBA Program Settings";

// For example, folder "/tmp/s" and app "Foo" give "/tmp/s/Foo.ini".
std::unique_ptr<QSettings> open(const std::string& folder, std::string_view app) {
    if (folder.empty())
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, kStoreOrganization,
                                           q(app));
    return std::make_unique<QSettings>(QString::fromStdString(folder) + "/" + q(app) + ".ini",
                                       QSettings::IniFormat);
}

// Joining with "/" makes QSettings treat the section as a group.
QString path(std::string_view section, std::string_view key) {
    return q(section) + "/" + q(key);
}

}  // namespace

QSettingsStore::QSettingsStore(std::string folder) : folder_(std::move(folder)) {}

std::string QSettingsStore::GetSetting(std::string_view AppName, std::string_view Section,
                                       std::string_view Key, std::string_view Default) {
    auto settings = open(folder_, AppName);
    const QVariant value = settings->value(path(Section, Key));
    // An invalid QVariant means the key is absent; a stored empty string is valid and comes back
    // empty, not as Default.
    if (!value.isValid()) return std::string(Default);
    return value.toString().toStdString();
}

void QSettingsStore::SaveSetting(std::string_view AppName, std::string_view Section, std::string_view Key,
                                 std::string_view Setting) {
    auto settings = open(folder_, AppName);
    settings->setValue(path(Section, Key), q(Setting));
    // sync writes the value now, so status reports this write; on failure the error names the
    // file.
    settings->sync();
    if (settings->status() != QSettings::NoError)
        throw QJ_Language::Error(QJ_Language::kErrPathAccess,
                                 "Cannot save the setting " + std::string(Section) + "/" + std::string(Key) +
                                     " in " + settings->fileName().toStdString());
}

}  // namespace QJ_Language_AddIn
