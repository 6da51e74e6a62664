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
    const Case cases[] = {{1, 1, "Untranslated in (1)"},
                          {2, 1, "Needs review in (1)"},
                          {3, 0, "With warnings in (0)"},
                          {0, 3, "All rows (3)"}};
    for (const Case& c : cases) {
        kind->setCurrentIndex(c.kind);
        main->refresh_Counts();  // otherwise after a pause
        EXPECT_EQ(main->grid()->model()->rowCount(), c.rows) << c.caption;
        EXPECT_EQ(kind->itemText(c.kind), c.caption);
    }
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
    EXPECT_EQ(main->size(), QSize(900, 600));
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

}  // namespace
