// The review list before the rewrite, driven by its widgets' names: rows
// taken one by one or by reason, the summary following, OK going on and
// Cancel stopping; and the window's run showing the held literals in the
// third log.
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "WindowTestSupport.h"
#include "environment/FileEnvironment.h"
#include "qt/AddInView.h"
#include "qt/AddInWindowQt.h"
#include "qt/ReviewDialog.h"
#include "qt/WidgetPort.h"

using namespace window_test;

// The three rows share one file, and two of them share a reason, so taking by reason can be seen
// to pick exactly rows 0 and 2 and leave row 1 alone.
TEST(ReviewDialog, RowsAreTakenOneByOneOrByReason) {
    app();
    // Each row gives the file, the line, the literal and the reason; the tree shows the literal in
    // column 0 and the line number as text in column 3.
    ReviewList list({{"modData.bas", 4, "\"Paid\"", "a value compared with data"},
                     {"modData.bas", 9, "\"Customer\"", "a field or table name"},
                     {"modData.bas", 12, "\"Open\"", "a value compared with data"}});
    ReviewDialog dialog(list);
    auto* rows = find<QTreeWidget>(&dialog, "List_Held");
    auto* reason = find<QComboBox>(&dialog, "Combo_Reason");
    auto* summary = find<QLabel>(&dialog, "Label_ReviewSummary");
    ASSERT_TRUE(rows && reason && summary);
    ASSERT_EQ(rows->topLevelItemCount(), 3);
    EXPECT_EQ(rows->topLevelItem(1)->text(0), QStringLiteral("\"Customer\""));
    EXPECT_EQ(rows->topLevelItem(1)->text(3), QStringLiteral("9"));
    // The combo holds one entry per distinct reason, so the three rows give two entries.
    ASSERT_EQ(reason->count(), 2);
    EXPECT_EQ(summary->text(), QStringLiteral("0 of 3 held literals will be rewritten"));

    // The test expects index 0 to be the reason of rows 0 and 2. Taking it marks both rows in the
    // list and ticks their rows in the tree.
    reason->setCurrentIndex(0);
    find<QPushButton>(&dialog, "Command_TakeReason")->click();
    EXPECT_TRUE(list.taken(0));
    EXPECT_FALSE(list.taken(1));
    EXPECT_TRUE(list.taken(2));
    EXPECT_EQ(rows->topLevelItem(2)->checkState(0), Qt::Checked);
    // One row by its check mark.
    rows->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    // Check marks write straight through to the list. Rows 1 and 2 are now taken, and the summary
    // counts them as 2 of 3.
    rows->topLevelItem(1)->setCheckState(0, Qt::Checked);
    EXPECT_FALSE(list.taken(0));
    EXPECT_TRUE(list.taken(1));
    EXPECT_EQ(summary->text(), QStringLiteral("2 of 3 held literals will be rewritten"));
    // The combo is still on index 0, so holding releases row 2. Row 1 stays taken because its
    // reason differs.
    find<QPushButton>(&dialog, "Command_HoldReason")->click();
    EXPECT_FALSE(list.taken(2));
    EXPECT_EQ(rows->topLevelItem(2)->checkState(0), Qt::Unchecked);

    // OK accepts and the list keeps its choices. A second dialog over the same list shows that
    // Cancel rejects instead.
    find<QPushButton>(&dialog, "Command_ReviewOK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ReviewDialog again(list);
    find<QPushButton>(&again, "Command_ReviewCancel")->click();
    EXPECT_EQ(again.result(), QDialog::Rejected);
}

// The module has two literals, a SendKeys key string and a Debug.Print trace. The review takes
// only the trace, so one literal is rewritten and one is held and logged.
TEST(ReviewDialog, TheWindowsRunAsksBeforeTheRewriteAndLogsWhatItHeld) {
    app();
    engine_test::TempDir tmp;
    engine_test::write_Text(tmp.file("App/App.vbp"),
                            "Type=Exe\r\nModule=Module1; Module1.bas\r\nName=\"App\"\r\n");
    engine_test::write_Text(tmp.file("App/Module1.bas"),
                            "Attribute VB_Name = \"Module1\"\r\nPublic Sub Go()\r\n    SendKeys \"{F5}\"\r\n"
                            "    Debug.Print \"trace\"\r\nEnd Sub\r\n");
    // Both keyword lists hold a word that no line contains, so no code line is excluded before the
    // review.
    engine_test::write_Text(tmp.file("config.ini"),
                            engine_test::keyword_Config({"zzqq-none"}, {"zzqq-none"}));
    auto env = FileEnvironment::open(tmp.file("App/App.vbp"));
    ScriptedDialogs::Script script;
    // The person takes the trace through the dialog itself.
    script.on_Review = [](ReviewList& list) {
        // A real dialog is built over the list that the run hands to review_Held. The Debug reason
        // is picked by its text, not by its index.
        ReviewDialog dialog(list);
        auto* reason = find<QComboBox>(&dialog, "Combo_Reason");
        reason->setCurrentIndex(reason->findText(QStringLiteral("output for the developer (Debug)")));
        find<QPushButton>(&dialog, "Command_TakeReason")->click();
        find<QPushButton>(&dialog, "Command_ReviewOK")->click();
        // The run goes on only when the dialog was accepted.
        return dialog.result() == QDialog::Accepted;
    };
    AddInWindowQt window(tmp.file("config.ini"), std::make_unique<ScriptedDialogs>(script));
    window.set_VBInstance(env.get());
    window.port().set_YieldInterval(0);
    window.Show();
    find<QPushButton>(&window.view(), "cmdProcessProject")->click();
    // The run asks for the review exactly once.
    EXPECT_EQ(script.reviews, 1);
    EXPECT_EQ(find<QLabel>(&window.view(), "Label_HeldCount")->text(), QStringLiteral("1"));
    const QString held = find<QPlainTextEdit>(&window.view(), "Text_Log_held")->toPlainText();
    EXPECT_TRUE(held.contains(QStringLiteral("SendKeys \"{F5}\" held for review: a key string for SendKeys")))
        << held.toStdString();
    EXPECT_EQ(find<QLabel>(&window.view(), "Label_ReplacedCount")->text(), QStringLiteral("1"));
}
