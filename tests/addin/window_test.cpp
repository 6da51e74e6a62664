// The window: what it lists and proposes at load, its preferences, the
// component selection, the language file buttons, the clipboard and the logs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QJ_Language/Admin.h>
#include <QJ_Language/Profile.h>

#include "../MessagesOnly.h"
#include "EngineTestSupport.h"
#include "engine/Connect.h"
#include "engine/Preferences.h"

using namespace engine_test;

namespace {
// Collects the text of every row, or only of the selected rows when selectedOnly is true.
std::vector<std::string> rows(const ListBox& list, bool selectedOnly = false) {
    std::vector<std::string> out;
    for (const auto& row : list.items)
        if (!selectedOnly || row.Selected) out.push_back(row.Text);
    return out;
}
}  // namespace

TEST(AddInWindow, LoadListsTheComponentsAndProposesTheLanguageFile) {
    Fixture f;
    // The list includes a resource file and a module named "modLanguageSupport", and neither is
    // expected to be listed.
    for (auto [name, type] : std::vector<std::pair<std::string, ComponentType>>{
             {"Form1", ComponentType::VBForm},
             {"Module1", ComponentType::StdModule},
             {"Class1", ComponentType::ClassModule},
             {"UserControl1", ComponentType::UserControl},
             {"PropertyPage1", ComponentType::PropPage},
             {"UserDocument1", ComponentType::DocObject},
             {"Res", ComponentType::ResFile},
             {"modLanguageSupport", ComponentType::StdModule},
             {"ModLanguageSupport2", ComponentType::StdModule}})
        f.project.add_Component(name, type);
    f.open();
    // Every listed row is selected at load, and each type gets its own tag. "ModLanguageSupport2"
    // is still listed, whereas "modLanguageSupport" is left out.
    const std::vector<std::string> expected = {"Form1 (FRM)",
                                               "Module1 (BAS)",
                                               "Class1 (CLS)",
                                               "UserControl1 (CTL)",
                                               "PropertyPage1 (PAG)",
                                               "UserDocument1 (DOB)",
                                               "ModLanguageSupport2 (BAS)"};
    EXPECT_EQ(rows(f.window->ListBox_Components, true), expected);
    // The proposed language file sits in the project's folder and is named after the project, with
    // the ".lan" extension.
    EXPECT_EQ(f.window->Text_LanguageFile, f.tmp.file("Project1.lan"));
    EXPECT_EQ(f.window->Text_ProjectName, "Project1");
    EXPECT_EQ(f.window->Caption, "QJ_Language AddIn " + QJ_Language::Admin().version());

    // This project is added without a path, so it stands for a project that has not been saved
    // yet.
    MemoryEnvironment unsaved;
    unsaved.add_Project("Project1");
    f.window->Unload();
    f.window->set_VBInstance(&unsaved);
    f.window->Show();
    // With no folder to use, the proposal is just the bare file name.
    EXPECT_EQ(f.window->Text_LanguageFile, "Project1.lan");
}

TEST(AddInWindow, TheProposedLanguageFileIsAPlainFileInTheProjectsFolder) {
    // Each dot, slash, backslash, colon, star, question mark, space, tab and NUL shown here
    // becomes "_". For example, "../outside/evil" gives "___outside_evil", and an empty name falls
    // back to "Project".
    const std::pair<std::string, std::string> cases[] = {
        {"Project1", "/p/Project1.lan"},
        {"../outside/evil", "/p/___outside_evil.lan"},
        {"a\\b:c*?", "/p/a_b_c__.lan"},
        {"..", "/p/__.lan"},
        {".hidden", "/p/_hidden.lan"},
        {"name. ", "/p/name__.lan"},
        {std::string("x\ty\0", 4), "/p/x_y_.lan"},
        {"", "/p/Project.lan"},
    };
    for (const auto& [name, lan] : cases) {
        SCOPED_TRACE(name);
        Fixture f;
        MemoryEnvironment env;
        env.add_Project(name, "/p/P.vbp");
        // The window is built here instead of through f.open() so that it reads this environment,
        // whose project has the case's name.
        f.window = std::make_unique<frmAddIn>(f.port, f.config);
        f.window->set_VBInstance(&env);
        f.window->Show();
        EXPECT_EQ(f.window->Text_LanguageFile, lan);
        EXPECT_EQ(f.window->Text_ProjectName, name);  // parameter names keep the project's own name
    }
}

