#pragma once
// The per-user settings store: a setting by application, section and key.
// QSettingsStore keeps it for real; tests and qjlang use the memory one.
#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace qj_dialogs {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored value, or `Default` when the key was never saved.
    [[nodiscard]] virtual std::string GetSetting(std::string_view AppName, std::string_view Section,
                                                 std::string_view Key, std::string_view Default = {}) = 0;
    // Raises QJ_Language::Error when the store cannot be written.
    virtual void SaveSetting(std::string_view AppName, std::string_view Section, std::string_view Key,
                             std::string_view Setting) = 0;
};

class MemorySettingsStore final : public SettingsStore {
public:
    std::string GetSetting(std::string_view AppName, std::string_view Section, std::string_view Key,
                           std::string_view Default = {}) override {
        auto it = values_.find(key(AppName, Section, Key));
        return it == values_.end() ? std::string(Default) : it->second;
    }
    void SaveSetting(std::string_view AppName, std::string_view Section, std::string_view Key,
                     std::string_view Setting) override {
        values_[key(AppName, Section, Key)] = std::string(Setting);
    }
    [[nodiscard]] std::size_t size() const { return values_.size(); }

private:
    using Key3 = std::tuple<std::string, std::string, std::string>;
    static Key3 key(std::string_view a, std::string_view s, std::string_view k) {
        return {std::string(a), std::string(s), std::string(k)};
    }
    std::map<Key3, std::string> values_;
};

}  // namespace qj_dialogs
