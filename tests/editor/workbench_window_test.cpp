// The workbench's commands in the window, offscreen, driven by object
// names: undo and redo, the filter bar, Find and replace, Mark reviewed,
// the warnings listed at saving, export and import, the progress, the
// layout kept, the translation dialog following the grid, and the lookup
// tables built after the first paint.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QUndoStack>
#include <fstream>

#include "WindowFixture.h"
#include "qj_exchange/Formats.h"

namespace {

using namespace editor_test;

class WorkbenchWindow : public WindowTest {
protected:
    // German "Haupt" of key 1 flagged for review.
    void flag_Review() {
        ConfigurationFile db = sample_DB(path);
        db.Translations[1].modified = True;
        write_File(path, db);
    }
    bool set_Cell(int model_row, int col, const QString& text) {
        QAbstractItemModel* m = main->grid()->model();
        return m->setData(m->index(model_row, col), text);
    }
    bool dirty() { return main->windowTitle().endsWith("*"); }
};

TEST_F(WorkbenchWindow, UndoAndRedoFollowTheCleanStateAndRevertEndsTheHistory) {
    open();
    EXPECT_FALSE(action("menu_undo")->isEnabled());
    EXPECT_EQ(action("menu_undo")->shortcut(), QKeySequence(QKeySequence::Undo));
    ASSERT_TRUE(set_Cell(0, 3, "Hauptfenster"));  // in the cell
    EXPECT_EQ(cell(0, 3), "Hauptfenster");
    EXPECT_TRUE(dirty());
    action("menu_undo")->trigger();
    EXPECT_EQ(cell(0, 3), "Haupt");
    EXPECT_FALSE(dirty());  // back where the file was
    action("menu_redo")->trigger();
    EXPECT_EQ(cell(0, 3), "Hauptfenster");
    EXPECT_TRUE(dirty());
    // Key columns are not edited in place.
    EXPECT_FALSE(set_Cell(0, 0, "Renamed"));
    port.inputs = {"Fresh"};
    action("menu_add_key")->trigger();
    EXPECT_EQ(main->grid()->model()->rowCount(), 4);
    action("menu_undo")->trigger();
    EXPECT_EQ(main->grid()->model()->rowCount(), 3);
    port.answers = {true};
    action("menu_revert")->trigger();
    EXPECT_EQ(cell(0, 3), "Haupt");
    EXPECT_FALSE(action("menu_undo")->isEnabled());
    EXPECT_FALSE(action("menu_redo")->isEnabled());
}

TEST_F(WorkbenchWindow, FilterBarShowsTheRowsOfEachKindWithCounts) {
    flag_Review();
    open();
    auto* kind = find<QComboBox>("Combo_Filter");
    EXPECT_EQ(find<QComboBox>("Combo_FilterLanguage")->currentText(), "German");
    struct Case {
        int kind;
        int rows;
        const char* caption;
    };
    // Each caption names the language it looks at.
    const Case cases[] = {{1, 1, "Untranslated in German (1)"},
                          {2, 1, "Needs review in German (1)"},
                          {3, 0, "With warnings in German (0)"},
                          {0, 3, "All rows (3)"}};
    main->grid()->setColumnWidth(3, 210);
    for (const Case& c : cases) {
        main->set_Current(1, 2);
        kind->setCurrentIndex(c.kind);
        main->refresh_Counts();  // otherwise after a pause
        EXPECT_EQ(main->grid()->model()->rowCount(), c.rows) << c.caption;
        EXPECT_EQ(kind->itemText(c.kind), c.caption);
        // A filter of one language brings its column into view; the widths stay.
        if (c.kind != 0 && c.rows > 0) EXPECT_EQ(main->current_Col(), 3) << c.caption;
        EXPECT_EQ(main->grid()->columnWidth(3), 210) << c.caption;
    }
    // Another language: the captions follow it at once, counted after the pause.
    find<QComboBox>("Combo_FilterLanguage")->setCurrentIndex(0);
    EXPECT_EQ(kind->itemText(1), "Untranslated in English");
    main->refresh_Counts();
    EXPECT_EQ(kind->itemText(1), "Untranslated in English (0)");
    find<QLineEdit>("LineEdit_Search")->setText("gut");
    EXPECT_EQ(kind->currentIndex(), 4);
    EXPECT_EQ(main->grid()->model()->rowCount(), 1);
    main->refresh_Counts();
    EXPECT_EQ(find<QLabel>("Label_FilterCounts")->text(), "1 of 3 rows shown");
    EXPECT_EQ(main->shown_Rows(), std::vector<int>{2});
    // The current cell is a document cell whatever the filter hides.
    main->set_Current(2, 3);
    EXPECT_EQ(main->current_Row(), 2);
}

TEST_F(WorkbenchWindow, ReplaceAllIsOneUndoStepOverTheRowsShown) {
    open();
    action("menu_replace")->trigger();
    auto* d = main->findChild<QDialog*>("ReplaceDialog");
    ASSERT_TRUE(d && d->isVisible());
    d->findChild<QLineEdit*>("LineEdit_Find")->setText("u");
    d->findChild<QLineEdit*>("LineEdit_Replace")->setText("U");
    d->findChild<QPushButton*>("Command_ReplaceAll")->click();
    EXPECT_EQ(cell(0, 3), "HaUpt");
    EXPECT_EQ(cell(1, 3), "GUt");
    EXPECT_EQ(d->findChild<QLabel*>("Label_Status")->text(), "2 texts replaced.");
    EXPECT_EQ(main->undo_Stack().count(), 1);
    action("menu_undo")->trigger();
    EXPECT_EQ(cell(0, 3), "Haupt");
    EXPECT_EQ(cell(1, 3), "Gut");
    // Find next moves the grid; a bad pattern is said, not searched.
    d->findChild<QLineEdit*>("LineEdit_Find")->setText("gut");
    d->findChild<QPushButton*>("Command_FindNext")->click();
    EXPECT_EQ(main->current_Row(), 2);
    EXPECT_EQ(main->current_Col(), 3);
    d->findChild<QCheckBox*>("Check_RegularExpression")->setChecked(true);
    d->findChild<QLineEdit*>("LineEdit_Find")->setText("(");
    d->findChild<QPushButton*>("Command_ReplaceAll")->click();
    EXPECT_TRUE(
        d->findChild<QLabel*>("Label_Status")->text().startsWith("The regular expression is not valid"));
    EXPECT_EQ(main->undo_Stack().count(), 1);
}

TEST_F(WorkbenchWindow, MarkReviewedClearsTheFlagAndItsTint) {
    flag_Review();
    open();
    const QModelIndex haupt = main->grid()->model()->index(0, 3);
    EXPECT_TRUE(haupt.data(Qt::BackgroundRole).isValid());
    EXPECT_TRUE(haupt.data(Qt::ToolTipRole).toString().startsWith("Needs review"));
    main->set_Current(1, 3);
    action("menu_mark_reviewed")->trigger();
    EXPECT_FALSE(main->document().needs_Review(1, 3));
    EXPECT_FALSE(haupt.data(Qt::BackgroundRole).isValid());
    EXPECT_TRUE(dirty());
    action("menu_undo")->trigger();
    EXPECT_TRUE(main->document().needs_Review(1, 3));
}

TEST_F(WorkbenchWindow, SavingListsTheWarningsAndSavesAnyway) {
    open();
    ASSERT_TRUE(set_Cell(1, 3, "&Gut "));  // an accelerator and a blank the original lacks
    EXPECT_TRUE(main->grid()->model()->index(1, 3).data(Qt::DecorationRole).isValid());
    action("menu_save")->trigger();
    auto* list = find<QListWidget>("List_Warnings");
    ASSERT_EQ(list->count(), 1);
    EXPECT_TRUE(list->item(0)->text().startsWith("ID 2, German: Accelerator:"))
        << list->item(0)->text().toStdString();
    EXPECT_FALSE(find<QDockWidget>("Dock_Warnings")->isHidden());
    EXPECT_TRUE(port.questions.empty());
    EXPECT_FALSE(dirty());
    EXPECT_EQ(read_File(path).Translations[3].value, "&Gut ");
}

TEST_F(WorkbenchWindow, ExportAndImportThroughTheFileMenu) {
    open();
    port.inputs = {"German"};
    chosen = dir.file("app.de");  // the chosen type's extension is added
    action("menu_export")->trigger();
    ASSERT_TRUE(fs::exists(dir.file("app.de.po")))
        << (port.messages.empty() ? "" : port.messages.back().text);
    EXPECT_EQ(dialogs.back().kind, 2);

    auto catalogue = qj::exchange::read_Catalogue(dir.file("app.de.po"), qj::exchange::Format::Po).value();
    ASSERT_EQ(catalogue.target_language, "German");
    for (auto& e : catalogue.entries)
        if (e.index == 2) e.target = "Einverstanden";
    catalogue.entries.push_back({42, "App.gone.Caption", "Gone", "Weg", false});
    std::ofstream(dir.file("back.xlf"))
        << qj::exchange::write_Catalogue(catalogue, qj::exchange::Format::Xliff).value();
    chosen = dir.file("back.xlf");
    action("menu_import")->trigger();
    EXPECT_EQ(cell(1, 3), "Einverstanden");
    ASSERT_FALSE(port.messages.empty());
    const std::string report = port.messages.back().text;
    EXPECT_NE(report.find("1 changed"), std::string::npos) << report;
    EXPECT_NE(report.find("42 App.gone.Caption"), std::string::npos) << report;
    action("menu_undo")->trigger();
    EXPECT_EQ(cell(1, 3), "Gut");

    chosen = dir.file("broken.po");
    std::ofstream(chosen) << "msgid \"unterminated\n";
    action("menu_import")->trigger();
    EXPECT_EQ(port.messages.back().icon, Babelbox::Icon::Critical);
}

TEST_F(WorkbenchWindow, ProgressShowsTheCountsOfEachLanguage) {
    flag_Review();
    open();
    main->refresh_Counts();
    auto* bar = find<QProgressBar>("Bar_Progress_1");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(find<QLabel>("Label_Progress_1")->text(), "German");
    EXPECT_EQ(bar->value(), 2);
    EXPECT_EQ(bar->maximum(), 3);
    EXPECT_EQ(find<QLabel>("Label_ProgressCounts_1")->text(), "needs review 1 · with warnings 0");
    ASSERT_TRUE(set_Cell(2, 3, "Reserviert"));
    main->refresh_Counts();
    EXPECT_EQ(find<QProgressBar>("Bar_Progress_1")->value(), 3);
}

TEST_F(WorkbenchWindow, LayoutIsKeptAndKeyColumnsFitTheirTexts) {
    open();
    const QFontMetrics fm = main->grid()->fontMetrics();
    EXPECT_GE(main->grid()->columnWidth(0), fm.horizontalAdvance("App.frmMain.cmdOK.Caption"));
    main->resize(900, 600);
    main->grid()->horizontalHeader()->resizeSection(0, 250);
    main->grid()->horizontalHeader()->resizeSection(2, 180);
    ASSERT_TRUE(main->close());
    EXPECT_EQ(store.values["Layout/Width"], "900");
    EXPECT_EQ(store.values["Layout/Column0"], "250");
    tester.reset();
    SetUp();  // a new session over the same settings
    open();
    // The size kept, but never past the screen (the offscreen one is 800 x 600).
    const QSize room = main->screen()->availableGeometry().size() * 95 / 100;
    EXPECT_EQ(main->width(), std::min(900, room.width()));
    EXPECT_LE(main->height(), std::max(600, room.height()));
    EXPECT_LT(main->width(), 900);
    EXPECT_EQ(main->grid()->columnWidth(0), 250);
    EXPECT_EQ(main->grid()->columnWidth(2), 180);
}

TEST_F(WorkbenchWindow, TranslationDialogAndGridFollowEachOther) {
    open();
    main->set_Current(1, 3);
    QTest::keyClick(main->grid(), Qt::Key_Return);
    ASSERT_TRUE(dialog() && dialog()->isVisible());
    dialog()->findChild<QPushButton*>("Command_Next")->click();
    EXPECT_EQ(main->current_Row(), 2);
    main->set_Current(1, 3);
    EXPECT_EQ(dialog()->session().row(), 1);
    // A text being typed keeps the dialog where it is.
    dialog()->findChild<QPlainTextEdit*>("Text_translated")->setPlainText("Haupt?");
    main->set_Current(2, 3);
    EXPECT_EQ(dialog()->session().row(), 1);
}

// The first rows are painted before the database's lookup tables exist; the
// tables follow right after, and the flag shown before them is the file's.
TEST_F(WorkbenchWindow, LookupsAreBuiltOnceTheGridHasPainted) {
    flag_Review();
    open();
    EXPECT_FALSE(main->document().has_Lookups());
    const QModelIndex haupt = main->grid()->model()->index(0, 3);
    EXPECT_TRUE(haupt.data(Qt::BackgroundRole).isValid());
    main->grid()->viewport()->repaint();
    QCoreApplication::processEvents();
    EXPECT_TRUE(main->document().has_Lookups());
    EXPECT_TRUE(haupt.data(Qt::BackgroundRole).isValid());
}

// Enter that ends an edit in the cell stores the edit and opens nothing: a
// translation window opened then showed the text from before the edit and
// wrote it back at its next commit.
TEST_F(WorkbenchWindow, EnterAfterAnEditInTheCellKeepsTheEdit) {
    open();
    main->set_Current(1, 3);
    QTest::keyClick(main->grid(), Qt::Key_F2);
    auto* editor = main->grid()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "Hauptfenster");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the commit is queued
    EXPECT_EQ(cell(0, 3), "Hauptfenster");
    EXPECT_TRUE(dialog() == nullptr || !dialog()->isVisible());
    // Enter on the cell itself opens the window on the text as it now is.
    QTest::keyClick(main->grid(), Qt::Key_Return);
    ASSERT_TRUE(dialog() && dialog()->isVisible());
    EXPECT_EQ(dialog()->findChild<QPlainTextEdit*>("Text_translated")->toPlainText(), "Hauptfenster");
    // An edit in the grid while the window shows the cell untouched reloads it.
    ASSERT_TRUE(set_Cell(0, 3, "Haupt"));
    EXPECT_EQ(dialog()->findChild<QPlainTextEdit*>("Text_translated")->toPlainText(), "Haupt");
    dialog()->findChild<QPushButton*>("Command_ok")->click();
    EXPECT_EQ(cell(0, 3), "Haupt");
}

