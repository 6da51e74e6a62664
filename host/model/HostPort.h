#pragma once
// What the host's model asks of a person. The window answers with message
// boxes and the file dialog; tests answer from a script.
#include <optional>
#include <string>
#include <string_view>

namespace qjvbhost {

enum class MessageKind { Information, Warning, Error };
enum class SaveAnswer { Save, Discard, Cancel };

class HostPort {
public:
    virtual ~HostPort() = default;
    // A message box with an OK button.
    virtual void show_Message(std::string_view text, MessageKind kind) = 0;
    // Unsaved changes to `what` before it is closed: save, discard or keep it open.
    virtual SaveAnswer ask_SaveChanges(std::string_view what) = 0;
    // The project or group file to open; nullopt when none was chosen.
    virtual std::optional<std::string> choose_ProjectFile() = 0;
};

}  // namespace qjvbhost
