// The add-in's connection: menu entry, window display and the setting that
// reopens the window, driven through the in-memory environment.
#include <gtest/gtest.h>

#include <QJ_Language/Error.h>

#include "../MessagesOnly.h"
#include "engine/Connect.h"
#include "environment/memory/MemoryEnvironment.h"

using namespace QJ_Language_AddIn;

namespace {

// What happened to the windows Connect created; outlives the windows.
struct WindowLog {
    int created = 0;
    int loads = 0;
    int to_front = 0;
    int unloads = 0;
    int destroyed = 0;
    // Kept here rather than in the window so that a test can still read them after Connect has
    // destroyed it; a window that is visible is also loaded.
    bool loaded = false;
    bool visible = false;
    VBE* vbe = nullptr;
    // The handler Connect registered, so that a test can call it just as the window's Close would.
    std::function<void()> unload_handler;
    // When set, Show throws QJ_Language::Error(5) before it changes any count or flag.
    bool fail_show = false;
};

// Keeps all of its state in the WindowLog it is given, which must outlive every window the factory
// makes.
class FakeWindow final : public AddInWindow {
public:
    explicit FakeWindow(WindowLog& log) : log_(log) { ++log_.created; }
    ~FakeWindow() override { ++log_.destroyed; }
    void set_VBInstance(VBE* instance) override { log_.vbe = instance; }
    void set_UnloadHandler(std::function<void()> handler) override {
        log_.unload_handler = std::move(handler);
    }
    // Only a second Show on a window that is already visible counts as bringing it to the front;
    // the first Show loads it and makes it visible.
    void Show() override {
        if (log_.fail_show) throw QJ_Language::Error(5, "cannot show");
        if (log_.visible) ++log_.to_front;
        load();
        log_.visible = true;
    }
    // Hide loads an unloaded window before hiding it, so after a first Hide the log has loads 1
    // and visible false.
    void Hide() override {
        load();
        log_.visible = false;
    }
    // Does nothing on a window that is not loaded, so unloads counts only real unloads.
    void Unload() override {
        if (!log_.loaded) return;
        log_.loaded = log_.visible = false;
        ++log_.unloads;
    }
    bool Loaded() const override { return log_.loaded; }
    bool Visible() const override { return log_.visible; }

private:
    // Marks the window loaded once, so loads stays at 1 across repeated Show and Hide calls until
    // an Unload.
    void load() {
        if (log_.loaded) return;
        log_.loaded = true;
        ++log_.loads;
    }
    WindowLog& log_;
};

using Messages = person_test::MessagesOnly;

// connect is declared last because make() uses settings, window and messages; members initialise
// in declaration order, so these already exist when it runs.
struct Host {
    MemoryEnvironment env;
    MemorySettingsStore settings;
    WindowLog window;
    Messages messages;
    std::unique_ptr<Connect> connect = make();

    std::unique_ptr<Connect> make() {
        return std::make_unique<Connect>(
            settings, [this] { return std::make_unique<FakeWindow>(window); }, messages);
    }
    CommandBarControls& menu() { return env.CommandBars().Item("Add-Ins").Controls(); }
    std::string stored() {
        return settings.GetSetting("QJ_Language_AddIn", "Settings", "DisplayOnConnect", "<none>");
    }
    // Assigning the new Connect destroys the old one and its window first, and only then is the
    // log reset, so counts from that teardown do not carry into the next session.
    void restart() {  // the environment loads the add-in again
        connect = make();
        window = WindowLog{};
    }
};

}  // namespace

TEST(AddInConnect, ExternalStartShowsTheWindowWithoutMenuEntry) {
    Host h;
    h.connect->AddinInstance_OnConnection(h.env, kConnectExternal);
    EXPECT_EQ(h.menu().Count(), 0u);
    EXPECT_EQ(h.connect->MenuCommandBarControl(), nullptr);
    EXPECT_TRUE(h.connect->FormDisplayed());
    EXPECT_TRUE(h.window.visible);
    EXPECT_EQ(h.window.vbe, &h.env);
    // The window's Close unloads it, then tells Connect, which counts it hidden.
    ASSERT_TRUE(h.window.unload_handler);
    h.window.unload_handler();
    EXPECT_FALSE(h.connect->FormDisplayed());
    EXPECT_FALSE(h.window.visible);
    // Shown again before disconnecting, so the stored DisplayOnConnect is "1", matching the window
    // being displayed at that moment.
    h.connect->Show();

    h.connect->AddinInstance_OnDisconnection(0);  // no entry to delete: goes on
    EXPECT_EQ(h.stored(), "1");
    EXPECT_FALSE(h.connect->FormDisplayed());
    EXPECT_EQ(h.window.unloads, 1);
    EXPECT_EQ(h.window.destroyed, 1);
    EXPECT_EQ(h.connect->window(), nullptr);
    EXPECT_TRUE(h.messages.shown.empty());
}

