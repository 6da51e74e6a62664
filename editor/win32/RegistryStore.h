#pragma once
// The per-user settings store where VB's GetSetting and SaveSetting keep
// theirs: HKEY_CURRENT_USER\Software\VB and VBA Program Settings\<app>\<section>,
// string values named by key.
#include <qj_dialogs/SettingsStore.h>

namespace Babelbox::win {

class RegistryStore final : public qj_dialogs::SettingsStore {
public:
    std::string GetSetting(std::string_view AppName, std::string_view Section, std::string_view Key,
                           std::string_view Default = {}) override;
    void SaveSetting(std::string_view AppName, std::string_view Section, std::string_view Key,
                     std::string_view Setting) override;
};

}  // namespace Babelbox::win
