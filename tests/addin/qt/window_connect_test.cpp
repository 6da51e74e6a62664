// Connect drives the Qt window as the host does: the menu entry shows it,
// its Close button hides it through Connect, disconnection unloads it.
#include <QCheckBox>
#include <QPushButton>
#include <QWidget>

#include "../../MessagesOnly.h"
#include "WindowTestSupport.h"
#include "engine/Connect.h"
#include "engine/frmAddIn.h"
#include "qt/AddInView.h"
#include "qt/AddInWindowQt.h"

using namespace window_test;

namespace {
struct NoMessages final : person_test::MessagesOnly {
    void show_Message(std::string_view prompt, std::string_view, qj_dialogs::Icon) override {
        ADD_FAILURE() << prompt;
    }
};

QWidget* addin_Window() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmAddIn") return w;
    return nullptr;
}
}  // namespace

TEST(AddInWindowConnect, MenuEntryCloseButtonAndDisconnection) {
    app();
    engine_test::Fixture f;
    f.project.add_Component("Form1", ComponentType::VBForm);
    MemorySettingsStore settings;
    NoMessages messages;
    Connect connect(settings, qt_AddInWindowFactory(f.config), messages);
    connect.AddinInstance_OnConnection(f.env, kConnectStartup);
    EXPECT_EQ(addin_Window(), nullptr);

    f.env.CommandBars().Item("Add-Ins").Controls().at(0).Execute();
    QWidget* window = addin_Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(connect.FormDisplayed());

    // Close: the window unloads, Connect hides it (loading it again, not shown).
    window->findChild<QPushButton*>("cmdCancel")->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(connect.FormDisplayed());
    EXPECT_TRUE(connect.window()->Loaded());

    f.env.CommandBars().Item("Add-Ins").Controls().at(0).Execute();
    EXPECT_TRUE(window->isVisible());

    // The title bar's close unloads the window; Connect still counts it as displayed.
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(connect.window()->Loaded());
    EXPECT_TRUE(connect.FormDisplayed());
    f.env.CommandBars().Item("Add-Ins").Controls().at(0).Execute();
    EXPECT_TRUE(window->isVisible());

    // Disconnection unloads the window, which stores the options as the user left them.
    window->findChild<QCheckBox*>("Check_simulation")->setChecked(true);
    connect.AddinInstance_OnDisconnection(0);
    EXPECT_EQ(addin_Window(), nullptr);
    EXPECT_EQ(QJ_Language::read_Parameter(f.config, "Preferences", "simulation"), "True");
    EXPECT_EQ(settings.GetSetting(kSettingsApp, kSettingsSection, kDisplayOnConnect), "1");
}
