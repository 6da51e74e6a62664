#pragma once
// What the host's model asks of a person: the person port, and the host's own
// two questions. The window answers with message boxes and the file dialog;
// tests answer from a script. The same port serves the add-ins the host
// loads, so their messages come in front of the host's window.
#include <qj_dialogs/PersonPort.h>

#include <optional>
#include <string>
#include <string_view>

namespace qjvbhost {

using qj_dialogs::Icon;

enum class SaveAnswer { Save, Discard, Cancel };

class HostPort : public qj_dialogs::PersonPort {
public:
    // Unsaved changes to `what` before it is closed: save, discard or keep it open.
    virtual SaveAnswer ask_SaveChanges(std::string_view what) = 0;
    // The project or group file to open; nullopt when none was chosen.
    virtual std::optional<std::string> choose_ProjectFile() = 0;
};

}  // namespace qjvbhost
