#include "engine/state/RunState.h"

#include <QJ_Language/Codepage.h>
#include <QJ_Language/Error.h>
#include <QJ_Language/LanguageCodepages.h>

#include <optional>

#include "engine/LanguageFileName.h"
#include "environment/Errors.h"
#include "environment/Model.h"

namespace QJ_Language_AddIn {

namespace {

// The code page the user chose for the language file, as the file default
// of the library's choice for the length of one load or save; the choice
// in force before comes back after it.
class FileCodepage {
public:
    // Raises Error for a name that is no known code page, changing nothing.
    explicit FileCodepage(const std::string& name) {
        if (name.empty()) return;
        const QJ_Language::Codepage* page = QJ_Language::Codepage::get(name).get();
        saved_ = QJ_Language::current_CodepageChoice();
        QJ_Language::CodepageChoice choice = *saved_;
        choice.file_default = page;
        QJ_Language::set_CodepageChoice(std::move(choice));
    }
    ~FileCodepage() {
        if (saved_) QJ_Language::set_CodepageChoice(std::move(*saved_));
    }
    FileCodepage(const FileCodepage&) = delete;
    FileCodepage& operator=(const FileCodepage&) = delete;

private:
    std::optional<QJ_Language::CodepageChoice> saved_;
};

}  // namespace

VBProject& RunState::active_Project() const {
    VBProject* project = vbe ? vbe->ActiveVBProject() : nullptr;
    if (!project) raise_Error(kErrObjectNotSet, "There is no active project");
    return *project;
}

void RunState::show_PopUp(std::string_view message, long secs, long kind) {
    if (kind == kPopUpNotice || kind == kPopUpWarning) {
        port.show_PopUp(message, secs * 1000, kind);
    } else if (kind == kPopUpError) {
        port.show_PopUp(message, 32000, kind);
        // The report asks the user to paste the error: it waits on the clipboard.
        port.clipboard_Clear();
        port.clipboard_SetText(message);
    }
}

bool RunState::open_LanguageFile(const std::string& name, std::string* why) {
    const auto refuse = [&](const std::string& message) {
        show_PopUp(message, 10, kPopUpWarning);
        if (why) *why = message;
        return false;
    };
    if (!language_FileExists(name)) return refuse("Language file not found");
    display.set_Status("Loading language file: " + name);
    port.DoEvents();
    const std::string file = QJ_Language::trim_Blanks(name);
    std::optional<FileCodepage> page;
    try {
        page.emplace(QJ_Language::trim_Blanks(codepage));
    } catch (const QJ_Language::Error& e) {
        display.set_Status("Language file not loaded");
        return refuse(std::string("Language file not loaded: ") + e.what());
    }
    if (!admin.load_LanguageFile(file, QJ_Language::True)) {
        // A file that cannot be read must not be taken for another one (or for
        // an empty one that a later save would put in its place): the database
        // stays as it was and nothing is saved until a file opens.
        display.set_Status("Language file not loaded");
        return refuse("Language file not loaded: " + admin.last_Error());
    }
    // The database is the one the commands use; the Admin object need not
    // hold a second copy of a large file.
    db.assign(admin.release_ConfigurationFile());
    display.set_Status("Language file loaded");
    return true;
}

bool RunState::save_LanguageFile() {
    display.set_Status("Now saving language file (.lan)");
    port.DoEvents();
    return save_Database();
}

bool RunState::save_Database() {
    bool saved = false;
    // The database and the Admin object only: a window may go on meanwhile.
    std::optional<FileCodepage> page;
    try {
        page.emplace(QJ_Language::trim_Blanks(codepage));
    } catch (const QJ_Language::Error& e) {
        last_save_failure = QJ_Language::fail(QJ_Language::Category::Usage, e.what());
        return false;
    }
    port.run_Long([&] {
        saved = admin.save_LanguageFile(db);
        const std::string& name = db.record().LanguageFileName;
        using QJ_Language::Category;
        if (saved)
            last_save_failure.reset();
        else if (name.empty())
            last_save_failure = QJ_Language::fail(Category::Usage, "no language file is open");
        else if (admin.last_Failure())
            last_save_failure = admin.last_Failure();
        else
            last_save_failure = QJ_Language::fail(Category::Io, "cannot be written", name);
    });
    return saved;
}

std::string RunState::report_SaveFailure() {
    std::string message = "The language file could not be saved: " + last_SaveError();
    show_PopUp(message, 10, kPopUpError);
    port.show_Message(message, "QJ Language", MessageIcon::Exclamation);
    return message;
}

}  // namespace QJ_Language_AddIn