// A view hears of Show, Hide and Unload with the fields already as they end
// up, so what it shows is never a step behind.
TEST(AddInWindow, TheListenerHearsShowHideAndUnloadAfterTheFieldsChanged) {
    Fixture f;
    f.project.add_Component("Form1", ComponentType::VBForm);
    frmAddIn window(f.port, f.config);
    window.set_VBInstance(&f.env);
    // Heard records Loaded() and Visible() at every notification. At the first one it also records
    // the row count, proving the fields were already filled.
    struct Heard final : frmAddIn::Listener {
        frmAddIn* form = nullptr;
        std::vector<std::pair<bool, bool>> loaded_visible;
        std::size_t first_rows = 0;
        void fields_Changed() override {
            if (loaded_visible.empty()) first_rows = form->ListBox_Components.ListCount();
            loaded_visible.emplace_back(form->Loaded(), form->Visible());
        }
    } heard;
    heard.form = &window;
    window.set_Listener(&heard);
    window.Hide();  // loads, not shown
    window.Show();
    window.Unload();
    window.Unload();  // not loaded: nothing changes, nothing heard
    // Three notifications arrive: Hide loads the window but keeps it hidden, Show makes it
    // visible, and the first Unload clears both flags.
    EXPECT_EQ(heard.loaded_visible,
              (std::vector<std::pair<bool, bool>>{{true, false}, {true, true}, {false, false}}));
    EXPECT_EQ(heard.first_rows, 1u);  // the load had listed the component
    // With the listener removed, a later Show notifies no one, so the count stays at 3.
    window.set_Listener(nullptr);
    window.Show();
    EXPECT_EQ(heard.loaded_visible.size(), 3u);
}

TEST(AddInWindow, PreferencesReadTheirDefaultsAndAreStoredAtUnload) {
    Fixture f;
    f.open();
    // Defaults when the configuration holds no stored preferences.
    EXPECT_EQ(f.window->Check_deletelan, 0);
    EXPECT_EQ(f.window->Check_simulation, 0);
    EXPECT_EQ(f.window->Check_process_Components, 1);
    EXPECT_EQ(f.window->Check_process_SourceCode, 1);
    f.window->Check_simulation = 1;
    f.window->Check_process_SourceCode = 0;
    // Unload writes every preference to the "Preferences" section, as "True" or "False".
    f.window->Unload();
    EXPECT_EQ(QJ_Language::read_Parameter(f.config, "Preferences", "simulation"), "True");
    EXPECT_EQ(QJ_Language::read_Parameter(f.config, "Preferences", "process_SourceCode"), "False");

    // "True", "true", "-1" and "2" read as true, while "yes" and "0" read as false.
    const std::pair<std::string, bool> values[] = {{"yes", false}, {"True", true}, {"true", true},
                                                   {"-1", true},   {"0", false},   {"2", true}};
    for (const auto& [text, expected] : values) {
        SCOPED_TRACE(text);
        QJ_Language::write_Parameter(f.config, "Preferences", "deletelan", text);
        EXPECT_EQ(get_DeleteLan(f.config), expected);
    }
    // An empty value falls back to the default, which is true for process_Components.
    QJ_Language::write_Parameter(f.config, "Preferences", "process_Components", "");
    EXPECT_TRUE(get_ProcessComponents(f.config));
}

TEST(AddInWindow, ComponentSelectionByType) {
    Fixture f;
    f.project.add_Component("Form1", ComponentType::VBForm);
    f.project.add_Component("Module1", ComponentType::StdModule);
    f.project.add_Component("Form2", ComponentType::VBMDIForm);
    f.open();
    // Unchecking chkFRM and calling its click handler deselects both forms, including the MDI form
    // Form2, and leaves only Module1 selected.
    f.window->chkFRM = 0;
    f.window->chkFRM_Click();
    EXPECT_EQ(rows(f.window->ListBox_Components, true), std::vector<std::string>{"Module1 (BAS)"});
    // Unselect all clears every row but leaves the type boxes, such as chkBAS, checked.
    f.window->cmdUnSelectAll();
    EXPECT_EQ(f.window->ListBox_Components.SelCount(), 0u);
    EXPECT_EQ(f.window->chkBAS, 1);
    // Select all selects all three rows and checks chkFRM again.
    f.window->cmdSelectAll_Components();
    EXPECT_EQ(f.window->ListBox_Components.SelCount(), 3u);
    EXPECT_EQ(f.window->chkFRM, 1);
}

