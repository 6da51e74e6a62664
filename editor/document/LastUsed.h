#pragma once
// The last-used language files: a list of paths, newest first, kept in the
// per-user settings store (application "Babelbox", section "History", keys
// "1", "2", ... without gaps).
#include <qj_dialogs/SettingsStore.h>

#include <functional>
#include <string>
#include <vector>

namespace Babelbox {

using qj_dialogs::SettingsStore;

inline constexpr const char* kSettingsApp = "Babelbox";
inline constexpr const char* kHistorySection = "History";

class LastUsedList {
public:
    using FileExists = std::function<bool(const std::string&)>;
    // file_exists: the store's paths whose file is gone are left out.
    LastUsedList(SettingsStore& store, FileExists file_exists);

    [[nodiscard]] const std::vector<std::string>& items() const { return items_; }
    // Compared without regard to letter case.
    [[nodiscard]] bool is_LastUsed(const std::string& path) const;
    // A new path goes first; a known one stays where it is. Then the list is
    // saved and merged with the store again.
    void add_LastUsed(const std::string& NewItem);
    // Merges the stored paths (up to the first gap) into the list.
    void load_LastUsed();
    void save_LastUsed();

    // The store the list lives in, where the editor keeps its other per-user settings.
    [[nodiscard]] SettingsStore& store() { return store_; }

    // Called after every change, so the menu shows the list.
    std::function<void()> on_Changed;

private:
    SettingsStore& store_;
    FileExists file_exists_;
    std::vector<std::string> items_;
};

}  // namespace Babelbox
