// The host window over a copy of the example project: the tree, the code
// and controls views, the modified mark and Save, closing with changes, and
// what opening refuses.
#include <sys/stat.h>

#include <algorithm>

#include <QAbstractItemModelTester>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextBlock>
#include <QTreeWidget>

#include "ComponentView.h"
#include "HostTestSupport.h"
#include "PropertyTableModel.h"

using namespace host_test;
using namespace QJ_Language_AddIn;

namespace {

// Each view is found by its object name; if the host window renames a widget, findChild returns
// null and the test crashes at its first use.
QTreeWidget* tree(HostWindow& w) {
    return w.findChild<QTreeWidget*>("Tree_Project");
}
QPlainTextEdit* code(HostWindow& w) {
    return w.findChild<QPlainTextEdit*>("Text_Code");
}
// The rows are read through the table view's model, so the checks see exactly what the model
// serves to the view.
QAbstractItemModel* properties(HostWindow& w) {
    return w.findChild<QTableView*>("Table_Properties")->model();
}
// This scans every row and compares columns 0, 1 and 2 (control, property, value) with the given
// strings. It returns true at the first row where all three match, and false for an empty model.
bool has_Row(QAbstractItemModel& m, const QString& control, const QString& property, const QString& value) {
    for (int r = 0; r < m.rowCount(); ++r)
        if (m.index(r, 0).data() == control && m.index(r, 1).data() == property &&
            m.index(r, 2).data() == value)
            return true;
    return false;
}
// This goes through the environment's active project, so in a group it reads whichever project is
// active at that moment, not always the first.
CodeModule& code_Of(HostWindow& w, const char* component) {
    return w.model().environment().ActiveVBProject()->VBComponents().Item(component).CodeModule();
}

}  // namespace

TEST_F(HostTest, ShowsTheProjectsComponentsCodeAndControls) {
    const std::string vbp = copy_Example();
    auto w = make_Window();
    ASSERT_TRUE(w->open_Project(vbp));
    EXPECT_TRUE(port.messages.empty());
    // Right after opening, the title is the opened file's name and the program name with no
    // modified mark, and Save stays disabled until something changes.
    EXPECT_EQ(w->windowTitle(), "Invoice.vbp - qjvbhost");
    EXPECT_FALSE(action(*w, "action_Save")->isEnabled());

    QTreeWidget* t = tree(*w);
    ASSERT_EQ(t->topLevelItemCount(), 1);
    QTreeWidgetItem* project = t->topLevelItem(0);
    // The top item shows the project name and then its file in parentheses. The components are its
    // children in the order checked here, with their kind in column 1.
    EXPECT_EQ(project->text(0), "Invoice (Invoice.vbp)");
    ASSERT_EQ(project->childCount(), 2);
    EXPECT_EQ(project->child(0)->text(0), "frmMain");
    EXPECT_EQ(project->child(0)->text(1), "Form");
    EXPECT_EQ(project->child(1)->text(0), "frmOptions");

    // The first component is shown: its lines as the code window shows them, read-only.
    QPlainTextEdit* c = code(*w);
    EXPECT_TRUE(c->isReadOnly());
    // In a font that is fixed pitch as drawn, whenever one is installed (a
    // machine without fonts still lists the "Monospace" alias).
    const QStringList families = QFontDatabase::families();
    // The fixed-pitch check runs only when some installed family draws fixed pitch, so a machine
    // without usable fonts does not fail here.
    if (std::any_of(families.begin(), families.end(),
                    [](const QString& f) { return QFontInfo(QFont(f)).fixedPitch(); })) {
        EXPECT_TRUE(QFontInfo(c->font()).fixedPitch()) << QFontInfo(c->font()).family().toStdString();
    }
    // There is one text block per code module line, so a trailing line break in the shown text
    // would add an extra block and make the counts differ.
    EXPECT_EQ(c->document()->blockCount(), code_Of(*w, "frmMain").CountOfLines());
    EXPECT_EQ(c->document()->firstBlock().text(), "Option Explicit");
    EXPECT_EQ(c->toPlainText().toStdString(),
              code_Text(w->model().environment().ActiveVBProject()->VBComponents().Item("frmMain")));

    QAbstractItemModel& rows = *properties(*w);
    // In Fatal mode, any inconsistent answer from the model aborts the test. This holds for as
    // long as the tester lives in this scope, including the change of component below.
    QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_TRUE(has_Row(rows, "frmMain", "Caption", "\"Invoices\""));
    // Each list entry is its own row with an indexed property name, and string values keep their
    // quotes.
    EXPECT_TRUE(has_Row(rows, "cboStatus", "List(1)", "\"Paid\""));
    EXPECT_TRUE(has_Row(rows, "cboStatus", "ToolTipText", "\"Which invoices to show\""));

    // Selecting another tree item switches both views: the code follows frmOptions, and frmMain's
    // rows are gone from the same model object.
    t->setCurrentItem(project->child(1));
    EXPECT_EQ(c->document()->blockCount(), code_Of(*w, "frmOptions").CountOfLines());
    EXPECT_TRUE(has_Row(rows, "frmOptions", "Name", "\"frmOptions\""));
    EXPECT_FALSE(has_Row(rows, "frmMain", "Caption", "\"Invoices\""));
}

