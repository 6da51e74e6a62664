/*
 * Reads and writes string settings under HKEY_CURRENT_USER, in one key per application and section
 * built by key_Path. GetSetting returns Default whenever the key or value is missing, is not a
 * string, or cannot be read. SaveSetting creates the key if needed and throws a QJ_Language::Error
 * if creating it or writing the value fails.
 */
#include "RegistryStore.h"

#include <windows.h>

#include "QJ_Language/Error.h"
#include "Wide.h"

namespace Babelbox::win {

namespace {
std::wstring key_Path(std::string_view app, std::string_view section) {
    return L"Software\\VB and VBA Program Settings\\" + wide(app) + L"\\" + wide(section);
}
}  // namespace

std::string RegistryStore::GetSetting(std::string_view AppName, std::string_view Section,
                                      std::string_view Key, std::string_view Default) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key_Path(AppName, Section).c_str(), 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return std::string(Default);
    const std::wstring name = wide(Key);
    DWORD type = 0, bytes = 0;
    // Starting from Default means every failure path below simply leaves it as the result.
    std::string out(Default);
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ)) {
        // The first query returned only the size in bytes; the extra character gives room when
        // that count is odd or lacks a terminator.
        std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
        if (RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value.data()),
                             &bytes) == ERROR_SUCCESS) {
            value.resize(bytes / sizeof(wchar_t));
            while (!value.empty() && value.back() == L'\0') value.pop_back();
            out = utf8(value);
        }
    }
    RegCloseKey(key);
    return out;
}

void RegistryStore::SaveSetting(std::string_view AppName, std::string_view Section, std::string_view Key,
                                std::string_view Setting) {
    HKEY key = nullptr;
    LONG status = RegCreateKeyExW(HKEY_CURRENT_USER, key_Path(AppName, Section).c_str(), 0, nullptr, 0,
                                  KEY_SET_VALUE, nullptr, &key, nullptr);
    if (status == ERROR_SUCCESS) {
        const std::wstring value = wide(Setting);
        status =
            RegSetValueExW(key, wide(Key).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
    }
    // status holds the error of whichever step failed, the create or the write.
    if (status != ERROR_SUCCESS)
        throw QJ_Language::Error(5, "The setting " + std::string(Key) + " of " + std::string(AppName) + "\\" +
                                        std::string(Section) + " could not be saved (error " +
                                        std::to_string(status) + ")");
}

}  // namespace Babelbox::win