TEST(AddInWindow, LanguageFileButtons) {
    Fixture f;
    f.open();
    // With no language file open, saving only shows a popup.
    f.window->ButtonPlus_save();
    EXPECT_EQ(f.port.popup_Messages(),
              std::vector<std::string>{"Please create or open a language file before saving"});

    f.port.popups.clear();
    // A missing file produces exactly one warning popup, and the save button stays disabled.
    f.window->open_ProjectLanguageFile(f.tmp.file("none.lan"));
    ASSERT_EQ(f.port.popups.size(), 1u);
    EXPECT_EQ(f.port.popups[0].message, "Language file not found");
    EXPECT_EQ(f.port.popups[0].kind, kPopUpWarning);
    EXPECT_FALSE(f.window->ButtonPlus_save_Enabled);

    // Cancel keeps the box's file; a chosen file is opened.
    f.window->Command_browse();
    EXPECT_EQ(f.window->Text_LanguageFile, f.tmp.file("Project1.lan"));
    // The browse dialog opens with this title and a "*.lan" filter.
    EXPECT_EQ(f.port.dialogs.at(0).DialogTitle, "Find language file");
    EXPECT_EQ(f.port.dialogs.at(0).FileName, "*.lan");
    // A file holding one index, 12, with its English text, saved to disk before it is browsed to.
    QJ_Language::ConfigurationFile db;
    db.LanguageFileName = f.tmp.file("other.lan");
    db.indexes = {{12, "#reserved", 0}};
    db.Languages = {{1, "English", 0}};
    db.Translations = {{{1, "English", 0}, {12, "#reserved", 0}, 0, "Twelve"}};
    QJ_Language::Admin().save_LanguageFile(db);
    // The port will return this file from the next dialog, so this browse opens it.
    f.port.files = {f.tmp.file("other.lan")};
    f.window->Command_browse();
    EXPECT_EQ(f.window->database().LanguageFileName, f.tmp.file("other.lan"));
    EXPECT_TRUE(f.window->ButtonPlus_save_Enabled);
    EXPECT_EQ(f.window->StatusBar_Main_Panel1, "Language file loaded");
    // A pattern counts as found when a file matches it.
    EXPECT_TRUE(f.window->open_ProjectLanguageFile(f.tmp.file("oth*.lan")) == false);
    EXPECT_NE(f.port.popups.back().message, "Language file not found");
}

TEST(AddInWindow, ManualStringsAndClipboard) {
    Fixture f;
    f.open();
    f.port.inputs = {"Hello"};
    // Without a language file the command shows a popup and never asks for input.
    f.window->Command_AddManually();
    EXPECT_EQ(f.port.popup_Messages(),
              std::vector<std::string>{"Please create or open a language file before adding a string"});
    EXPECT_TRUE(f.port.input_prompts.empty());

    QJ_Language::ConfigurationFile db;
    db.LanguageFileName = f.lan();
    db.indexes = {{12, "Project1.Form1.Caption", 0}};
    db.Languages = {{1, "English", 0}};
    db.Translations = {{{1, "English", 0}, {12, "Project1.Form1.Caption", 0}, 0, "Main"}};
    QJ_Language::Admin().save_LanguageFile(db);
    f.window->open_ProjectLanguageFile(f.lan());
    // Answers are taken in order. The all-blank one adds nothing, and the next one is trimmed to
    // "Hello".
    f.port.inputs = {"   ", "  Hello "};
    f.window->Command_AddManually();  // blanks: nothing
    f.window->Command_AddManually();
    EXPECT_EQ(f.port.input_prompts.at(0), "Type new string to add to current language (English)");
    EXPECT_EQ(f.window->StatusBar_Main_Panel1, "String added manually (Hello)");
    const auto saved = QJ_Language::Admin().get_ConfigurationFile(f.lan());
    ASSERT_EQ(saved.indexes.size(), 2u);
    // The new index is one above the highest existing one: 12 + 1 = 13, named "#reserved".
    EXPECT_EQ(saved.indexes[1].iniID, 13);
    EXPECT_EQ(saved.indexes[1].Name, "#reserved");
    EXPECT_EQ(saved.Translations[1].value, "Hello");

    f.window->ButtonPlus_copyObjects();
    // Each index is copied as "id, name", and the lines are joined with "\r\n".
    EXPECT_EQ(f.port.clipboard, "12, Project1.Form1.Caption\r\n13, #reserved");
    f.window->ButtonPlus_copyTranslations();
    // Each translation line reads "id, name, language, value".
    EXPECT_EQ(f.port.clipboard, "12, Project1.Form1.Caption, English, Main");
    EXPECT_EQ(f.port.popups.back().message, "Check the clipboard...");
}

