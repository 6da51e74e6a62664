// The add-in library loaded through the registry: the connection mode the
// host uses, the Add-Ins menu entry, and "DisplayOnConnect" across starts of
// the host: the add-in's window on screen, and what the add-in stores at
// disconnection ("1" only when its window was displayed).
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include "AddInManager.h"
#include "HostTestSupport.h"

using namespace host_test;

namespace {

// Ticks or clears "Loaded" for the first add-in in the Add-In Manager, then OK.
void set_Loaded(HostWindow& w, bool loaded) {
    AddInManager* manager = w.open_AddInManager();
    ASSERT_TRUE(manager);
    auto* list = manager->findChild<QTableWidget*>("List_AddIns");
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->item(0, 0)->text(), "QJ_Language AddIn");
    list->setCurrentCell(0, 0);
    manager->findChild<QCheckBox*>("Check_Loaded")->setChecked(loaded);
    manager->findChild<QDialogButtonBox*>("Buttons")->button(QDialogButtonBox::Ok)->click();
}

}  // namespace

TEST_F(HostTest, StartupAddInGetsItsMenuEntryAndNeverOpensItsWindowItself) {
    register_Library(kLoadAtStartup);
    set_DisplayOnConnect("1");
    auto w = make_Window();
    w->model().connect_StartupAddIns();
    EXPECT_EQ(w->model().connect_Mode(kProgID), 1);
    EXPECT_EQ(menu_Captions(*w), std::vector<std::string>{"QJ_Language"});
    w->fill_AddInsMenu();
    ASSERT_TRUE(menu_Entry(*w, "QJ_Language"));
    EXPECT_FALSE(shown_AddInWindow());
    EXPECT_TRUE(port.messages.empty());

    w->model().shut_Down();  // the window was never shown
    EXPECT_EQ(DisplayOnConnect(), "0");
    EXPECT_TRUE(menu_Captions(*w).empty());
    EXPECT_TRUE(AddInRegistry(registry_file).find(kProgID)->Loaded);
}

TEST_F(HostTest, MenuEntryOpensTheWindowAndTheNextStartReopensItAfterStartUp) {
    register_Library(kLoadOnDemand);
    {
        auto w = make_Window();
        w->model().connect_StartupAddIns();
        EXPECT_FALSE(w->model().is_Connected(kProgID));  // on demand: not at start-up
        set_Loaded(*w, true);
        EXPECT_EQ(w->model().connect_Mode(kProgID), 0);
        ASSERT_TRUE(menu_Entry(*w, "QJ_Language"));
        EXPECT_FALSE(shown_AddInWindow());
        menu_Entry(*w, "QJ_Language")->trigger();
        QWidget* shown = shown_AddInWindow();
        ASSERT_TRUE(shown);
        menu_Entry(*w, "QJ_Language")->trigger();  // again: the same window, in front
        EXPECT_EQ(shown_AddInWindow(), shown);
        w->close();  // disconnects: the window was open
        EXPECT_FALSE(shown_AddInWindow());
    }
    EXPECT_EQ(DisplayOnConnect(), "1");
    EXPECT_TRUE(AddInRegistry(registry_file).find(kProgID)->Loaded);

    // Next start: the add-in the user had loaded comes back after start-up
    // (mode 0) and opens its window by itself; closing now stores "1" again
    // only because the window was shown.
    set_DisplayOnConnect("1");
    {
        auto w = make_Window();
        w->model().connect_StartupAddIns();
        EXPECT_FALSE(w->model().is_Connected(kProgID));
        w->model().connect_RememberedAddIns();
        EXPECT_EQ(w->model().connect_Mode(kProgID), 0);
        EXPECT_TRUE(shown_AddInWindow());
        w->close();
    }
    EXPECT_EQ(DisplayOnConnect(), "1");

    // Loaded after start-up with "0": no window, and "0" is stored.
    set_DisplayOnConnect("0");
    {
        auto w = make_Window();
        w->model().connect_RememberedAddIns();
        EXPECT_EQ(w->model().connect_Mode(kProgID), 0);
        EXPECT_FALSE(shown_AddInWindow());
    }
    EXPECT_EQ(DisplayOnConnect(), "0");
    EXPECT_TRUE(port.messages.empty());
}

TEST_F(HostTest, UnloadingInTheManagerRemovesTheEntryAndIsRemembered) {
    register_Library(kLoadAtStartup);
    auto w = make_Window();
    w->model().connect_StartupAddIns();
    w->fill_AddInsMenu();
    menu_Entry(*w, "QJ_Language")->trigger();
    ASSERT_TRUE(shown_AddInWindow());
    set_Loaded(*w, false);
    EXPECT_FALSE(w->model().is_Connected(kProgID));
    EXPECT_FALSE(shown_AddInWindow());
    EXPECT_EQ(DisplayOnConnect(), "1");
    EXPECT_TRUE(menu_Captions(*w).empty());
    EXPECT_FALSE(menu_Entry(*w, "QJ_Language"));

    // "Load on Startup" cleared in the manager is stored.
    AddInManager* manager = w->open_AddInManager();
    manager->findChild<QCheckBox*>("Check_LoadOnStartup")->setChecked(false);
    manager->reject();  // Cancel changes nothing
    EXPECT_EQ(AddInRegistry(registry_file).find(kProgID)->LoadBehavior, kLoadAtStartup);
    manager = w->open_AddInManager();
    manager->findChild<QCheckBox*>("Check_LoadOnStartup")->setChecked(false);
    manager->accept();
    EXPECT_EQ(AddInRegistry(registry_file).find(kProgID)->LoadBehavior, kLoadOnDemand);

    w->close();
    EXPECT_FALSE(AddInRegistry(registry_file).find(kProgID)->Loaded);
}

