#pragma once
// The per-user settings store on QSettings: one settings file per
// application name, a group per section.
#include <string>

#include "qj_dialogs/SettingsStore.h"

namespace qj_dialogs {

class QSettingsStore final : public SettingsStore {
public:
    // The user's native store under the organisation the runtime files its
    // programs' settings under; with a folder, "<folder>/<AppName>.ini"
    // instead (tests, portable installs).
    explicit QSettingsStore(std::string folder = {});
    // An INI file per application in the user's settings of `organization`
    // (a program whose settings must not mix with the runtime's).
    [[nodiscard]] static QSettingsStore of_Organization(std::string organization);

    std::string GetSetting(std::string_view AppName, std::string_view Section, std::string_view Key,
                           std::string_view Default = {}) override;
    void SaveSetting(std::string_view AppName, std::string_view Section, std::string_view Key,
                     std::string_view Setting) override;

private:
    std::string folder_;
    std::string organization_;  // empty: the runtime's, in the native form
};

}  // namespace qj_dialogs
