// The add-in window's controls: names, captions, tooltips, access keys,
// enabled states and size as the window's design gives them, and the
// fields shown and read back.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTest>

#include "WindowTestSupport.h"
#include "engine/frmAddIn.h"
#include "environment/FileEnvironment.h"
#include "qt/AddInView.h"
#include "qt/AddInWindowQt.h"
#include "qt/WidgetPort.h"

using namespace window_test;

namespace {

// A window over the engine tests' in-memory project with three components.
struct WindowFixture {
    // The engine fixture supplies the in-memory project, its environment, the config.ini path, the
    // temporary folder and the language file path.
    engine_test::Fixture engine;
    // The script is declared before the window, so it outlives the ScriptedDialogs that hold it by
    // reference. Tests fill its queues after construction and read its records afterwards.
    ScriptedDialogs::Script script;
    std::unique_ptr<AddInWindowQt> window;

    // Any extra form is added after the three fixed components, so it is the list's last row.
    explicit WindowFixture(const std::string& another_form = {}) {
        app();
        engine.project.add_Component("Form1", ComponentType::VBForm);
        engine.project.add_Component("Module1", ComponentType::StdModule);
        engine.project.add_Component("Class1", ComponentType::ClassModule);
        if (!another_form.empty()) engine.project.add_Component(another_form, ComponentType::VBForm);
        window = std::make_unique<AddInWindowQt>(engine.config, std::make_unique<ScriptedDialogs>(script));
        // The instance is set before Show. The load test expects Show to fill the fields from the
        // project's name and components.
        window->set_VBInstance(&engine.env);
        window->port().set_YieldInterval(0);
        window->Show();
    }
    // Every lookup by object name starts at the view widget.
    QWidget* root() { return &window->view(); }
};

// One expected control: its object name, its caption and its tooltip.
struct Control {
    const char* name;
    const char* caption;  // nullptr: none to check
    const char* tooltip;  // "" for none
};

// Buttons and check boxes give their text, labels their text and group boxes their title. Any
// other widget gives an empty string, so only a null caption skips the check for it.
QString caption_Of(QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
    return {};
}

}  // namespace

