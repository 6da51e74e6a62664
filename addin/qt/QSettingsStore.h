#pragma once
// The per-user settings store on QSettings: one settings file per
// application name, a group per section.
#include <string>

#include "engine/SettingsStore.h"

namespace QJ_Language_AddIn {

class QSettingsStore final : public SettingsStore {
public:
    // The user's native store; with a folder, "<folder>/<AppName>.ini" instead
    // (tests, portable installs).
    explicit QSettingsStore(std::string folder = {});

    std::string GetSetting(std::string_view AppName, std::string_view Section, std::string_view Key,
                           std::string_view Default = {}) override;
    void SaveSetting(std::string_view AppName, std::string_view Section, std::string_view Key,
                     std::string_view Setting) override;

private:
    std::string folder_;
};

}  // namespace QJ_Language_AddIn
