// The add-in as a library qjvbhost loads: its one entry point creates the
// Connect object with the Qt add-in window, the per-user settings store and
// the host's person port, and carries the add-in's registration.
#include <QJ_Language/Ini.h>
#include <qj_dialogs/QSettingsStore.h>

#include <exception>
#include <memory>
#include <string>

#include "HostAddIn.h"
#include "engine/Connect.h"
#include "engine/Preferences.h"
#include "qt/AddInWindowQt.h"

namespace {

using namespace QJ_Language_AddIn;

constexpr const char* kProgID = "TKLanguagesSupport.Connect";
constexpr const char* kDisplayName = "QJ_Language AddIn";
constexpr const char* kDescription = "Use this add in for letting you application run in multilanguage mode.";

class ConnectAddIn final : public qjvbhost::AddInInstance {
public:
    // Connect's message boxes are the host's.
    explicit ConnectAddIn(qjvbhost::HostServices& services)
        : connect_(settings_, qt_AddInWindowFactory(default_ConfigFileName()), services) {}

    qjvbhost::AddInRegistration registration() const override {
        // Loaded while the host starts, so the menu entry is there at once.
        return {kProgID, kDisplayName, std::string(kDescription) + "\r\n\r\n" + QJ_Language::Ini::kHomePage,
                qjvbhost::kLoadAtStartup};
    }
    void OnConnection(VBE& Application, int ConnectMode) override {
        connect_.AddinInstance_OnConnection(Application, ConnectMode);
    }
    void OnDisconnection(int RemoveMode) override { connect_.AddinInstance_OnDisconnection(RemoveMode); }

private:
    qj_dialogs::QSettingsStore settings_;
    Connect connect_;
};

}  // namespace

QJ_ADDIN_EXPORT qjvbhost::AddInInstance* qjvbhost_CreateAddIn(int interfaceVersion,
                                                              qjvbhost::HostServices* services) noexcept {
    if (interfaceVersion != qjvbhost::kAddInInterfaceVersion || !services) return nullptr;
    try {
        return std::make_unique<ConnectAddIn>(*services).release();
    } catch (const std::exception&) {
        return nullptr;
    }
}