// Checks every named control against the designed caption and tooltip, the tab texts, the title
// and the access-key buddies.
TEST(AddInWindow, EveryCaptionAndTooltipAsDesigned) {
    WindowFixture f;
    const std::vector<Control> controls = {
        {"Labels(0)", "&Language file:", ""},
        {"Labels(1)", "VB project language is:", ""},
        {"Labels(7)", "Project name is:", ""},
        {"Text_LanguageFile", nullptr,
         "This is the file to be included into your VB project installation package: it contains all "
         "languages references"},
        {"Text_ProjectLanguage", nullptr, "This the language used and hard coded into your project"},
        {"Text_ProjectName", nullptr, "This is the name to be used fo retrieving traslations!"},
        {"Command_browse", "", "Open language file"},
        {"ButtonPlus_save", "", "Save current language file"},
        {"cmdProcessProject", "Process Project...", "Sart handling your source code"},
        {"Command_AddManually", "Add new string", "Add a new string manually"},
        {"Labels(2)", "&Components", ""},
        {"fraComponentsTypes", "Components &Types", ""},
        {"chkFRM", "FRM", ""},
        {"chkBAS", "BAS", ""},
        {"chkCLS", "CLS", ""},
        {"chkCTL", "CTL", ""},
        {"chkPAG", "PAG", ""},
        {"chkDOB", "DOB", ""},
        {"cmdSelectAll_Components", "Select all", "Select all"},
        {"cmdUnSelectAll", "Unselect all", "Deselect all"},
        {"Label_KeywordsInstr", "Exclude code lines which contain word (instr):", ""},
        {"Label_KeywordsSeparated", "Exclude code lines which contain separated word:", ""},
        {"ButtonPlus_OrphansLan", "Show orphans in lan file",
         "Shows strings into .lan file that are not referred from your source code"},
        {"ButtonPlus_OrphansSourceCode", "Show orphans in code",
         "Shows source code (\"MyQJ_Language.Translate\") that referers to an unexisting string into .lan "
         "file"},
        {"ButtonPlus_Cancel", "stop", "Stop orphans processes"},
        {"Command_showSC", "Show me rows will be added to my source code", "Add a new string manually"},
        {"Check_deletelan", "Delete .lan if exists", ""},
        {"Check_simulation", "Only simulation",
         "If checked, no modification will be applied to original source code but language file will be "
         "created without translated source code lines"},
        {"Check_process_Components", "Process all components (forms, user controls...)",
         "Turn this checked if you wish to let QJ_Language to see into properties of all your project "
         "components"},
        {"Check_process_SourceCode", "Process all source code",
         "Turn this checked if you wish to let QJ_Language to see into source code of your project"},
        {"Check_askconfirmationreplacing", "Ask confirmation before replacing a string",
         "In source code, if a string is found, QJ_Language will ask you the permission to replace it: it's "
         "suggested to set this option ON"},
        {"Frame_debug", "Debug", ""},
        {"ButtonPlus_copyObjects", "Object's name", "Copy all objects' name into the clipboard"},
        {"ButtonPlus_copyTranslations", "Translations values", "Copy all objects' name into the clipboard"},
        {"Labels(4)", "To replace/replaced", ""},
        {"Labels(5)", "To ignore/ignored", ""},
        {"ButtonPlus_copyToClipbpard(0)", "", "Copy this text to the clipboard"},
        {"ButtonPlus_copyToClipbpard(1)", "", "Copy this text to the clipboard"},
        {"cmdCancel", "Close", "Close QJ_Language AddIn"},
    };
    // find has already failed the test for a missing widget; continue only avoids using the null
    // pointer.
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        QWidget* w = find(f.root(), c.name);
        if (!w) continue;
        // An empty caption is still compared, so picture buttons must show no text.
        if (c.caption) {
            EXPECT_EQ(caption_Of(w).toStdString(), c.caption);
        }
        // The tooltip is always compared, and "" requires that none is set.
        EXPECT_EQ(w->toolTip().toStdString(), c.tooltip);
    }
    // These widgets show varying content, so only their presence is checked.
    for (const char* name :
         {"ListBox_Components", "List_KeywordsToExclude_Instr", "List_KeywordsToExclude_Separated",
          "Label_ReplacedCount", "Label_IgnoredCount", "Text_Log_replace", "Text_Log_ignore",
          "StatusBar_Main", "ProgressBar_main", "ProgressBar_extraction", "ProgressBar_sub"})
        EXPECT_NE(f.root()->findChild<QWidget*>(name), nullptr) << name;

    auto* tabs = find<QTabWidget>(f.root(), "SSTab_Main");
    ASSERT_EQ(tabs->count(), 5);
    // The texts include their leading spaces and & access-key marks exactly as designed.
    const char* tab_captions[] = {" Project", " &Process", "E&xclude", "Options", "Logs"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(tabs->tabText(i).toStdString(), tab_captions[i]);
    // The title bar shows the form's Caption; rfind with position 0 checks only that it starts
    // with the prefix.
    EXPECT_EQ(f.root()->windowTitle().toStdString(), f.window->form().Caption);
    EXPECT_EQ(f.window->form().Caption.rfind("QJ_Language AddIn ", 0), 0u);

    // The labels with access keys lead to their boxes.
    EXPECT_EQ(find<QLabel>(f.root(), "Labels(0)")->buddy(), find(f.root(), "Text_LanguageFile"));
    // Buddies let the access key in a label's caption move the focus to the box that follows it.
    EXPECT_EQ(find<QLabel>(f.root(), "Labels(2)")->buddy(), find(f.root(), "ListBox_Components"));
}