TEST_F(HostTest, CommandLineLoadIsModeThreeWithItsMenuEntry) {
    register_Library(kLoadOnDemand);
    set_DisplayOnConnect("1");
    auto w = make_Window();
    ASSERT_TRUE(w->model().connect_AddIn(kProgID, 3));
    EXPECT_EQ(w->model().connect_Mode(kProgID), 3);
    EXPECT_EQ(menu_Captions(*w), std::vector<std::string>{"QJ_Language"});
    EXPECT_FALSE(shown_AddInWindow());
    w->close();
    EXPECT_EQ(DisplayOnConnect(), "0");
}

TEST_F(HostTest, BrokenRegistrationIsReportedAndNothingConnects) {
    register_Library(kLoadAtStartup);
    // The library moved away since it was registered.
    AddInRegistry registry(registry_file);
    RegisteredAddIn moved = *registry.find(kProgID);
    moved.Library = tmp.file("gone/libQJ_Language_AddIn.so");
    registry.write(moved);
    auto w = make_Window();
    w->model().connect_StartupAddIns();
    EXPECT_FALSE(w->model().is_Connected(kProgID));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].first, Icon::Critical);
    EXPECT_NE(port.messages[0].second.find("QJ_Language AddIn could not be loaded"), std::string::npos);
    EXPECT_NE(port.messages[0].second.find(moved.Library), std::string::npos);

    EXPECT_FALSE(w->model().connect_AddIn("No.Such", 0));
    EXPECT_NE(port.messages.back().second.find("No.Such is not registered"), std::string::npos);
    EXPECT_TRUE(menu_Captions(*w).empty());
}

TEST_F(HostTest, AnAddInWhoseConnectionFailsIsNotConnectedAndTakesBackItsEntry) {
    AddInRegistry registry(registry_file);
    NoServices services;
    register_AddIn(registry, FAILING_ADDIN_LIBRARY, services);
    auto w = make_Window();
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(w->model().connect_AddIn("Tests.FailingAddIn", 0));
        EXPECT_FALSE(w->model().is_Connected("Tests.FailingAddIn"));
        EXPECT_TRUE(menu_Captions(*w).empty());
        ASSERT_EQ(port.messages.size(), static_cast<std::size_t>(attempt + 1));
        EXPECT_NE(port.messages.back().second.find("Failing add-in could not be loaded: cannot connect"),
                  std::string::npos);
    }
}

TEST_F(HostTest, AnAddInThatThrowsSomethingElseIsReportedNotFatal) {
    // Its registration throws too, so the entry is written as a user would.
    AddInRegistry(registry_file)
        .write({"Tests.ThrowingAddIn", "Throwing add-in", "", kLoadAtStartup, THROWING_ADDIN_LIBRARY, false});
    auto w = make_Window();
    w->model().connect_StartupAddIns();
    EXPECT_FALSE(w->model().is_Connected("Tests.ThrowingAddIn"));
    // Its connection failed, and so did taking it back: both are said, and the host goes on.
    const std::string failed = "Throwing add-in could not be loaded: the add-in " +
                               std::string(THROWING_ADDIN_LIBRARY) + " failed with an error of unknown type";
    ASSERT_EQ(port.messages.size(), 2u);
    EXPECT_NE(port.messages[0].second.find("failed to disconnect"), std::string::npos)
        << port.messages[0].second;
    EXPECT_NE(port.messages[1].second.find(failed), std::string::npos) << port.messages[1].second;
}

TEST_F(HostTest, TheAddInWindowWorksOnTheHostsProjectAcrossFileOpen) {
    register_Library(kLoadAtStartup);
    const std::string first = copy_Example("First");
    const std::string second = copy_Example("Second");
    auto w = make_Window();
    ASSERT_TRUE(w->open_Project(first));
    w->model().connect_StartupAddIns();
    w->fill_AddInsMenu();
    menu_Entry(*w, "QJ_Language")->trigger();
    QWidget* shown = shown_AddInWindow();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->findChild<QLineEdit*>("Text_ProjectName")->text(), "Invoice");
    EXPECT_EQ(shown->findChild<QLineEdit*>("Text_LanguageFile")->text().toStdString(),
              (fs::path(first).parent_path() / "Invoice.lan").string());

    // Another project while the add-in holds the first: the add-in's next
    // load sees the new one, and nothing it held has gone.
    port.files = {second};
    action(*w, "action_Open")->trigger();
    EXPECT_EQ(w->model().project_File(), second);
    shown->close();  // the add-in's Close: the window is unloaded
    menu_Entry(*w, "QJ_Language")->trigger();
    ASSERT_TRUE(shown_AddInWindow());
    EXPECT_EQ(shown_AddInWindow()->findChild<QLineEdit*>("Text_LanguageFile")->text().toStdString(),
              (fs::path(second).parent_path() / "Invoice.lan").string());
    w->close();
    EXPECT_TRUE(port.messages.empty());
}
