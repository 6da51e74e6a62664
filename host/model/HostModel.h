#pragma once
// The host program without widgets: the open project or group, its modified
// state and saving, the registered add-ins with their connections, and the
// entries of the Add-Ins menu. The window shows this state and forwards the
// user's commands; tests drive it directly.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AddInRegistry.h"
#include "HostAddIn.h"
#include "HostEnvironment.h"
#include "HostPort.h"

namespace qjvbhost {

// The host's name in titles and messages.
inline constexpr const char* kHostTitle = "qjvbhost";

class HostModel final : private QJ_Language_AddIn::EnvironmentListener {
public:
    // Told after each change of an open project (its code, components,
    // references or saved state), as the change is made: whoever shows the
    // model learns of an add-in's changes without looking for them.
    struct Listener {
        virtual ~Listener() = default;
        virtual void project_Changed() = 0;
    };

    // port must outlive the model.
    HostModel(HostPort& port, AddInRegistry registry);
    ~HostModel();
    HostModel(const HostModel&) = delete;
    HostModel& operator=(const HostModel&) = delete;
    // nullptr: none. The listener is taken away before it goes.
    void set_Listener(Listener* listener) { listener_ = listener; }

    // --- projects ---------------------------------------------------------------
    // Opens a .vbp or .vbg in place of what is open (the caller asks about
    // unsaved changes first). Raises QJ_Language::Error when the file cannot
    // be opened or holds no project; what is open then stays.
    void open_Project(const std::string& file);
    void close_Project();
    [[nodiscard]] bool has_Project() const { return environment_.files() != nullptr; }
    // The file opened (.vbp or .vbg); empty when none is.
    [[nodiscard]] const std::string& project_File() const { return file_; }
    // Problems found while opening (missing files, unreadable designers).
    [[nodiscard]] std::vector<std::string> warnings() const;
    [[nodiscard]] HostEnvironment& environment() { return environment_; }
    // A project of the open file has changes not saved yet.
    [[nodiscard]] bool modified() const;
    // "Invoice.vbp - qjvbhost", with "*" after the file name while modified.
    [[nodiscard]] std::string window_Title() const;
    // Writes every changed file of the open projects through the model. Raises
    // when a project cannot be written (its files stay as they were); the
    // files the model refused to write come back as warnings.
    std::vector<std::string> save();
    // Asks about unsaved changes and saves when told to: false when the user
    // keeps the project open (Cancel, or a failed save).
    bool confirm_Close();

    // --- add-ins ------------------------------------------------------------------
    [[nodiscard]] AddInRegistry& registry() { return registry_; }
    [[nodiscard]] bool is_Connected(const std::string& ProgID) const;
    // The mode of the connection now held; nullopt when not connected.
    [[nodiscard]] std::optional<int> connect_Mode(const std::string& ProgID) const;
    // Creates the registered add-in and calls its connection handler; false,
    // after telling the user why, when it cannot be created. Connecting one
    // already connected does nothing.
    bool connect_AddIn(const std::string& ProgID, int ConnectMode);
    // Calls the disconnection handler and releases the add-in.
    void disconnect_AddIn(const std::string& ProgID, int RemoveMode);
    // Stores when the add-in loads; a registry that cannot be written is reported.
    void set_LoadBehavior(const std::string& ProgID, int LoadBehavior);
    // While the host starts: the add-ins registered to load at start-up (mode 1);
    // a registry that cannot be used is reported instead.
    void connect_StartupAddIns();
    // Once the window is up: the on-demand add-ins that were connected when
    // the host last closed, as if the user loaded them (mode 0).
    void connect_RememberedAddIns();
    // Closing: every add-in disconnected (host shut-down), and which were
    // connected remembered for the next start.
    void shut_Down();

    // --- the Add-Ins menu ---------------------------------------------------------------
    // The entries the add-ins added, in order. Valid until the next add-in call.
    [[nodiscard]] std::vector<QJ_Language_AddIn::CommandBarControl*> menu_Entries();
    // Clicks the entry; an error is reported, not raised.
    void click(QJ_Language_AddIn::CommandBarControl& entry);

private:
    void project_Changed(QJ_Language_AddIn::VBProject&) override {
        if (listener_) listener_->project_Changed();
    }

    HostPort& port_;
    Listener* listener_ = nullptr;
    AddInRegistry registry_;
    HostEnvironment environment_;
    std::string file_;
    struct Connection {
        std::unique_ptr<AddInInstance> instance;
        int mode = 0;
    };
    std::map<std::string, Connection> connected_;
    bool shut_down_ = false;
};

}  // namespace qjvbhost