// Loading shows the project's fields, the designed enabled and visible states, and a fixed size.
TEST(AddInWindow, LoadShowsTheFieldsWithTheDesignedStatesAndSize) {
    WindowFixture f;
    QWidget* root = f.root();
    EXPECT_TRUE(root->isVisible());
    // At load, Save and the orphan stop button are disabled while processing is enabled.
    EXPECT_FALSE(find(root, "ButtonPlus_save")->isEnabled());
    EXPECT_FALSE(find(root, "ButtonPlus_Cancel")->isEnabled());
    EXPECT_TRUE(find(root, "cmdProcessProject")->isEnabled());
    // The three progress bars are hidden until a run shows them.
    for (const char* bar : {"ProgressBar_main", "ProgressBar_extraction", "ProgressBar_sub"})
        EXPECT_FALSE(find(root, bar)->isVisible()) << bar;

    EXPECT_EQ(find<QLineEdit>(root, "Text_ProjectName")->text(), "Project1");
    EXPECT_EQ(find<QLineEdit>(root, "Text_ProjectLanguage")->text(), "English");
    EXPECT_EQ(find<QLineEdit>(root, "Text_LanguageFile")->text().toStdString(), f.engine.lan());
    auto* list = find<QListWidget>(root, "ListBox_Components");
    // The list holds the three fixture components, each shown as its name with its type in
    // parentheses, and all of them selected.
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), "Form1 (FRM)");
    EXPECT_TRUE(list->item(0)->isSelected() && list->item(1)->isSelected() && list->item(2)->isSelected());
    // The first keyword row from config.ini loads ticked.
    EXPECT_EQ(find<QListWidget>(root, "List_KeywordsToExclude_Instr")->item(0)->checkState(), Qt::Checked);
    EXPECT_TRUE(find<QCheckBox>(root, "Check_process_SourceCode")->isChecked());
    EXPECT_FALSE(find<QCheckBox>(root, "Check_simulation")->isChecked());

    // One size: 6180 x 6885 twips at the screen's resolution, whatever is asked.
    const double dpi_x = root->logicalDpiX(), dpi_y = root->logicalDpiY();
    // A twip is 1/1440 inch, and adding 0.5 rounds to the nearest pixel. At 96 dpi, 6180 × 96 /
    // 1440 = 412 and 6885 × 96 / 1440 = 459.
    const QSize expected(static_cast<int>(6180 * dpi_x / 1440 + 0.5),
                         static_cast<int>(6885 * dpi_y / 1440 + 0.5));
    EXPECT_EQ(root->size(), expected);
    // The size is fixed, so a resize request leaves it unchanged.
    root->resize(900, 900);
    EXPECT_EQ(root->size(), expected);
}

// What the user changes in the widgets is what the form's handlers and the stored options see.
TEST(AddInWindow, ClicksCarryTheUsersEditsIntoTheHandlers) {
    WindowFixture f;
    QWidget* root = f.root();
    auto* list = find<QListWidget>(root, "ListBox_Components");

    // Unticking FRM deselects only the form; Unselect all leaves the boxes ticked.
    find<QCheckBox>(root, "chkFRM")->click();
    // Unticking FRM sets the form field to 0 and deselects only Form1, so Module1 stays selected.
    EXPECT_EQ(f.window->form().chkFRM, 0);
    EXPECT_FALSE(list->item(0)->isSelected());
    EXPECT_TRUE(list->item(1)->isSelected());
    // Unselect all clears the list but leaves the type boxes ticked.
    find<QPushButton>(root, "cmdUnSelectAll")->click();
    EXPECT_EQ(list->selectedItems().size(), 0);
    EXPECT_TRUE(find<QCheckBox>(root, "chkBAS")->isChecked());
    // Select all ticks FRM again and selects everything.
    find<QPushButton>(root, "cmdSelectAll_Components")->click();
    // Select all ticks FRM again as well as selecting every row.
    EXPECT_TRUE(find<QCheckBox>(root, "chkFRM")->isChecked());
    EXPECT_EQ(list->selectedItems().size(), 3);

    // What the user typed is what the run checks.
    find<QLineEdit>(root, "Text_ProjectLanguage")->setText("  ");
    // A language of only blanks counts as missing, and the run stops with a pop-up before asking
    // anything.
    find<QPushButton>(root, "cmdProcessProject")->click();
    EXPECT_EQ(f.window->port().popUp().text(), "Please type the language for your project!");
    find<QLineEdit>(root, "Text_ProjectLanguage")->setText("Italiano");
    // With the language fixed, an empty project name is the next check to stop the run.
    find<QLineEdit>(root, "Text_ProjectName")->setText("");
    find<QPushButton>(root, "cmdProcessProject")->click();
    EXPECT_EQ(f.window->port().popUp().text(), "Please type the project name!");
    // The run stopped, yet the typed language still reached the form. No yes/no question was asked
    // in either attempt.
    EXPECT_EQ(f.window->form().Text_ProjectLanguage, "Italiano");
    EXPECT_TRUE(f.script.questions.empty());

    // Options ticked by the user are what Unload stores.
    find<QCheckBox>(root, "Check_simulation")->setChecked(true);
    // Close hides the window, and unloading writes the ticked options into config.ini as "True".
    find<QPushButton>(root, "cmdCancel")->click();
    EXPECT_FALSE(root->isVisible());
    EXPECT_EQ(QJ_Language::read_Parameter(f.engine.config, "Preferences", "simulation"), "True");
}