// What the window says in the user's words: counts in the singular, the
// status gone after Undo, Export's language from a list, Cancel at the save
// question, a lone CR seen in the grid, the key column's caption whole.
TEST_F(WorkbenchWindow, WordingCountsUndoExportCancelAndLineBreaks) {
    ConfigurationFile db = sample_DB(path);
    db.Translations[3].value = "G\rut";  // German of ID 2, a lone CR
    write_File(path, db);
    open();
    EXPECT_EQ(cell(1, 3), QString::fromUtf8("G\u21B5ut"));
    EXPECT_EQ(main->grid()->model()->index(1, 3).data(Qt::EditRole).toString(), "G\rut");

    const QHeaderView* header = main->grid()->horizontalHeader();
    EXPECT_GE(main->grid()->columnWidth(0), header->fontMetrics().horizontalAdvance("Component.Property"));

    action("menu_replace")->trigger();
    auto* d = main->findChild<QDialog*>("ReplaceDialog");
    d->findChild<QLineEdit*>("LineEdit_Find")->setText("Haupt");
    d->findChild<QLineEdit*>("LineEdit_Replace")->setText("Start");
    d->findChild<QPushButton*>("Command_ReplaceAll")->click();
    EXPECT_EQ(d->findChild<QLabel*>("Label_Status")->text(), "1 text replaced.");
    d->close();

    main->set_Current(1, 3);
    action("menu_mark_reviewed")->trigger();
    EXPECT_FALSE(find<QLabel>("StatusBar_Main_Panel1")->text().isEmpty());
    action("menu_undo")->trigger();
    EXPECT_EQ(find<QLabel>("StatusBar_Main_Panel1")->text(), "");

    // Export: the languages besides the default one, the current column's chosen.
    port.inputs = {""};  // cancelled
    main->set_Current(1, 3);
    action("menu_export")->trigger();
    ASSERT_FALSE(port.prompts.empty());
    EXPECT_EQ(port.prompts.back().text, "The language to export:|German|German");

    // Cancel at the save question keeps the window and its changes.
    ASSERT_TRUE(set_Cell(0, 3, "Neu"));
    ASSERT_TRUE(dirty());
    port.cancel = true;
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(main->document().is_Open());
    EXPECT_TRUE(dirty());
    port.answers = {false};
    EXPECT_TRUE(main->close());
}

}  // namespace
