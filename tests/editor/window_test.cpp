// The editor's windows offscreen, driven through object names, menu entries
// and keys; questions answered by the scripted port, the file dialog by a
// stand-in. The grid's model runs under QAbstractItemModelTester throughout.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <map>

#include "../QtTestApp.h"
#include "EditorFixture.h"
#include "FrozenTableView.h"
#include "EditorWindow.h"
#include "Preferences.h"
#include "QJ_Language/Profile.h"
#include "TranslationDialog.h"
#include "WindowFixture.h"

namespace {

using namespace editor_test;
using Babelbox::EditorWindow;

TEST_F(WindowTest, StartUpMenusAndCaptions) {
    const char* document_entries[] = {"menu_add_language", "menu_delete_key", "menu_add_key",
                                      "menu_refresh",      "menu_revert",     "menu_close",
                                      "menu_save",         "menu_find_key"};
    for (const char* name : document_entries) EXPECT_FALSE(action(name)->isEnabled()) << name;
    EXPECT_FALSE(action("menu_find_next")->isEnabled());
    EXPECT_TRUE(action("open_menu")->isEnabled());
    EXPECT_EQ(action("open_menu")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(action("menu_delete_key")->shortcut(), QKeySequence(Qt::Key_Delete));
    EXPECT_EQ(action("menu_find_next")->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_EQ(action("menu_add_key")->text(), "A&dd key");
    // The separator before the last-used entries stays hidden until a file has been opened.
    EXPECT_FALSE(action("last_split")->isVisible());
    EXPECT_TRUE(main->windowTitle().startsWith("Babelbox for QJ_Language v. "));
    EXPECT_EQ(main->grid()->model()->headerData(0, Qt::Horizontal).toString(), "Component.Property");
    // The window resolves its preferences file to Babelbox.ini inside the test's temporary folder.
    EXPECT_EQ(main->IniFileName(), dir.file("Babelbox.ini"));
}

TEST_F(WindowTest, OpenThroughTheDialogFillsGridAndLastUsed) {
    // An empty chosen path answers the file dialog as if it were cancelled. Open then leaves no
    // document, but the dialog was still asked once.
    chosen = "";
    action("open_menu")->trigger();  // cancelled
    EXPECT_FALSE(main->document().is_Open());
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, "Find language file");
    EXPECT_EQ(dialogs[0].file_name, "*.lan");
    // The filter carries two trailing NUL characters, so the expected string is built with an
    // explicit length: 23 visible characters plus 2 NULs gives 25.
    EXPECT_EQ(dialogs[0].filter, std::string("Languages Files (*.lan)\0\0", 25));
    open();
    EXPECT_EQ(find<QLineEdit>("Text_FileName")->text().toStdString(), path);
    // The sample file has three keys and two languages, and the grid shows one row per key. Column
    // 3 is German, so model row 0 there is the German text of ID 1.
    EXPECT_EQ(find<QLineEdit>("Text_Objects")->text(), "3");
    EXPECT_EQ(find<QLineEdit>("Text_Languages")->text(), "2");
    EXPECT_EQ(find<QComboBox>("Combo_Languages")->count(), 2);
    EXPECT_EQ(main->grid()->model()->rowCount(), 3);
    EXPECT_EQ(cell(0, 3), "Haupt");
    EXPECT_EQ(main->grid()->model()->headerData(3, Qt::Horizontal).toString(), "German");
    EXPECT_TRUE(action("menu_save")->isEnabled());
    QAction* last = action("last_menu_0");
    // The first last-used entry gets the "&1 " accelerator prefix, and the opened path is stored
    // as History/1.
    EXPECT_EQ(last->text().toStdString(), "&1 " + path);
    EXPECT_TRUE(action("last_split")->isVisible());
    EXPECT_EQ(store.values["History/1"], path);
}

TEST_F(WindowTest, LastUsedEntryShowsAnAmpersandAsItself) {
    fs::create_directories(dir.path() / "R&D");
    path = write_File((dir.path() / "R&D" / "a.lan").string(), sample_DB(path));
    open();
    // Qt reads "&" in action text as an accelerator mark, so the path's "&" must appear doubled in
    // the text. data() keeps the raw path that is used to reopen the file.
    QString shown = QString::fromStdString(path);
    shown.replace("&", "&&");
    EXPECT_EQ(action("last_menu_0")->text(), "&1 " + shown);
    EXPECT_EQ(action("last_menu_0")->data().toString().toStdString(), path);
}

TEST_F(WindowTest, AddKeyDeleteSeveralRowsAndSave) {
    open();
    port.inputs = {"Fresh"};
    // Ctrl+N takes the default text from the port's scripted input. The new key gets the next ID,
    // 4, and the title gains "*".
    QTest::keyClick(main.get(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(main->grid()->model()->rowCount(), 4);
    EXPECT_EQ(cell(3, 1), "4");
    EXPECT_EQ(cell(3, 2), "Fresh");
    EXPECT_TRUE(main->windowTitle().endsWith("*"));

    // Rows of IDs 4 and 2 selected bottom-up, with a gap: exactly those go.
    auto* grid = main->grid();
    // The current cell is on the row of ID 4, and the row of ID 2 is added to the selection. The
    // row of ID 3 between them stays unselected.
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(3, 2));
    grid->selectionModel()->select(grid->model()->index(1, 2), QItemSelectionModel::Select);
    port.answers = {true};
    QTest::keyClick(grid, Qt::Key_Delete);
    // Delete asks a single question that counts both keys, and the scripted true answer confirms
    // it.
    ASSERT_EQ(port.questions.size(), 1u);
    EXPECT_EQ(port.questions[0].text, "Do you really wish to delete these 2 keys?");
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(cell(0, 1), "1");
    EXPECT_EQ(cell(1, 1), "3");

    // Ctrl+S saves the file and clears the "*". The file read back from disk holds the two
    // remaining keys.
    QTest::keyClick(main.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(main->windowTitle().endsWith("*"));
    EXPECT_EQ(read_File(path).indexes.size(), 2u);
}

// Large IDs fit their column, and the key columns can be widened from the
// frozen part's header (which lies over the main one) and stay so on a rebuild.
TEST_F(WindowTest, KeyColumnsFitIdsAndCanBeWidened) {
    // Key 2 is renumbered to 1234567 together with all its translations, so the ID column must
    // grow wider than that number's text.
    ConfigurationFile db = sample_DB(path);
    db.indexes[1].iniID = 1234567;
    for (auto& t : db.Translations)
        if (t.Object.iniID == 2) t.Object.iniID = 1234567;
    write_File(path, db);
    open();
    auto* grid = main->grid();
    const int fit = grid->fontMetrics().horizontalAdvance(QStringLiteral("1234567"));
    EXPECT_GT(grid->columnWidth(1), fit);
    // The frozen view over the key columns takes the same widths as the main grid.
    EXPECT_EQ(grid->frozen_View()->columnWidth(1), grid->columnWidth(1));

    // Sections resized on the frozen header must carry over to the main grid, since that header is
    // the one a user drags.
    auto* frozen_header = grid->frozen_View()->horizontalHeader();
    EXPECT_EQ(frozen_header->sectionResizeMode(1), QHeaderView::Interactive);
    frozen_header->resizeSection(1, 250);
    frozen_header->resizeSection(0, 300);
    EXPECT_EQ(grid->columnWidth(1), 250);
    EXPECT_EQ(grid->columnWidth(0), 300);
    // The widths set by hand survive the rebuild that menu_refresh causes.
    action("menu_refresh")->trigger();
    EXPECT_EQ(grid->columnWidth(1), 250);
    EXPECT_EQ(grid->frozen_View()->columnWidth(0), 300);
}

// A cell cut short (too wide, or several lines) shows its whole text, as
// plain text, in its tooltip; a cell shown whole has none.
TEST_F(WindowTest, CutCellsShowTheirWholeTextInTheTooltip) {
    // Translations[1] is a two-line text with markup, and Translations[3] is 300 characters long.
    // Each one is cut short in its cell.
    ConfigurationFile db = sample_DB(path);
    db.Translations[1].value = "<b>Haupt</b>\r\nzweite Zeile";  // German of ID 1
    db.Translations[3].value = std::string(300, 'x');           // German of ID 2
    write_File(path, db);
    open();
    auto* grid = main->grid();
    // tip_At sends a ToolTip help event at the cell's centre to the viewport. It returns the
    // visible tooltip text, or an empty string when no tip is shown.
    auto tip_At = [&](int model_row, int col) {
        const QRect rect = grid->visualRect(grid->model()->index(model_row, col));
        QHelpEvent help(QEvent::ToolTip, rect.center(), grid->viewport()->mapToGlobal(rect.center()));
        QApplication::sendEvent(grid->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tip_At(1, 2), "");  // "OK" fits (asked first: hiding a tip takes a while)
    // The markup comes back escaped, so the tip shows the tags as plain text instead of rendering
    // them.
    EXPECT_TRUE(tip_At(0, 3).contains("&lt;b&gt;Haupt&lt;/b&gt;")) << tip_At(0, 3).toStdString();
    EXPECT_TRUE(tip_At(1, 3).contains(QString(300, 'x')));
    // Hiding the tip keeps it from being read by a later test.
    QToolTip::hideText();
}

TEST_F(WindowTest, FindAndFindNextMoveTheCurrentRow) {
    open();
    // The search starts from model row 1, column 2. The scripted input "main" is found on ID 3,
    // and Find Next becomes enabled.
    main->set_Current(1, 2);
    port.inputs = {"main"};
    action("menu_find_key")->trigger();
    EXPECT_EQ(main->current_Row(), 3);
    EXPECT_EQ(main->current_Col(), 2);
    EXPECT_EQ(main->findChild<QLabel*>("StatusBar_Main_Panel1")->text(), "String found [main] with ID 3");
    EXPECT_TRUE(action("menu_find_next")->isEnabled());
    // F3 finds no further match: a "Search failed!" message appears and the current row stays on
    // 3.
    QTest::keyClick(main->grid(), Qt::Key_F3);
    EXPECT_EQ(port.messages.back().title, "Search failed!");
    EXPECT_EQ(main->current_Row(), 3);
}

TEST_F(WindowTest, RevertCloseAndLastUsedEntry) {
    open();
    port.inputs = {"Fresh"};
    action("menu_add_key")->trigger();
    port.answers = {true};
    // Revert, answered yes, drops the added key and leaves three rows.
    action("menu_revert")->trigger();
    EXPECT_EQ(main->grid()->model()->rowCount(), 3);
    // The title still ends with "*" after the revert.
    EXPECT_TRUE(main->windowTitle().endsWith("*"));
    port.answers = {false};  // Close asks first; No drops the changes
    action("menu_close")->trigger();
    EXPECT_EQ(port.questions.back().text, "Do you wish save modifications?");
    EXPECT_EQ(main->grid()->model()->rowCount(), 0);
    EXPECT_FALSE(main->windowTitle().endsWith("*"));
    EXPECT_FALSE(action("menu_save")->isEnabled());
    EXPECT_TRUE(find<QLineEdit>("Text_FileName")->text().isEmpty());
    // The last-used entry reopens the closed file with its three rows.
    action("last_menu_0")->trigger();
    EXPECT_TRUE(main->document().is_Open());
    EXPECT_EQ(main->grid()->model()->rowCount(), 3);
}

TEST_F(WindowTest, TranslationDialogNavigationAndPreferences) {
    // NextEmpty is written before the file is opened, and the dialog shows it as a ticked box.
    write_Key(main->IniFileName(), "Preferences", "NextEmpty", "True");
    open();
    // set_Current takes the document's row, which counts from 1. The cell helper counts model rows
    // from 0, so row 1 here is cell row 0.
    main->set_Current(1, 3);
    QTest::keyClick(main->grid(), Qt::Key_Return);
    auto* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), "Translation window");
    auto* check_empty = d->findChild<QCheckBox*>("Check_nextEpmty");
    EXPECT_TRUE(check_empty->isChecked());
    EXPECT_FALSE(d->findChild<QCheckBox*>("Check_overwritesimilar")->isChecked());
    EXPECT_EQ(d->findChild<QLabel*>("Labels_0")->text(), "Value for language English - ID (1)");
    EXPECT_EQ(d->findChild<QPlainTextEdit*>("Text_original")->toPlainText(), "Main");
    auto* translated = d->findChild<QPlainTextEdit*>("Text_translated");
    EXPECT_EQ(translated->toPlainText(), "Haupt");
    auto* next = d->findChild<QPushButton*>("Command_Next");
    EXPECT_TRUE(next->isDefault());
    EXPECT_FALSE(d->findChild<QPushButton*>("Command_Previous")->isEnabled());

    // "Empty" on: from row 1 the next empty German cell is row 3.
    translated->setPlainText("Start");
    // Next commits "Start" to row 1. With "Empty" ticked it then skips to row 3, the next empty
    // German cell.
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(cell(0, 3), "Start");
    EXPECT_EQ(d->session().row(), 3);
    // On the last row Next has nowhere to go, so OK becomes the default button.
    EXPECT_TRUE(d->findChild<QPushButton*>("Command_ok")->isDefault());
    EXPECT_TRUE(main->windowTitle().endsWith("*"));

    // "Empty" off and the copy button; Enter in the box presses OK on the last row.
    check_empty->setChecked(false);
    // The copy button puts row 3's original, "Main", into the box. Previous then commits it to row
    // 3 and moves to row 2.
    QTest::mouseClick(d->findChild<QPushButton*>("Command_copy"), Qt::LeftButton);
    EXPECT_EQ(translated->toPlainText(), "Main");
    QTest::mouseClick(d->findChild<QPushButton*>("Command_Previous"), Qt::LeftButton);
    EXPECT_EQ(d->session().row(), 2);
    EXPECT_EQ(cell(2, 3), "Main");
    translated->setPlainText("Gut!");
    // Return in the box presses the default button. Here that is Next, which commits "Gut!" to row
    // 2 and moves on to row 3.
    QTest::keyClick(translated, Qt::Key_Return);
    EXPECT_EQ(d->session().row(), 3);
    EXPECT_EQ(cell(1, 3), "Gut!");
    QTest::keyClick(translated, Qt::Key_Return);  // OK: commits, closes, stores the options
    EXPECT_FALSE(d->isVisible());
    // Both ticks are written back to the ini: "Empty" was unticked above, so NextEmpty becomes
    // False.
    EXPECT_EQ(read_Key(main->IniFileName(), "Preferences", "NextEmpty"), "False");
    EXPECT_EQ(read_Key(main->IniFileName(), "Preferences", "ReplaceSimilarString"), "False");

    // Typing in the original shows the warning and changes nothing.
    main->set_Current(1, 3);
    QTest::keyClick(main->grid(), Qt::Key_Return);
    // A key typed into the original box brings up a message, and the box keeps its text.
    QTest::keyClick(d->findChild<QPlainTextEdit*>("Text_original"), Qt::Key_X);
    EXPECT_EQ(port.messages.back().text, "You may not change this value here!");
    EXPECT_EQ(d->findChild<QPlainTextEdit*>("Text_original")->toPlainText(), "Main");
}

TEST_F(WindowTest, HeaderAndKeyCellsOpenNoDialogAndClosingMainClosesIt) {
    open();
    // Column 1 holds the key's ID, so Return there opens no dialog. Column 2, the default
    // language's text, does open it.
    main->set_Current(1, 1);
    QTest::keyClick(main->grid(), Qt::Key_Return);
    EXPECT_EQ(dialog(), nullptr);
    main->set_Current(2, 2);
    QTest::keyClick(main->grid(), Qt::Key_Return);
    ASSERT_NE(dialog(), nullptr);
    dialog()->findChild<QCheckBox*>("Check_overwritesimilar")->setChecked(true);
    // Closing the main window also closes the dialog and stores its overwrite-similar tick as
    // True.
    EXPECT_TRUE(main->close());
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_EQ(read_Key(main->IniFileName(), "Preferences", "ReplaceSimilarString"), "True");
}

TEST_F(WindowTest, OpeningAnotherFileClosesTheTranslationDialog) {
    open();
    main->set_Current(1, 3);
    QTest::keyClick(main->grid(), Qt::Key_Return);
    auto* d = dialog();
    ASSERT_TRUE(d && d->isVisible());
    // The text typed into the box is never committed.
    d->findChild<QPlainTextEdit*>("Text_translated")->setPlainText("Optionen?");
    const std::string other = write_File(dir.file("other.lan"), sample_DB(dir.file("other.lan")));
    chosen = other;
    action("open_menu")->trigger();
    EXPECT_EQ(main->document().Text_FileName(), other);
    // Opening another file closes the dialog and discards the typed text. The new grid shows
    // "Haupt", the title has no "*", and the other file on disk is unchanged.
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(cell(0, 3), "Haupt");
    EXPECT_FALSE(main->windowTitle().endsWith("*"));
    EXPECT_EQ(read_File(other), sample_DB(dir.file("other.lan")));
}

// Line ends and no-break spaces come back from the dialog as they were; a
// line break typed there is CR LF.
TEST_F(WindowTest, TranslationDialogKeepsLineEnds) {
    ConfigurationFile db = sample_DB(path);
    // The German text mixes CR LF, the no-break space and a lone CR.
    const std::string german = "Haupt\r\nfenster\xC2\xA0!\rEnde";
    db.Translations[1].value = german;
    db.Translations[2].value = "O\rK\r\n";  // English of ID 2
    write_File(path, db);
    open();
    main->set_Current(1, 3);
    QTest::keyClick(main->grid(), Qt::Key_Return);
    auto* d = dialog();
    auto* translated = d->findChild<QPlainTextEdit*>("Text_translated");
    // The box shows each line end as its own block, so the text has three of them.
    EXPECT_EQ(translated->document()->blockCount(), 3);
    // OK with no edit must give back the exact stored text and leave the document unmodified.
    QTest::mouseClick(d->findChild<QPushButton*>("Command_ok"), Qt::LeftButton);
    EXPECT_EQ(main->document().cell(1, 3), german);
    EXPECT_FALSE(main->windowTitle().endsWith("*"));

    // "=" copies the original's own line ends; a break typed after it is CR LF.
    main->set_Current(2, 3);
    QTest::keyClick(main->grid(), Qt::Key_Return);
    // The copy brings in English "O\rK\r\n" with its own line ends.
    QTest::mouseClick(d->findChild<QPushButton*>("Command_copy"), Qt::LeftButton);
    translated->moveCursor(QTextCursor::End);
    // Shift+Return typed after the copied text is stored as CR LF before "x".
    QTest::keyClick(translated, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(translated, "x");
    QTest::mouseClick(d->findChild<QPushButton*>("Command_ok"), Qt::LeftButton);
    EXPECT_EQ(main->document().cell(2, 3), "O\rK\r\n\r\nx");
}

TEST_F(WindowTest, OverwriteSimilarFromTheDialog) {
    open();
    main->set_Current(1, 3);
    QTest::keyClick(main->grid(), Qt::Key_Return);
    auto* d = dialog();
    // With overwrite similar ticked, OK also writes the text to later rows that show the same
    // original.
    d->findChild<QCheckBox*>("Check_overwritesimilar")->setChecked(true);
    d->findChild<QPlainTextEdit*>("Text_translated")->setPlainText("Haupt!");
    QTest::mouseClick(d->findChild<QPushButton*>("Command_ok"), Qt::LeftButton);
    EXPECT_EQ(cell(0, 3), "Haupt!");
    // The row of ID 3 also shows "Main" in English, so it receives the same text; ID 2's German
    // stays as it was.
    EXPECT_EQ(cell(2, 3), "Haupt!");  // row of ID 3 shows "Main" too
    EXPECT_EQ(cell(1, 3), "Gut");
}

TEST_F(WindowTest, UnsavedChangesAskOnCloseAndAFailedSaveKeepsTheWindow) {
    open();
    port.inputs = {"Fresh"};
    action("menu_add_key")->trigger();
    // Putting a folder where the file was makes the save fail.
    fs::remove(path);
    fs::create_directory(path);
    port.answers = {true};
    // The yes answer asks for a save, and the failed save shows a Critical message. close()
    // returns false and the unsaved title stays.
    EXPECT_FALSE(main->close());
    EXPECT_EQ(port.messages.back().icon, Babelbox::Icon::Critical);
    EXPECT_TRUE(main->windowTitle().endsWith("*"));
    // Answering No to the save question closes the window without saving.
    port.answers = {false};
    EXPECT_TRUE(main->close());
}

// The translation window checks the text while it is typed, not only once
// it is committed.
TEST_F(WindowTest, TranslationWindowChecksWhileTyping) {
    open();
    main->set_Current(1, 3);
    QTest::keyClick(main->grid(), Qt::Key_Return);
    auto* d = dialog();
    auto* checks = d->findChild<QLabel*>("Label_Checks");
    auto* translated = d->findChild<QPlainTextEdit*>("Text_translated");
    // The checks label is hidden while the text passes every check.
    EXPECT_FALSE(checks->isVisibleTo(d));
    translated->selectAll();
    // Typing over the selection adds "%1", a placeholder the default text lacks, so the label
    // appears.
    QTest::keyClicks(translated, "Haupt %1");
    EXPECT_TRUE(checks->isVisibleTo(d));
    EXPECT_TRUE(checks->text().startsWith("Placeholders: not in the default text: %1")) << checks->text().toStdString();
    // Three Backspaces remove " %1" and the label hides again.
    QTest::keyClick(translated, Qt::Key_Backspace);
    QTest::keyClick(translated, Qt::Key_Backspace);
    QTest::keyClick(translated, Qt::Key_Backspace);
    EXPECT_FALSE(checks->isVisibleTo(d)) << checks->text().toStdString();
    // The Windows-forms button stays hidden because no character of the text needs replacing.
    EXPECT_FALSE(d->findChild<QPushButton*>("Command_UseWindowsForms")->isVisibleTo(d));
}

}  // namespace
