#pragma once
// What the steps of a processing run (and the window's other commands) work
// on: the person's port and the display, the development environment, the
// language database with the object that loads and saves it, the extraction
// logs and the report of the current run. The window holds one for its
// commands; a headless caller holds one of its own.
#include <QJ_Language/Admin.h>
#include <QJ_Language/Database.h>
#include <QJ_Language/Failure.h>
#include <QJ_Language/LanguageCodepages.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/AddInPort.h"
#include "engine/logs/ExtractionLogs.h"
#include "engine/review/ReviewDecisions.h"
#include "engine/state/RunDisplay.h"
#include "engine/state/RunReport.h"
#include "qj_review/FitFile.h"

namespace QJ_Language_AddIn {

class VBE;
class VBProject;

class RunState {
public:
    // vbe: the development environment's object, as its holder (the
    // window's VBInstance) names it at each use.
    RunState(AddInPort& port, RunDisplay& display, VBE* const& vbe)
        : port(port), display(display), vbe(vbe), logs(port) {}
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

    // The project the commands work on; raises when there is none.
    [[nodiscard]] VBProject& active_Project() const;
    // A pop-up notice; kind 1 (the error report) also leaves the message on the clipboard.
    void show_PopUp(std::string_view message, long secs, long kind);
    // Loads the file into the database, validated, in file_Codepages(); a
    // failure, with its reason also in a pop-up, when there is no such file
    // or it cannot be read: the database then stays as it was.
    QJ_Language::Status open_LanguageFile(const std::string& name);
    // Status text, yield, save; false when the file could not be written
    // (last_save_failure says why).
    bool save_LanguageFile();
    // The save alone, without status or yield.
    bool save_Database();
    // The pop-up and the message of a save that failed; gives back what they said.
    std::string report_SaveFailure();

    AddInPort& port;
    RunDisplay& display;
    VBE* const& vbe;
    QJ_Language::Admin admin;
    QJ_Language::Database db;
    ExtractionLogs logs;
    RunReport report;
    // The person's decisions on held literals for the project of the current run.
    ReviewDecisions decisions;
    std::int32_t index_floor = 1;  // the lowest index a new text gets
    bool update_changed = false;   // RunOptions::update_changed of the current run
    // The language file's default code page for loads and saves (empty: the
    // process default); an unknown name fails the next load or save.
    std::string codepage;
    // The code pages of the language file's languages (a command line's
    // choices, and whether to write "?" for a character a page lacks).
    QJ_Language::CodepageChoice codepages;
    // `codepages` with `codepage` as the file's default: what each load and
    // save converts with; a Usage failure for a name no code page answers to.
    [[nodiscard]] QJ_Language::Result<QJ_Language::CodepageChoice> file_Codepages() const;
    std::int32_t last_rewritten_line = 0;
    // The rooms of the control texts the current run took, by parameter,
    // for the side file saved after the language file.
    qj::review::RoomTable rooms;
    // Why the last save failed, whole (category, file, where); none after a
    // save that succeeded.
    std::optional<QJ_Language::Failure> last_save_failure;
    // The same as the one line the window shows.
    [[nodiscard]] std::string last_SaveError() const {
        return last_save_failure ? last_save_failure->describe() : std::string();
    }
};

}  // namespace QJ_Language_AddIn
