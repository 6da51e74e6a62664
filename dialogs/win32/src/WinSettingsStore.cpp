/*
 * Keeps settings as REG_SZ values under root_\base_\AppName\Section. key_Path builds that key path
 * for both directions. GetSetting opens the key read-only, sizes the value with a first query,
 * then reads it; any failure along the way falls back to Default. SaveSetting creates the key as
 * needed and raises error 75 when the registry refuses.
 */
#include "qj_dialogs/WinSettingsStore.h"

#include <QJ_Language/Error.h>

#include "qj/WideText.h"

namespace qj_dialogs {

WinSettingsStore::WinSettingsStore(HKEY root, std::wstring base) : root_(root), base_(std::move(base)) {}

std::wstring WinSettingsStore::key_Path(std::string_view AppName, std::string_view Section) const {
    // For example, AppName "App" and Section "Opts" give base_\App\Opts.
    return base_ + L"\\" + qj::wide_Of(AppName) + L"\\" + qj::wide_Of(Section);
}

std::string WinSettingsStore::GetSetting(std::string_view AppName, std::string_view Section,
                                         std::string_view Key, std::string_view Default) {
    HKEY key = nullptr;
    // A missing app or section key reads as Default.
    if (RegOpenKeyExW(root_, key_Path(AppName, Section).c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return std::string(Default);
    const std::wstring name = qj::wide_Of(Key);
    DWORD type = 0;
    DWORD bytes = 0;
    std::string result(Default);
    // This first query passes no buffer and only learns the type and the size in bytes; only
    // string types are read.
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ)) {
        // The extra character leaves room for a NUL when the stored value lacks one.
        std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
        DWORD size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
        if (RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value.data()),
                             &size) == ERROR_SUCCESS) {
            // The stored text may or may not carry its terminating NUL.
            value.resize(size / sizeof(wchar_t));
            while (!value.empty() && value.back() == L'\0') value.pop_back();
            result = qj::utf8_Of(value);
        }
    }
    // The key is closed on every path that opened it, whether or not the value was read.
    RegCloseKey(key);
    return result;
}

void WinSettingsStore::SaveSetting(std::string_view AppName, std::string_view Section, std::string_view Key,
                                   std::string_view Setting) {
    const std::wstring path = key_Path(AppName, Section);
    HKEY key = nullptr;
    LSTATUS status =
        RegCreateKeyExW(root_, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
    if (status == ERROR_SUCCESS) {
        const std::wstring name = qj::wide_Of(Key);
        const std::wstring value = qj::wide_Of(Setting);
        status = RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
    }
    // status holds whichever step failed, the create or the set.
    if (status != ERROR_SUCCESS)
        throw QJ_Language::Error(QJ_Language::kErrPathAccess,
                                 "Cannot save the setting " + std::string(Key) + " under " +
                                     qj::utf8_Of(path) + " (system error " + std::to_string(status) + ")");
}

}  // namespace qj_dialogs