TEST_F(HostTest, AChangeMarksTheProjectModifiedAndSaveWritesIt) {
    const std::string vbp = copy_Example();
    const std::string frm = (fs::path(vbp).parent_path() / "frmMain.frm").string();
    const std::string options = (fs::path(vbp).parent_path() / "frmOptions.frm").string();
    const std::string options_before = read_Text(options);
    auto w = make_Window();
    ASSERT_TRUE(w->open_Project(vbp));

    // What an add-in does: a change through the environment object.
    code_Of(*w, "frmMain").ReplaceLine(2, "' changed by an add-in");
    // sync_State updates the title, Save and the code view by hand. The file on disk stays
    // untouched until Save is triggered.
    w->sync_State(false);
    EXPECT_EQ(w->windowTitle(), "Invoice.vbp* - qjvbhost");
    EXPECT_TRUE(action(*w, "action_Save")->isEnabled());
    EXPECT_EQ(code(*w)->document()->findBlockByNumber(1).text(), "' changed by an add-in");
    EXPECT_EQ(read_Text(frm).find("' changed by an add-in"), std::string::npos);

    action(*w, "action_Save")->trigger();
    EXPECT_TRUE(port.messages.empty());
    // The saved line ends in CR LF, and frmOptions, which was not changed, keeps exactly the bytes
    // it had before.
    EXPECT_NE(read_Text(frm).find("' changed by an add-in\r\n"), std::string::npos);
    EXPECT_EQ(read_Text(options), options_before);
    EXPECT_EQ(w->windowTitle(), "Invoice.vbp - qjvbhost");
    EXPECT_FALSE(action(*w, "action_Save")->isEnabled());

    // A save the shared save refuses (a read-only file) is reported and the mark stays.
    code_Of(*w, "frmMain").ReplaceLine(2, "' second change");
    const std::string saved = read_Text(frm);
    // Mode 0444 makes the file readable but writable by no one, so the next save must fail. The
    // assertion stops the test if the mode cannot be set.
    ASSERT_EQ(::chmod(frm.c_str(), 0444), 0);
    w->sync_State(false);
    action(*w, "action_Save")->trigger();
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].first, Icon::Critical);
    EXPECT_NE(port.messages[0].second.find("could not be saved"), std::string::npos);
    // The refused save leaves the file as the first save wrote it, and the modified mark remains
    // in the title.
    EXPECT_EQ(read_Text(frm), saved);
    EXPECT_EQ(w->windowTitle(), "Invoice.vbp* - qjvbhost");
    ::chmod(frm.c_str(), 0644);
}