// The update option and the code page are read from the widgets, stored on Close and shown again
// on the next load.
TEST(AddInWindow, TheOptionsTabsChangedTextsAndCodePageChoicesAreKeptInConfigIni) {
    WindowFixture f;
    QWidget* root = f.root();
    const std::string& config = f.engine.config;
    auto* update = find<QCheckBox>(root, "Check_update_changed");
    EXPECT_FALSE(update->isChecked());  // off unless chosen
    EXPECT_EQ(update->text(), "Store texts changed since stored");
    auto* codepage = find<QComboBox>(root, "Combo_Codepage");
    EXPECT_TRUE(codepage->isEditable());
    // The combo loads with no code page chosen, although its list offers values such as 932.
    EXPECT_EQ(codepage->currentText(), "");
    EXPECT_GE(codepage->findText("932"), 0);
    EXPECT_EQ(find<QLabel>(root, "Label_Codepage")->buddy(), codepage);
    // The in-memory project has no file to guess from.
    EXPECT_EQ(find<QLabel>(root, "Label_DetectedCodepage")->text(), "Detected: none (ASCII only)");

    update->setChecked(true);
    codepage->setCurrentText("windows-1251");
    f.window->view().pull();  // what a handler is given
    // The ticked box reaches the form as 1, and the typed code page reaches it as text.
    EXPECT_EQ(f.window->form().Check_update_changed, 1);
    EXPECT_EQ(f.window->form().Combo_Codepage, "windows-1251");
    // Closing writes both values to the Preferences section.
    find<QPushButton>(root, "cmdCancel")->click();
    EXPECT_EQ(QJ_Language::read_Parameter(config, "Preferences", "update_Changed"), "True");
    EXPECT_EQ(QJ_Language::read_Parameter(config, "Preferences", "codepage"), "windows-1251");

    // A new load shows what the file says.
    QJ_Language::write_Parameter(config, "Preferences", "codepage", "932");
    // Show reloads from config.ini: the stored True keeps the box ticked, and the written 932
    // becomes the combo text.
    f.window->Show();
    EXPECT_TRUE(update->isChecked());
    EXPECT_EQ(codepage->currentText(), "932");

    // Over a project on disk the window shows what its files look written in.
    auto bulgarian =
        FileEnvironment::open(std::string(QJ_TEST_DATA_DIR) + "/process/cyrillic/input/Schet.vbp");
    // A second window over the same config.ini, pointed at the Cyrillic fixture project on disk,
    // reports the code page found in its files.
    AddInWindowQt over(config, std::make_unique<ScriptedDialogs>(f.script));
    over.set_VBInstance(bulgarian.get());
    over.Show();
    EXPECT_EQ(find<QLabel>(&over.view(), "Label_DetectedCodepage")->text(), "Detected: windows-1251");
}

