// Loading and saving language files, and the database an Admin object holds.
#include <chrono>
#include <ctime>
#include <utility>

#include "QJ_Language/Admin.h"
#include "QJ_Language/Database.h"
#include "QJ_Language/LanguageFile.h"
#include "qj/LocalTime.h"

namespace QJ_Language {

double Admin::current_LocalDate() {
    // Whole seconds, as the runtime's Now gives them; 25569 is 1970-01-01.
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    // At now = 86400 with a zero offset, this returns 25570.0, one day past 1970-01-01.
    const double seconds =
        static_cast<double>(now) + static_cast<double>(qj::local_Time(now).utc_offset_seconds);
    return 25569.0 + seconds / 86400.0;
}

// While set, this clock stamps every save; an empty function falls back to current_LocalDate.
void Admin::set_Clock(std::function<double()> clock) {
    clock_ = std::move(clock);
}

bool Admin::load_LanguageFile(const std::string& LanguageFileName, Flag ValidateLanguageFile) {
    auto read = read_LanguageFile(LanguageFileName, {codepages_, ValidateLanguageFile == True});
    // On failure the held database is left as it was and the reason is kept in last_failure_.
    if (!read) return failed(std::move(read.error()));
    // Read completely: only now does the held database change.
    held_ = std::move(read).value();
    last_failure_.reset();
    return true;
}

bool Admin::save_LanguageFile(ConfigurationFile& MyDB) {
    // The stamp is read once per save, from the test clock if one was set.
    return kept(QJ_Language::save_LanguageFile(MyDB, clock_ ? clock_() : current_LocalDate(), codepages_));
}

bool Admin::save_LanguageFile(Database& MyDB) {
    return kept(QJ_Language::save_LanguageFile(MyDB, clock_ ? clock_() : current_LocalDate(), codepages_));
}

bool Admin::failed(Failure why) {
    last_failure_ = std::move(why);
    return false;
}

// Turns a Status into a bool, recording the failure or clearing the previous one.
bool Admin::kept(Status done) {
    if (!done) return failed(std::move(done.error()));
    last_failure_.reset();
    return true;
}

ConfigurationFile Admin::get_ConfigurationFile(const std::string& LanguageFileName,
                                               Flag ValidateLanguageFile) {
    // An empty name skips loading; a failed load is only recorded, and the database held before is
    // returned.
    if (!LanguageFileName.empty()) (void)load_LanguageFile(LanguageFileName, ValidateLanguageFile);
    return held_;
}

void Admin::set_ConfigurationFile(const ConfigurationFile& setThis) {
    held_ = setThis;
}
void Admin::set_ConfigurationFile(ConfigurationFile&& setThis) {
    held_ = std::move(setThis);
}
ConfigurationFile Admin::release_ConfigurationFile() {
    // Leaves an empty database held, so a second release returns an empty one.
    return std::exchange(held_, ConfigurationFile{});
}

}  // namespace QJ_Language
