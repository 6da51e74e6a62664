/*
 * Reads and writes per-user settings through QSettings, opening a fresh QSettings for the
 * application on each call. A folder selects "<folder>/<AppName>.ini", an organisation an INI file
 * in the user's settings for it, and neither the native store under the runtime's organisation; a
 * setting lives at "Section/Key".
 */
#include "qj_dialogs/QSettingsStore.h"

#include <QJ_Language/Error.h>

#include <QSettings>
#include <QString>
#include <memory>

#include "qj_dialogs/QtText.h"

namespace qj_dialogs {
namespace {

// The organisation the runtime's own store files its applications under.
constexpr const char* kRuntimeOrganization = "VB and VBA Program Settings";

// Section "Window" and Key "Left" give "Window/Left", the key Left inside the group Window.
QString path(std::string_view section, std::string_view key) {
    return to_QString(section) + "/" + to_QString(key);
}

}  // namespace

QSettingsStore::QSettingsStore(std::string folder) : folder_(std::move(folder)) {}

QSettingsStore QSettingsStore::of_Organization(std::string organization) {
    QSettingsStore store;
    store.organization_ = std::move(organization);
    return store;
}

namespace {
std::unique_ptr<QSettings> open(const std::string& folder, const std::string& organization,
                                std::string_view app) {
    // A set folder takes precedence over an organisation.
    if (!folder.empty())
        return std::make_unique<QSettings>(to_QString(folder) + "/" + to_QString(app) + ".ini",
                                           QSettings::IniFormat);
    if (!organization.empty())
        return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                           to_QString(organization), to_QString(app));
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, kRuntimeOrganization,
                                       to_QString(app));
}
}  // namespace

std::string QSettingsStore::GetSetting(std::string_view AppName, std::string_view Section,
                                       std::string_view Key, std::string_view Default) {
    auto settings = open(folder_, organization_, AppName);
    const QVariant value = settings->value(path(Section, Key));
    // A key never saved gives an invalid QVariant, so Default comes back; a saved empty string is
    // still returned as empty.
    if (!value.isValid()) return std::string(Default);
    return from_QString(value.toString());
}

void QSettingsStore::SaveSetting(std::string_view AppName, std::string_view Section, std::string_view Key,
                                 std::string_view Setting) {
    auto settings = open(folder_, organization_, AppName);
    settings->setValue(path(Section, Key), to_QString(Setting));
    // Writing at once makes status report a failed write here, so the error is raised by this
    // call.
    settings->sync();
    if (settings->status() != QSettings::NoError)
        throw QJ_Language::Error(QJ_Language::kErrPathAccess,
                                 "Cannot save the setting " + std::string(Section) + "/" + std::string(Key) +
                                     " in " + from_QString(settings->fileName()));
}

}  // namespace qj_dialogs
