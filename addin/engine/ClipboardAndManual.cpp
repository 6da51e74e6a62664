// The clipboard copies of the database and the logs, and a text added by hand.
#include <QJ_Language/Codepage.h>

#include "engine/SkipErrors.h"
#include "engine/frmAddIn.h"

namespace QJ_Language_AddIn {
using QJ_Language::trim_Blanks;

void frmAddIn::copy_ToClipboard(const std::function<std::string()>& text) {
    skip_Errors([&] { port_.clipboard_Clear(); });
    skip_Errors([&] { port_.clipboard_SetText(text()); });
    skip_Errors([&] { ShowPopUpMessage("Check the clipboard...", 10, kPopUpNotice); });
}

void frmAddIn::ButtonPlus_copyObjects() {
    copy_ToClipboard([&] { return state_.db.get_IndexesName(); });
}

void frmAddIn::ButtonPlus_copyTranslations() {
    copy_ToClipboard([&] { return state_.db.get_Translations(); });
}

void frmAddIn::ButtonPlus_copyToClipbpard(int Index) {
    copy_ToClipboard([&] {
        return std::string(Index == 0   ? Text_Log_replace()
                           : Index == 1 ? Text_Log_ignore()
                                        : Text_Log_held());
    });
}

void frmAddIn::Command_AddManually() {
    // Without a file nothing could be stored or saved: say so instead of
    // reporting the string as added.
    if (state_.db.record().LanguageFileName.empty()) {
        ShowPopUpMessage("Please create or open a language file before adding a string", 10, kPopUpNotice);
        return;
    }
    const std::string answer = trim_Blanks(port_.input_Box(
        "Type new string to add to current language (" + Text_ProjectLanguage + ")", "New string", ""));
    if (answer.empty()) return;
    const std::int32_t index = state_.db.get_FirstAvailableIniIndex();
    state_.db.append_Slot(std::to_string(index), answer, trim_Blanks(Text_ProjectLanguage));
    set_Hourglass(true);
    const bool saved = state_.save_Database();
    if (saved) set_Status("String added manually (" + answer + ")");
    set_Hourglass(false);
    if (!saved) report_SaveFailure();
}

}  // namespace QJ_Language_AddIn