TEST(AddInConnect, StartupModeAddsTheEntryAndNeverOpensTheWindowItself) {
    Host h;
    // Even with the setting "1" stored, a startup-mode connection leaves the window unmade until
    // the entry is chosen.
    h.settings.SaveSetting("QJ_Language_AddIn", "Settings", "DisplayOnConnect", "1");
    h.connect->AddinInstance_OnConnection(h.env, kConnectStartup);
    ASSERT_EQ(h.menu().Count(), 1u);
    EXPECT_EQ(h.menu().at(0).Caption(), "QJ_Language");
    EXPECT_EQ(h.connect->MenuCommandBarControl(), &h.menu().at(0));
    EXPECT_EQ(h.window.created, 0);
    EXPECT_FALSE(h.connect->FormDisplayed());

    h.menu().at(0).Execute();  // choosing the entry shows the window
    EXPECT_TRUE(h.window.visible);
    EXPECT_EQ(h.window.loads, 1);

    h.connect->AddinInstance_OnDisconnection(0);
    EXPECT_EQ(h.menu().Count(), 0u);
    EXPECT_EQ(h.stored(), "1");
    EXPECT_EQ(h.window.unloads, 1);
    EXPECT_TRUE(h.messages.shown.empty());
}

TEST(AddInConnect, AfterStartupModeFollowsTheStoredSetting) {
    struct Case {
        const char* stored;  // nullptr: never stored
        bool shown;
    } cases[] = {{nullptr, false}, {"0", false}, {"1", true}, {"True", false}, {" 1", false}};
    for (const auto& c : cases) {
        Host h;
        if (c.stored) h.settings.SaveSetting("QJ_Language_AddIn", "Settings", "DisplayOnConnect", c.stored);
        h.connect->AddinInstance_OnConnection(h.env, kConnectAfterStartup);
        EXPECT_EQ(h.menu().Count(), 1u);
        EXPECT_EQ(h.window.visible, c.shown) << (c.stored ? c.stored : "(none)");
        EXPECT_EQ(h.connect->FormDisplayed(), c.shown);
    }
}

TEST(AddInConnect, ClosingWithTheWindowOpenReopensItNextTime) {
    Host h;
    h.connect->AddinInstance_OnConnection(h.env, kConnectStartup);
    h.menu().at(0).Execute();
    h.connect->AddinInstance_OnDisconnection(0);
    ASSERT_EQ(h.stored(), "1");

    h.restart();
    h.connect->AddinInstance_OnConnection(h.env, kConnectAfterStartup);
    EXPECT_TRUE(h.window.visible);
    // Hiding keeps the window loaded, yet disconnecting with it hidden stores "0", as the next
    // assertion shows.
    h.connect->Hide();  // the user closes the window
    EXPECT_FALSE(h.window.visible);
    EXPECT_TRUE(h.window.loaded);
    h.connect->AddinInstance_OnDisconnection(0);
    EXPECT_EQ(h.stored(), "0");
    EXPECT_EQ(h.menu().Count(), 0u);

    h.restart();
    h.connect->AddinInstance_OnConnection(h.env, kConnectAfterStartup);
    // With "0" stored, the after-startup connection never calls the window factory.
    EXPECT_EQ(h.window.created, 0);
}

