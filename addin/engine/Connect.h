#pragma once
// The add-in's entry object: the environment creates it, hands it the
// environment object, and reaches the add-in through one entry,
// "QJ_Language", in the Add-Ins menu. It owns the add-in window, shows and
// hides it, and remembers across runs whether the window was open.
#include <qj_dialogs/PersonPort.h>
#include <qj_dialogs/SettingsStore.h>

#include <memory>
#include <string>

#include "engine/AddInWindow.h"
#include "environment/Model.h"

namespace QJ_Language_AddIn {

using qj_dialogs::MemorySettingsStore;
using qj_dialogs::SettingsStore;

// How the environment loaded the add-in.
inline constexpr int kConnectAfterStartup = 0;  // loaded after the environment had started
inline constexpr int kConnectStartup = 1;       // loaded while the environment starts
inline constexpr int kConnectExternal = 2;      // started from outside the environment
inline constexpr int kConnectCommandLine = 3;

// The per-user setting that reopens the window at the next connection.
inline constexpr const char* kSettingsApp = "QJ_Language_AddIn";
inline constexpr const char* kSettingsSection = "Settings";
inline constexpr const char* kDisplayOnConnect = "DisplayOnConnect";
inline constexpr const char* kMenuCaption = "QJ_Language";

class Connect {
public:
    // The stores and ports must outlive this object. `messages` shows what
    // went wrong at connection, in the environment's window.
    Connect(SettingsStore& settings, AddInWindowFactory windows, qj_dialogs::PersonPort& messages);
    ~Connect();
    Connect(const Connect&) = delete;
    Connect& operator=(const Connect&) = delete;

    [[nodiscard]] bool FormDisplayed() const { return FormDisplayed_; }
    void set_FormDisplayed(bool value) { FormDisplayed_ = value; }
    [[nodiscard]] VBE* VBInstance() const { return VBInstance_; }
    void set_VBInstance(VBE* instance) { VBInstance_ = instance; }
    // Delivers the Click of the event source to MenuHandler_Click (nullptr
    // releases the source).
    [[nodiscard]] CommandBarEvents* MenuHandler() const { return MenuHandler_; }
    void set_MenuHandler(CommandBarEvents* events);

    void Hide();
    void Show();
    // One entry added to the Add-Ins menu, or nullptr ("nothing") when the
    // menu or the entry cannot be had; never raises, shows nothing.
    CommandBarControl* AddToAddInCommandBar(std::string& sCaption);

    // The environment's notices. The custom arrays carry nothing and are left out.
    void AddinInstance_OnConnection(VBE& Application, int ConnectMode);
    void AddinInstance_OnDisconnection(int RemoveMode);
    void MenuHandler_Click(CommandBarControl& control, bool& handled, bool& CancelDefault);

    // The menu entry added at connection (nullptr: none) and the window
    // object (nullptr until first use and after disconnection).
    [[nodiscard]] CommandBarControl* MenuCommandBarControl() const { return MenuCommandBarControl_; }
    [[nodiscard]] AddInWindow* window() const { return AddInWindow_.get(); }

private:
    AddInWindow& window_Object();

    SettingsStore& settings_;
    AddInWindowFactory windows_;
    qj_dialogs::PersonPort& messages_;

    bool FormDisplayed_ = false;
    VBE* VBInstance_ = nullptr;
    CommandBarEvents* MenuHandler_ = nullptr;
    EventConnection menu_connection_;
    CommandBarControl* MenuCommandBarControl_ = nullptr;
    std::unique_ptr<AddInWindow> AddInWindow_;
};

}  // namespace QJ_Language_AddIn