// Adding refuses a word already listed, ignoring case; deleting removes only ticked rows and
// rewrites the list in config.ini.
TEST(AddInWindow, KeywordRowsCheckedByTheUserAreTheOnesDeleted) {
    WindowFixture f;  // its config.ini holds one keyword per list: "zzqq-none"
    QWidget* root = f.root();
    auto* list = find<QListWidget>(root, "List_KeywordsToExclude_Instr");
    // Two queued answers serve two Add clicks. The second differs only in case and is refused.
    f.script.inputs = {"Select", "select"};
    find<QPushButton>(root, "Command_KeywordAdd_Instr")->click();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), "Select");
    find<QPushButton>(root, "Command_KeywordAdd_Instr")->click();  // the same word: refused
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(f.window->port().popUp().text(), "Keyword already into the list!");

    // Untick all, then tick only the zzqq row, so Delete removes just that row.
    find<QPushButton>(root, "ButtonPlus_UnAllInstr")->click();
    EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
    list->item(0)->setCheckState(Qt::Checked);
    find<QPushButton>(root, "Command_KeywordDelete_Instr")->click();
    ASSERT_EQ(list->count(), 1);
    // The kept word is compared in lower case, so either stored spelling passes.
    EXPECT_EQ(list->item(0)->text().toLower(), "select");
    // config.ini now counts one keyword, and entry 1 is no longer the zzqq word.
    EXPECT_EQ(QJ_Language::read_Parameter(f.engine.config, "KeywordsInstr", "Number"), "1");
    EXPECT_EQ(QJ_Language::read_Parameter(f.engine.config, "KeywordsInstr", "1").find("zzqq"),
              std::string::npos);
}

// A double-click on the window's background writes the language file.
TEST(AddInWindow, DoubleClickOnTheBackgroundSavesTheLanguageFile) {
    WindowFixture f;
    QWidget* root = f.root();
    // A run creates the language file; removing it lets the double-click's save be seen.
    find<QPushButton>(root, "cmdProcessProject")->click();
    ASSERT_TRUE(fs::exists(f.engine.lan()));
    fs::remove(f.engine.lan());
    // The click lands two pixels inside the window's bottom-left corner.
    QTest::mouseDClick(root, Qt::LeftButton, {}, QPoint(2, root->height() - 2));
    EXPECT_TRUE(fs::exists(f.engine.lan()));
}

// Browse passes its title, default name and filter to the file dialog; a cancel keeps the typed
// name, and a chosen path is shown even if the file is missing.
TEST(AddInWindow, CancelledBrowseKeepsTheNameAndAChosenFileOpens) {
    WindowFixture f;
    QWidget* root = f.root();
    auto* box = find<QLineEdit>(root, "Text_LanguageFile");
    box->setText("kept.lan");
    // nullopt makes the scripted dialog answer as cancelled, with chosen left false.
    f.script.files.push_back(std::nullopt);
    find<QPushButton>(root, "Command_browse")->click();
    ASSERT_EQ(f.script.dialogs.size(), 1u);
    EXPECT_EQ(f.script.dialogs[0].title, "Find language file");
    EXPECT_EQ(f.script.dialogs[0].file_name, "*.lan");
    // The filter is 23 characters of text plus two NULs, 25 in all. The length argument keeps the
    // NULs, which a plain C-string constructor would drop.
    EXPECT_EQ(f.script.dialogs[0].filter, std::string("Languages Files (*.lan)\0\0", 25));
    EXPECT_EQ(box->text(), "kept.lan");

    // A missing file: the pop-up warns, Save stays disabled.
    f.script.files.push_back(f.engine.tmp.file("missing.lan"));
    // The scripted dialog returns a path to a file that does not exist. The box shows the path,
    // the pop-up warns and Save stays disabled.
    find<QPushButton>(root, "Command_browse")->click();
    EXPECT_EQ(box->text().toStdString(), f.engine.tmp.file("missing.lan"));
    EXPECT_EQ(f.window->port().popUp().text(), "Language file not found");
    EXPECT_TRUE(f.window->port().popUp().isVisible());
    EXPECT_FALSE(find(root, "ButtonPlus_save")->isEnabled());
}

