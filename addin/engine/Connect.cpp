/*
 * Runs the engine's add-in lifecycle. On connection it stores the IDE environment, adds its entry
 * to the Add-Ins command bar and listens to that entry's clicks; each click shows the add-in
 * window. The factory creates the window on the first Show, and the window is kept until
 * disconnection. Disconnection deletes the menu entry, saves whether the window was displayed, and
 * unloads the window. FormDisplayed_ tracks the display state and decides whether the next
 * after-startup connection shows the window again.
 */
#include "engine/Connect.h"

#include <QJ_Language/Error.h>

#include <exception>

#include "engine/SkipErrors.h"
#include "environment/Errors.h"
#include "environment/StandardCommandBars.h"

namespace QJ_Language_AddIn {

Connect::Connect(SettingsStore& settings, AddInWindowFactory windows, qj_dialogs::PersonPort& messages)
    : settings_(settings), windows_(std::move(windows)), messages_(messages) {}

Connect::~Connect() = default;

// The old subscription is dropped before the new one is made, so a replaced source never calls
// this object again; a null source only disconnects.
void Connect::set_MenuHandler(CommandBarEvents* events) {
    menu_connection_.disconnect();
    MenuHandler_ = events;
    if (events)
        menu_connection_ =
            events->connect_Click([this](CommandBarControl& control, bool& handled, bool& cancel) {
                MenuHandler_Click(control, handled, cancel);
            });
}

namespace {
AddInWindow& existing(const std::unique_ptr<AddInWindow>& window) {
    if (!window) raise_Error(kErrObjectNotSet, "There is no add-in window");
    return *window;
}
}  // namespace

// The factory runs at most once per window; later calls return the same window. A missing factory,
// or one that returns null, raises kErrObjectNotSet.
AddInWindow& Connect::window_Object() {
    if (!AddInWindow_) {
        if (!windows_) raise_Error(kErrObjectNotSet, "The add-in window cannot be created");
        AddInWindow_ = windows_();
        if (!AddInWindow_) raise_Error(kErrObjectNotSet, "The add-in window could not be created");
    }
    return *AddInWindow_;
}

void Connect::Show() {
    skip_Errors([&] { window_Object(); });
    // A window that could not be created fails each later step on its own.
    skip_Errors([&] { existing(AddInWindow_).set_VBInstance(VBInstance_); });
    // Routes the window's own Close to Hide, so FormDisplayed_ turns false when the user closes
    // it.
    skip_Errors([&] { existing(AddInWindow_).set_UnloadHandler([this] { Hide(); }); });
    // Set even when creating the window failed, because the request to display it still counts.
    FormDisplayed_ = true;
    skip_Errors([&] { existing(AddInWindow_).Show(); });
}

void Connect::Hide() {
    FormDisplayed_ = false;
    // Only Show creates the window: hiding one that does not exist does nothing.
    if (AddInWindow_) skip_Errors([&] { AddInWindow_->Hide(); });
}

// Returns nullptr when there is no environment, no Add-Ins bar, or any std::exception; otherwise
// it returns a new button bearing sCaption.
CommandBarControl* Connect::AddToAddInCommandBar(std::string& sCaption) {
    try {
        if (!VBInstance_) return nullptr;
        CommandBar* bar = VBInstance_->CommandBars().Find(kAddInsBar);
        if (!bar) return nullptr;
        CommandBarControl& entry = bar->Controls().Add(kControlButton);
        entry.set_Caption(sCaption);
        return &entry;
    } catch (const std::exception&) {
        return nullptr;
    }
}

void Connect::AddinInstance_OnConnection(VBE& Application, int ConnectMode) {
    try {
        VBInstance_ = &Application;
        // An external connection shows the window at once and adds no menu entry.
        if (ConnectMode == kConnectExternal) {
            Show();
            return;
        }
        std::string caption = kMenuCaption;
        MenuCommandBarControl_ = AddToAddInCommandBar(caption);
        if (!MenuCommandBarControl_)
            raise_Error(kErrObjectNotSet,
                        "The Add-Ins menu is not available: the QJ_Language entry could not be added to it");
        set_MenuHandler(&VBInstance_->Events().CommandBarEvents(*MenuCommandBarControl_));
        // Only after-startup connections restore the window, and only when the last disconnection
        // saved "1"; a missing setting counts as "0".
        if (ConnectMode == kConnectAfterStartup &&
            settings_.GetSetting(kSettingsApp, kSettingsSection, kDisplayOnConnect, "0") == "1")
            Show();
    } catch (const QJ_Language::Error& e) {
        messages_.show_Message(e.description(), "", qj_dialogs::Icon::Critical);
    } catch (const std::exception& e) {
        messages_.show_Message(e.what(), "", qj_dialogs::Icon::Critical);
    }
}

void Connect::AddinInstance_OnDisconnection(int /*RemoveMode*/) {
    skip_Errors([&] {
        if (!MenuCommandBarControl_) raise_Error(kErrObjectNotSet, "No menu entry to delete");
        MenuCommandBarControl_->Delete();
    });
    MenuCommandBarControl_ = nullptr;
    set_MenuHandler(nullptr);
    // The saved flag records whether the window was displayed, for the next after-startup
    // connection.
    if (FormDisplayed_) {
        skip_Errors([&] { settings_.SaveSetting(kSettingsApp, kSettingsSection, kDisplayOnConnect, "1"); });
        FormDisplayed_ = false;
    } else {
        skip_Errors([&] { settings_.SaveSetting(kSettingsApp, kSettingsSection, kDisplayOnConnect, "0"); });
    }
    // Released before it is destroyed, so that a window calling Hide while it
    // goes finds no window to act on.
    if (auto window = std::move(AddInWindow_)) skip_Errors([&] { window->Unload(); });
}

void Connect::MenuHandler_Click(CommandBarControl& /*control*/, bool& /*handled*/, bool& /*CancelDefault*/) {
    Show();
}

}  // namespace QJ_Language_AddIn
