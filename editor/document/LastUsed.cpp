/*
 * Keeps the last-used list in step with the settings store. add_LastUsed puts a new path first,
 * writes the whole list under keys "1" upward, then reads the store back. Loading appends stored
 * paths not yet listed whose file still exists, then notifies on_Changed.
 */
#include "LastUsed.h"

#include <exception>

#include "QJ_Language/Codepage.h"

namespace Babelbox {

LastUsedList::LastUsedList(SettingsStore& store, FileExists file_exists)
    : store_(store), file_exists_(std::move(file_exists)) {}

bool LastUsedList::is_LastUsed(const std::string& path) const {
    const std::string lowered = QJ_Language::lower_Case(path);
    for (const auto& item : items_)
        if (QJ_Language::lower_Case(item) == lowered) return true;
    return false;
}

void LastUsedList::add_LastUsed(const std::string& NewItem) {
    if (!is_LastUsed(NewItem)) items_.insert(items_.begin(), NewItem);
    save_LastUsed();
    // Reloading also fires on_Changed, so the menu is refreshed after every add.
    load_LastUsed();
}

void LastUsedList::load_LastUsed() {
    try {
        for (int i = 1;; ++i) {
            const std::string path = store_.GetSetting(kSettingsApp, kHistorySection, std::to_string(i));
            // An empty value is the first gap and ends the list.
            if (path.empty()) break;
            // Duplicates are skipped without regard to case; without a file_exists checker, no
            // stored path is added.
            if (!is_LastUsed(path) && file_exists_ && file_exists_(path)) items_.push_back(path);
        }
    } catch (const std::exception&) {
        // An unreadable store gives what was read so far.
    }
    if (on_Changed) on_Changed();
}

void LastUsedList::save_LastUsed() {
    try {
        for (std::size_t i = 0; i < items_.size(); ++i)
            store_.SaveSetting(kSettingsApp, kHistorySection, std::to_string(i + 1), items_[i]);
    } catch (const std::exception&) {
        // A store that cannot be written keeps the list for this session only.
    }
}

}  // namespace Babelbox
