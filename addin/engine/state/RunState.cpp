#include "engine/state/RunState.h"

#include <QJ_Language/Codepage.h>
#include <QJ_Language/Error.h>
#include <QJ_Language/LanguageFile.h>

#include "engine/LanguageFileName.h"
#include "environment/Errors.h"
#include "environment/Model.h"

namespace QJ_Language_AddIn {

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

QJ_Language::Result<QJ_Language::CodepageChoice> RunState::file_Codepages() const {
    QJ_Language::CodepageChoice choice = codepages;
    if (const std::string name = QJ_Language::trim_Blanks(codepage); !name.empty()) {
        try {
            choice.file_default = QJ_Language::Codepage::get(name).get();
        } catch (const QJ_Language::Error& e) {
            return QJ_Language::fail(QJ_Language::Category::Usage, e.what());
        }
    }
    return choice;
}

QJ_Language::Status RunState::open_LanguageFile(const std::string& name) {
    using QJ_Language::Category;
    const auto refuse = [&](Category category, const std::string& message) -> QJ_Language::Status {
        show_PopUp(message, 10, kPopUpWarning);
        return QJ_Language::fail(category, message);
    };
    if (!language_FileExists(name)) return refuse(Category::NotFound, "Language file not found");
    display.set_Status("Loading language file: " + name);
    port.DoEvents();
    const std::string file = QJ_Language::trim_Blanks(name);
    auto pages = file_Codepages();
    if (!pages) {
        display.set_Status("Language file not loaded");
        return refuse(Category::Usage, "Language file not loaded: " + pages.error().message);
    }
    // Straight into the database the commands use. A file that cannot be
    // read must not be taken for another one (or for an empty one that a
    // later save would put in its place): the database stays as it was and
    // nothing is saved until a file opens.
    if (QJ_Language::Status read = QJ_Language::read_LanguageFile(file, db, {std::move(pages).value(), true});
        !read) {
        display.set_Status("Language file not loaded");
        return refuse(read.error().category, "Language file not loaded: " + read.error().describe());
    }
    display.set_Status("Language file loaded");
    return QJ_Language::Ok{};
}

bool RunState::save_LanguageFile() {
    display.set_Status("Now saving language file (.lan)");
    port.DoEvents();
    return save_Database();
}

bool RunState::save_Database() {
    bool saved = false;
    auto pages = file_Codepages();
    if (!pages) {
        last_save_failure = std::move(pages.error());
        return false;
    }
    admin.set_Codepages(std::move(pages).value());
    // The database and the Admin object only, each with its own code pages:
    // a window may go on meanwhile.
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