TEST(AddInWindow, LogsAndNotices) {
    Fixture f;
    f.open();
    // Kind 1 writes to the replaced log and kind 2 to the ignored log. The time goes up by one
    // second per kept entry: A is 10:00:01 and B is 10:00:02, so the blank entry is dropped and
    // uses no second.
    f.window->add_Log("A", 1);
    f.window->add_Log("   ", 1);
    f.window->add_Log("B", 1);
    f.window->add_Log("C", 2);
    // Entries are listed newest first and joined with "\r\n".
    EXPECT_EQ(f.window->ReplacedLog(), "10:00:02 - B\r\n10:00:01 - A");
    EXPECT_EQ(f.window->Label_ReplacedCount(), 2);
    EXPECT_EQ(f.window->Label_IgnoredCount(), 1);
    // The boxes show the logs as the run last showed them.
    EXPECT_EQ(f.window->Text_Log_replace(), "");
    // The copy takes what the box shows, and the box is still empty because no run has happened.
    f.window->ButtonPlus_copyToClipbpard(1);
    EXPECT_EQ(f.port.clipboard, "");

    f.window->AddLocalLog("first ");
    f.window->AddLocalLog("  ");
    f.window->AddLocalLog("second");
    // Local entries go on from 10:00:04. "first " loses its trailing space, and the blank entry is
    // dropped.
    EXPECT_EQ(f.window->LogText(), "10:00:05 - second\r\n10:00:04 - first");

    f.port.popups.clear();
    // The second argument is in seconds: 10 becomes 10000 ms for kind 0. Kind 1 is shown for 32000
    // ms and also copies its message to the clipboard. Kind 7 shows nothing.
    f.window->ShowPopUpMessage("notice", 10, 0);
    f.window->ShowPopUpMessage("broken", 10, 1);
    f.window->ShowPopUpMessage("nothing", 10, 7);
    ASSERT_EQ(f.port.popups.size(), 2u);
    EXPECT_EQ(f.port.popups[0].milliseconds, 10000);
    EXPECT_EQ(f.port.popups[1].milliseconds, 32000);
    EXPECT_EQ(f.port.clipboard, "broken");
}

TEST(AddInWindow, NewestFirstLogKeepsEveryEntryAcrossGrowth) {
    NewestFirstLog log;
    std::string expected;
    // 2000 entries of lengths that vary with i % 37 make the buffer grow many times. The text must
    // still equal every entry, newest first, joined with "\r\n".
    for (int i = 0; i < 2000; ++i) {
        const std::string entry =
            "entry " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 37), 'x');
        log.prepend(entry);
        expected = expected.empty() ? entry : entry + "\r\n" + expected;
    }
    EXPECT_EQ(log.text(), expected);
    log.clear();
    // trim_Blanks removes the spaces around the only entry.
    log.prepend("  only  ");
    log.trim_Blanks();
    EXPECT_EQ(log.text(), "only");
}

TEST(AddInWindow, ConfigLivesBesideTheAddInWhenItsFolderIsWritable) {
    const fs::path folder = addin_LibraryFolder();
    EXPECT_TRUE(fs::is_directory(folder));
    // The location is checked only when the library folder is writable.
    if (access(folder.c_str(), W_OK) == 0)
        EXPECT_EQ(fs::path(default_ConfigFileName()), folder / "config.ini");
}

TEST(AddInWindow, ConnectShowsClosesAndReloadsTheWindow) {
    Fixture f;
    f.project.add_Component("Form1", ComponentType::VBForm);
    person_test::MessagesOnly boxes;
    MemorySettingsStore settings;
    frmAddIn* window = nullptr;
    // Connect gets a settings store, a factory whose window pointer the test keeps, and a
    // message-box sink.
    Connect connect(
        settings,
        [&] {
            auto w = std::make_unique<frmAddIn>(f.port, f.config);
            window = w.get();
            return w;
        },
        boxes);
    connect.AddinInstance_OnConnection(f.env, kConnectStartup);
    // After a startup connection, running the menu command creates the window, shows it, and lists
    // the project's form.
    connect.MenuCommandBarControl()->Execute();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(rows(window->ListBox_Components), std::vector<std::string>{"Form1 (FRM)"});

    // Close stores the preferences, hides the window and loads it again unseen.
    window->Check_simulation = 1;
    // Cancel stores the preferences, hides the window and reloads it unseen, and the changed
    // option survives the reload.
    window->cmdCancel();
    EXPECT_FALSE(connect.FormDisplayed());
    EXPECT_TRUE(window->Loaded());
    EXPECT_FALSE(window->Visible());
    EXPECT_EQ(window->Check_simulation, 1);
    EXPECT_EQ(QJ_Language::read_Parameter(f.config, "Preferences", "simulation"), "True");
    connect.AddinInstance_OnDisconnection(0);
    // Because the window was not displayed at disconnection, the display-on-connect setting is
    // stored as "0".
    EXPECT_EQ(settings.GetSetting(kSettingsApp, kSettingsSection, kDisplayOnConnect), "0");
}