// Focusing a text box selects its whole text.
TEST(AddInWindow, TextBoxesSelectTheirWholeTextOnFocus) {
    WindowFixture f;
    QWidget* root = f.root();
    // The window is activated so that the focus changes below take effect.
    root->activateWindow();
    auto* name = find<QLineEdit>(root, "Text_ProjectName");
    // Focus is placed elsewhere first, so the name box receives a fresh focus-in.
    find(root, "Text_ProjectLanguage")->setFocus();
    name->setFocus();
    // Queued events run before the selection is read.
    QTest::qWait(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(name->selectedText(), "Project1");
}

// The picture buttons must show their own drawings, not the current style's standard icons.
TEST(AddInWindow, PictureButtonsShowPicturesOfTheirOwnOnAnyDesktop) {
    WindowFixture f;
    // Each button's icon is rendered at 24×24 so the images can be compared pixel for pixel.
    const auto picture = [&](const char* name) {
        return find<QPushButton>(f.root(), name)->icon().pixmap(24, 24).toImage();
    };
    const QImage open = picture("Command_browse");
    const QImage save = picture("ButtonPlus_save");
    const QImage copy = picture("ButtonPlus_copyToClipbpard(0)");
    // Both copy buttons share one picture, and the open, save and copy pictures all differ.
    EXPECT_EQ(picture("ButtonPlus_copyToClipbpard(1)"), copy);
    EXPECT_NE(open, save);
    EXPECT_NE(open, copy);
    EXPECT_NE(save, copy);
    for (const QImage& image : {open, save, copy}) {
        // Drawn, not blank ...
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) drawn += qAlpha(image.pixel(x, y)) > 0;
        // More than a third of the pixels must be non-transparent; at 24×24 that means more than
        // 192 of 576.
        EXPECT_GT(drawn, image.width() * image.height() / 3);
        // ... and none of the style's stand-ins (a list glyph on a copy button).
        for (const QStyle::StandardPixmap standard :
             {QStyle::SP_DialogOpenButton, QStyle::SP_DialogSaveButton, QStyle::SP_FileDialogDetailedView})
            EXPECT_NE(QApplication::style()->standardIcon(standard).pixmap(24, 24).toImage(), image);
    }
}

// A long language file path shows its start, and a long component name gets a horizontal scroll
// bar.
TEST(AddInWindow, LongTextsShowTheirStartAndLongNamesScroll) {
    const std::string long_name =
        "frmCustomerInvoiceAndDeliveryNoteSettingsWithEveryOptionOfTheBillingModule";
    // The long form name is added last, so it is the list's final row.
    WindowFixture f(long_name);
    QWidget* root = f.root();

    // The path is set on the form and then pushed to the widgets by refresh.
    f.window->form().Text_LanguageFile =
        "/home/someone/projects/customers/invoicing/version-2024/release/languages/Invoice.lan";
    f.window->view().refresh();
    auto* file = find<QLineEdit>(root, "Text_LanguageFile");
    // This check confirms the text really overflows the box; without it, the cursor check below
    // proves nothing.
    ASSERT_GT(file->fontMetrics().horizontalAdvance(file->text()), file->width());
    EXPECT_EQ(file->cursorPosition(), 0);

    // The components list is on tab 1, and processing events lets it lay out before it is
    // measured.
    find<QTabWidget>(root, "SSTab_Main")->setCurrentIndex(1);
    QCoreApplication::processEvents();
    auto* list = find<QListWidget>(root, "ListBox_Components");
    const QListWidgetItem* item = list->item(list->count() - 1);
    ASSERT_EQ(item->text().toStdString(), long_name + " (FRM)");
    // The row is at least as wide as its text, and the scroll bar has room to move.
    EXPECT_GE(list->visualItemRect(item).width(), list->fontMetrics().horizontalAdvance(item->text()));
    EXPECT_GT(list->horizontalScrollBar()->maximum(), 0);
}

// The window opens centred on the host, active or not, and a later Show returns it to where it was
// left.
TEST(AddInWindow, OpensCentredOnTheHostAndAgainWhereItWasLeft) {
    app();
    QWidget host;
    host.setGeometry(60, 40, 640, 520);
    host.show();
    // Active or not (no window manager, or the add-in connected as the host starts).
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active ? "host active" : "no window active");
        if (active) {
            host.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        } else {
            QApplication::setActiveWindow(nullptr);
        }
        // Each pass builds a new window after the host's state has been set.
        WindowFixture f;
        // Within the frame's width: the frame is not known before the first show.
        EXPECT_LE((f.root()->frameGeometry().center() - host.frameGeometry().center()).manhattanLength(), 6);
    }

    // A further window checks where it reopens after being closed.
    WindowFixture f;
    QWidget* root = f.root();

    // The moved position must survive Close and a later Show, even with the host active again.
    root->move(20, 30);
    find<QPushButton>(root, "cmdCancel")->click();
    ASSERT_FALSE(root->isVisible());
    host.activateWindow();
    f.window->Show();
    EXPECT_EQ(root->pos(), QPoint(20, 30));
}