TEST_F(HostTest, ChangesInTheModelReachTheWindowThroughTheEventQueueAlone) {
    const std::string vbp = copy_Example();
    auto w = make_Window();
    ASSERT_TRUE(w->open_Project(vbp));
    // Posted events only: no timer runs, so what arrives came by the model's word.
    const auto deliver = [] { QCoreApplication::sendPostedEvents(); };

    // Many edits, as an add-in's run makes them: the window shows their end.
    for (int i = 0; i < 1000; ++i) code_Of(*w, "frmMain").ReplaceLine(2, "' edit " + std::to_string(i));
    // sendPostedEvents delivers only what is already queued. The thousand edits therefore reach
    // the window only as posted notifications, and the view ends on the last one, "' edit 999" in
    // the second block.
    deliver();
    EXPECT_EQ(w->windowTitle(), "Invoice.vbp* - qjvbhost");
    EXPECT_TRUE(action(*w, "action_Save")->isEnabled());
    EXPECT_EQ(code(*w)->document()->findBlockByNumber(1).text(), "' edit 999");

    // A component added through the model appears in the tree.
    w->model().environment().ActiveVBProject()->VBComponents().Add(ComponentType::StdModule);
    // The tree now holds three children: the two example forms plus the added standard module.
    deliver();
    EXPECT_EQ(tree(*w)->topLevelItem(0)->childCount(), 3);

    // A save made by someone else than the window clears the mark.
    EXPECT_TRUE(w->model().save().empty());
    // An empty result from save means success. The window learns of that save through the queue as
    // well, and clears both the mark and Save.
    deliver();
    EXPECT_EQ(w->windowTitle(), "Invoice.vbp - qjvbhost");
    EXPECT_FALSE(action(*w, "action_Save")->isEnabled());
}

TEST_F(HostTest, ClosingWithChangesAsksFirst) {
    // For each answer to the save question, this records whether close succeeds and whether the
    // edit reaches the file. Cancel keeps the window open and writes nothing, Discard closes
    // without writing, and Save writes and then closes.
    struct Case {
        SaveAnswer answer;
        bool closes;
        bool written;
    };
    for (const Case& k : {Case{SaveAnswer::Cancel, false, false}, Case{SaveAnswer::Discard, true, false},
                          Case{SaveAnswer::Save, true, true}}) {
        SCOPED_TRACE(static_cast<int>(k.answer));
        // Each case copies the example into its own folder, named after the answer's number, so a
        // save in one case cannot show up in the next.
        const std::string vbp = copy_Example("case" + std::to_string(static_cast<int>(k.answer)));
        const std::string frm = (fs::path(vbp).parent_path() / "frmMain.frm").string();
        auto w = make_Window();
        w->show();
        ASSERT_TRUE(w->open_Project(vbp));
        code_Of(*w, "frmMain").ReplaceLine(1, "Option Explicit ' edited");
        // The port gives this case's answer to the single question and records what it was asked
        // about. That must be the project file's name, exactly once.
        port.save_answers = {k.answer};
        port.save_questions.clear();
        EXPECT_EQ(w->close(), k.closes);
        EXPECT_EQ(port.save_questions, std::vector<std::string>{"Invoice.vbp"});
        EXPECT_EQ(read_Text(frm).find("' edited") != std::string::npos, k.written);
    }
}

TEST_F(HostTest, WhatCannotBeOpenedIsReportedAndTheOpenProjectStays) {
    const std::string vbp = copy_Example();
    // This group file parses, but its only project path does not exist, so no project can be
    // opened from it.
    write_Text(tmp.file("empty.vbg"), "VBGROUP 5.0\r\nProject=nothere\\None.vbp\r\n");
    auto w = make_Window();
    ASSERT_TRUE(w->open_Project(vbp));
    // The two Open actions below are given these files in turn: first the missing project, then
    // the empty group.
    port.files = {tmp.file("missing.vbp"), tmp.file("empty.vbg")};
    action(*w, "action_Open")->trigger();
    action(*w, "action_Open")->trigger();
    ASSERT_EQ(port.messages.size(), 2u);
    EXPECT_NE(port.messages[0].second.find("missing.vbp"), std::string::npos);
    EXPECT_NE(port.messages[1].second.find("no project could be opened"), std::string::npos);
    // After both failures, the first project is still open, with its file and its two components.
    EXPECT_EQ(w->model().project_File(), vbp);
    EXPECT_EQ(tree(*w)->topLevelItem(0)->childCount(), 2);
}

