// SharedForm's pop-up (timing through an injected timer) and Form_Log's
// newest-first text.
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "WindowTestSupport.h"
#include "qt/LogWindow.h"
#include "qt/PopUpNotice.h"

using namespace window_test;

namespace {
struct ManualTimer {
    struct Pending {
        long ms;
        std::function<void()> expire;
    };
    std::vector<Pending> pending;
    PopUpNotice::Scheduler scheduler() {
        return [this](long ms, std::function<void()> expire) { pending.push_back({ms, std::move(expire)}); };
    }
};
}  // namespace

TEST(PopUpNotice, StaysForItsTimeWithoutTakingTheFocus) {
    app();
    QWidget owner;
    owner.resize(400, 400);
    owner.show();
    ManualTimer timer;
    PopUpNotice popup(&owner, timer.scheduler());

    popup.ShowPopUpMessage("Check the clipboard...", 10000, 0);
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.text(), "Check the clipboard...");
    EXPECT_EQ(popup.DisplayTime(), 10000);
    EXPECT_FALSE(popup.Bold());
    EXPECT_TRUE(popup.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(popup.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_NE(QApplication::focusWidget(), &popup);
    ASSERT_EQ(timer.pending.size(), 1u);
    EXPECT_EQ(timer.pending[0].ms, 10000);

    // A newer notice replaces it; the older timer leaves the newer notice up.
    popup.ShowPopUpMessage("Keyword already into the list!", 10000, 2);
    timer.pending[0].expire();
    EXPECT_TRUE(popup.isVisible());
    timer.pending[1].expire();
    EXPECT_FALSE(popup.isVisible());

    // Kind 1: the request to report the error, bold and red-tinted, 32 s whatever was asked.
    popup.ShowPopUpMessage("Run-time error 5", 10000, 1);
    EXPECT_EQ(popup.DisplayTime(), 32000);
    EXPECT_EQ(timer.pending.back().ms, 32000);
    EXPECT_TRUE(popup.Bold());
    EXPECT_EQ(popup.Appearance(), 255);
    EXPECT_EQ(popup.text().toStdString(), "Please paste the error to " + issue_TrackerAddress());
    EXPECT_GT(popup.palette().color(QPalette::Window).red(), popup.palette().color(QPalette::Window).blue());
    timer.pending.back().expire();
    EXPECT_FALSE(popup.isVisible());
    // Back to a plain notice afterwards; an unknown kind shows nothing.
    popup.ShowPopUpMessage("Saved", 5000, 0);
    EXPECT_FALSE(popup.Bold());
    timer.pending.back().expire();
    popup.ShowPopUpMessage("nothing", 5000, 7);
    EXPECT_FALSE(popup.isVisible());
}

TEST(PopUpNotice, CoversNoButtonOfItsWindowOrOfAModalBoxAndAClickDismissesIt) {
    app();
    QWidget owner;
    owner.setGeometry(150, 60, 412, 459);
    owner.show();
    ManualTimer timer;
    PopUpNotice popup(&owner, timer.scheduler());
    // Above its own window only, not above every window of the desktop.
    EXPECT_FALSE(popup.windowFlags() & Qt::WindowStaysOnTopHint);

    popup.ShowPopUpMessage("Language file created successfully", 10000, 0);
    ASSERT_TRUE(popup.isVisible());
    EXPECT_FALSE(popup.frameGeometry().intersects(owner.frameGeometry()));

    // The error report, then a modal box opened where it is: the box stays uncovered.
    popup.ShowPopUpMessage("Run-time error 75", 10000, 1);
    ASSERT_TRUE(popup.isVisible());
    QMessageBox box(QMessageBox::Question, "qjvbhost", "Save the changes to Invoice.vbp?",
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    box.move(popup.pos());
    QCoreApplication::processEvents();
    EXPECT_TRUE(!popup.isVisible() || !popup.frameGeometry().intersects(box.frameGeometry()))
        << "notice at " << popup.x() << "," << popup.y() << ", box at " << box.x() << "," << box.y();
    EXPECT_FALSE(popup.frameGeometry().intersects(owner.frameGeometry()));
    box.hide();

    // A click takes it away at once; its timer then leaves the next notice up.
    popup.ShowPopUpMessage("Check the clipboard...", 10000, 0);
    ASSERT_TRUE(popup.isVisible());
    QTest::mouseClick(&popup, Qt::LeftButton);
    EXPECT_FALSE(popup.isVisible());
    popup.ShowPopUpMessage("Saved", 10000, 0);
    timer.pending[timer.pending.size() - 2].expire();
    EXPECT_TRUE(popup.isVisible());
}

TEST(FormLog, NewestEntryFirstWithCrLfBetween) {
    app();
    QWidget owner;
    auto* log = new Form_Log(&owner);
    EXPECT_EQ(log->windowTitle(), "QJ Language AddIn - Log");
    auto* close = find<QPushButton>(log, "cmdCancel");
    EXPECT_EQ(close->text(), "Close this log");
    EXPECT_EQ(close->toolTip(), "Close log window");

    log->add_Entry("10:00:01 - A", "10:00:01 - A");
    log->add_Entry("10:00:02 - B", "10:00:02 - B\r\n10:00:01 - A");
    log->add_Entry("10:00:03 - C", "10:00:03 - C\r\n10:00:02 - B\r\n10:00:01 - A");
    EXPECT_EQ(log->LogText(), "10:00:03 - C\r\n10:00:02 - B\r\n10:00:01 - A");
    EXPECT_EQ(find<QPlainTextEdit>(log, "Text_Log")->blockCount(), 3);

    // The log trimmed the blanks at the end of the older text: the box shows it as it now reads.
    auto* trimmed = new Form_Log(&owner);
    trimmed->add_Entry("10:00:01 - A  ", "10:00:01 - A  ");
    trimmed->add_Entry("10:00:02 - B", "10:00:02 - B\r\n10:00:01 - A");
    EXPECT_EQ(trimmed->LogText(), "10:00:02 - B\r\n10:00:01 - A");
}