TEST(AddInConnect, ChoosingTheEntryWhileOpenOnlyBringsTheWindowToFront) {
    Host h;
    h.connect->AddinInstance_OnConnection(h.env, kConnectStartup);
    h.menu().at(0).Execute();
    h.menu().at(0).Execute();
    EXPECT_EQ(h.window.created, 1);
    EXPECT_EQ(h.window.loads, 1);
    EXPECT_EQ(h.window.to_front, 1);
    EXPECT_EQ(h.menu().Count(), 1u);
    EXPECT_TRUE(h.connect->FormDisplayed());

    bool handled = true, cancel = false;  // the flags are left as they come
    h.connect->MenuHandler_Click(h.menu().at(0), handled, cancel);
    EXPECT_TRUE(handled);
    EXPECT_FALSE(cancel);

    // A hidden window is shown again without a new load.
    h.connect->Hide();
    h.menu().at(0).Execute();
    EXPECT_EQ(h.window.loads, 1);
    EXPECT_TRUE(h.window.visible);
}

TEST(AddInConnect, MissingAddInsMenuGivesNoEntryAndOneMessage) {
    Host h;
    // With the Add-Ins bar gone, a direct AddToAddInCommandBar call returns null and shows
    // nothing; the message appears only through the connection handler.
    h.env.command_Bars().remove_Bar("Add-Ins");
    h.settings.SaveSetting("QJ_Language_AddIn", "Settings", "DisplayOnConnect", "1");
    h.connect->set_VBInstance(&h.env);
    std::string caption = "QJ_Language";
    EXPECT_EQ(h.connect->AddToAddInCommandBar(caption), nullptr);
    EXPECT_TRUE(h.messages.shown.empty());

    h.connect->AddinInstance_OnConnection(h.env, kConnectAfterStartup);
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_NE(h.messages.shown[0].find("Add-Ins"), std::string::npos);
    EXPECT_EQ(h.messages.icons[0], qj_dialogs::Icon::Critical);
    EXPECT_EQ(h.window.created, 0);  // the handler ends at its error

    h.connect->AddinInstance_OnDisconnection(0);
    // The window was never created or shown, so "0" is stored and disconnection adds no second
    // message.
    EXPECT_EQ(h.stored(), "0");
    EXPECT_EQ(h.messages.shown.size(), 1u);
}

TEST(AddInConnect, ConnectionErrorShowsItsDescriptionOnce) {
    // Both methods throw, so the connection fails at its first settings read and disconnection
    // fails at its write.
    struct FailingStore final : SettingsStore {
        std::string GetSetting(std::string_view, std::string_view, std::string_view,
                               std::string_view) override {
            throw QJ_Language::Error(75, "Settings store unreadable");
        }
        void SaveSetting(std::string_view, std::string_view, std::string_view, std::string_view) override {
            throw QJ_Language::Error(75, "Settings store unwritable");
        }
    } store;
    MemoryEnvironment env;
    Messages messages;
    WindowLog log;
    Connect connect(
        store, [&] { return std::make_unique<FakeWindow>(log); }, messages);
    connect.AddinInstance_OnConnection(env, kConnectAfterStartup);
    // The error's description is shown as the whole message text, with nothing added to it.
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Settings store unreadable"});
    EXPECT_EQ(env.CommandBars().Item("Add-Ins").Controls().Count(), 1u);  // steps before the error stay done

    connect.Show();
    connect.AddinInstance_OnDisconnection(0);  // a failing store is skipped, the rest goes on
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(env.CommandBars().Item("Add-Ins").Controls().Count(), 0u);
    EXPECT_EQ(log.unloads, 1);
    EXPECT_FALSE(connect.FormDisplayed());
}

TEST(AddInConnect, ShowAndHideSkipWindowErrors) {
    Host h;
    h.connect->Hide();  // no window yet: nothing is created to be hidden
    EXPECT_EQ(h.window.created, 0);
    EXPECT_FALSE(h.connect->FormDisplayed());

    // Show throws inside the window, yet Connect still counts the window as displayed and keeps
    // the one window it created.
    h.window.fail_show = true;
    h.connect->Show();
    EXPECT_TRUE(h.connect->FormDisplayed());
    EXPECT_EQ(h.window.created, 1);

    Host none;
    // A factory that returns no window: Show still marks the form as displayed while window()
    // stays null.
    none.connect = std::make_unique<Connect>(
        none.settings, [] { return std::unique_ptr<AddInWindow>(); }, none.messages);
    none.connect->Show();
    EXPECT_TRUE(none.connect->FormDisplayed());
    EXPECT_EQ(none.connect->window(), nullptr);
}