TEST_F(HostTest, InAGroupTheChosenProjectBecomesTheActiveOne) {
    copy_Example("First");
    copy_Example("Second");
    const std::string vbg = tmp.file("Both.vbg");
    // The StartupProject line names First, which becomes the active project; Second comes from a
    // plain Project line.
    write_Text(vbg, "VBGROUP 5.0\r\nStartupProject=First\\Invoice.vbp\r\nProject=Second\\Invoice.vbp\r\n");
    auto w = make_Window();
    ASSERT_TRUE(w->open_Project(vbg));
    EXPECT_EQ(w->windowTitle(), "Both.vbg - qjvbhost");
    QTreeWidget* t = tree(*w);
    ASSERT_EQ(t->topLevelItemCount(), 2);
    HostEnvironment& env = w->model().environment();
    EXPECT_EQ(env.ActiveVBProject(), &env.VBProjects().at(0));
    // The active project's tree item is drawn in bold.
    EXPECT_TRUE(t->topLevelItem(0)->font(0).bold());

    // Choosing a component of the second project makes that project active and moves the bold mark
    // to it.
    t->setCurrentItem(t->topLevelItem(1)->child(1));
    EXPECT_EQ(env.ActiveVBProject(), &env.VBProjects().at(1));
    EXPECT_TRUE(t->topLevelItem(1)->font(0).bold());
    EXPECT_FALSE(t->topLevelItem(0)->font(0).bold());

    // A change in the second project marks the group.
    env.ActiveVBProject()->VBComponents().Item("frmOptions").CodeModule().InsertLines(1, "' x");
    // The title names the group file, so a change in any member project puts the mark on the
    // group.
    w->sync_State(false);
    EXPECT_EQ(w->windowTitle(), "Both.vbg* - qjvbhost");
}

TEST_F(HostTest, ABrokenDesignerIsReportedAndTheRestShows) {
    // The broken example is copied into the temporary folder, so opening it works on a copy.
    fs::copy(fs::path(QJ_TEST_DATA_DIR) / "vb6" / "projects" / "broken", tmp.path / "broken",
             fs::copy_options::recursive);
    auto w = make_Window();
    ASSERT_TRUE(w->open_Project((tmp.path / "broken" / "Broken.vbp").string()));
    // The opening's warnings come with the exclamation icon and name the cut-short designer file.
    ASSERT_EQ(port.messages.size(), 1u);  // the warnings of the opening, in one box
    EXPECT_EQ(port.messages[0].first, Icon::Exclamation);
    EXPECT_NE(port.messages[0].second.find("truncated.frm"), std::string::npos);

    QTreeWidgetItem* project = tree(*w)->topLevelItem(0);
    auto* problem = w->findChild<QLabel*>("Label_DesignerProblem");
    for (int i = 0; i < project->childCount(); ++i) {
        SCOPED_TRACE(project->child(i)->text(0).toStdString());
        tree(*w)->setCurrentItem(project->child(i));
        const QString name = project->child(i)->text(0);
        // Only these two designers fail to parse; for every other component, the problem label
        // must stay hidden.
        const bool broken = name == "truncated" || name == "unbalanced";  // cut short; Begin without End
        EXPECT_EQ(!problem->isHidden(), broken);
        if (broken) {
            EXPECT_TRUE(problem->text().startsWith("The controls cannot be shown: "))
                << problem->text().toStdString();
            // A designer that cannot be read shows its reason in the label and an empty property
            // table, with no partial rows.
            EXPECT_EQ(properties(*w)->rowCount(), 0);
        }
    }
    // Walking through every component adds no message, because each problem is shown only in the
    // label.
    EXPECT_EQ(port.messages.size(), 1u);
}
