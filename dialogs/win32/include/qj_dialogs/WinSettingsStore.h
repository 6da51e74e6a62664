#pragma once
// The per-user settings store where the VB runtime's GetSetting/SaveSetting
// keep it on Windows: HKEY_CURRENT_USER\Software\VB and VBA Program
// Settings\<AppName>\<Section>, one string value per key.
#include <windows.h>

#include <string>

#include "qj_dialogs/SettingsStore.h"

namespace qj_dialogs {

inline constexpr const wchar_t* kVbSettingsKey = L"Software\\VB and VBA Program Settings";

class WinSettingsStore final : public SettingsStore {
public:
    // root and base: where the applications' keys live (tests use a key of their own).
    explicit WinSettingsStore(HKEY root = HKEY_CURRENT_USER, std::wstring base = kVbSettingsKey);

    // A value that is missing or not text reads as Default.
    std::string GetSetting(std::string_view AppName, std::string_view Section, std::string_view Key,
                           std::string_view Default = {}) override;
    // Raises QJ_Language::Error (75) naming the key when the registry refuses.
    void SaveSetting(std::string_view AppName, std::string_view Section, std::string_view Key,
                     std::string_view Setting) override;

private:
    [[nodiscard]] std::wstring key_Path(std::string_view AppName, std::string_view Section) const;

    HKEY root_;
    std::wstring base_;
};

}  // namespace qj_dialogs
