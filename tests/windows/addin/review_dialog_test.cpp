// The native review list before the rewrite, driven through its controls'
// messages inside its own modal loop: the rows as held, taken or held one by
// one (check box, Space, the selection's buttons) or by reason, the summary
// following, and OK, Cancel and their keys.
#include <gtest/gtest.h>

#include "ReviewDriving.h"
#include "engine/review/ReviewList.h"
#include "win32/ReviewDialogWin32.h"

namespace {

using namespace QJ_Language_AddIn;
using namespace QJ_Language_AddIn::win32;
using namespace review_test;

const std::string kCompared = "a value compared with data";
const std::string kField = "a field or table name";

ReviewList held() {
    return ReviewList({{"modData.bas", 4, "\"Оплачено\"", kCompared},
                       {"modData.bas", 9, "\"Customer\"", kField},
                       {"frmOrders.frm", 12, "\"未払い\"", kCompared},
                       {"modData.bas", 30, "\"Total\"", kField},
                       {"modData.bas", 31, "\"Created\"", kField},
                       {"modTools.bas", 40, "\"{TAB}\"", "a key string for SendKeys"}});
}

TEST(ReviewDialogWin32, RowsAreTakenOneByOneOrByReasonAndOkConfirms) {
    ReviewList list = held();
    bool driven = false;
    when_Shown([&](HWND d) {
        driven = true;
        HWND rows = c(d, List_Held);
        ASSERT_EQ(SendMessageW(rows, LVM_GETITEMCOUNT, 0, 0), 6);
        // Literal, reason, file, line; scripts other than Latin whole.
        EXPECT_EQ(cell(d, 0, 0), "\"Оплачено\"");
        EXPECT_EQ(cell(d, 2, 0), "\"未払い\"");
        EXPECT_EQ(cell(d, 2, 1), kCompared);
        EXPECT_EQ(cell(d, 2, 2), "frmOrders.frm");
        EXPECT_EQ(cell(d, 2, 3), "12");
        EXPECT_EQ(SendMessageW(c(d, Combo_Reason), CB_GETCOUNT, 0, 0), 3);
        EXPECT_EQ(text(d, Label_ReviewSummary), "0 of 6 held literals will be rewritten");
        EXPECT_EQ(GetFocus(), rows);  // the list first, with its first row focused

        // One row by its check box, another by Space on the focused row.
        check(d, 1, true);
        EXPECT_TRUE(list.taken(1));
        select_Only(d, {3});
        SendMessageW(rows, WM_KEYDOWN, VK_SPACE, 0);
        SendMessageW(rows, WM_KEYUP, VK_SPACE, 0);
        EXPECT_TRUE(list.taken(3));
        EXPECT_TRUE(checked(d, 3));
        EXPECT_EQ(text(d, Label_ReviewSummary), "2 of 6 held literals will be rewritten");

        // The selected rows by the buttons.
        select_Only(d, {0, 2});
        click(d, Command_TakeSelected);
        EXPECT_TRUE(list.taken(0) && list.taken(2));
        EXPECT_TRUE(checked(d, 0) && checked(d, 2));
        select_Only(d, {2, 3});
        click(d, Command_HoldSelected);
        EXPECT_FALSE(list.taken(2) || list.taken(3));
        EXPECT_FALSE(checked(d, 3));

        // Every row of one reason, the others left as they were.
        choose_Reason(d, kField);
        click(d, Command_HoldReason);
        EXPECT_FALSE(list.taken(1) || list.taken(3) || list.taken(4));
        EXPECT_FALSE(checked(d, 1));
        EXPECT_TRUE(list.taken(0));
        choose_Reason(d, kCompared);
        click(d, Command_TakeReason);
        EXPECT_TRUE(checked(d, 0) && checked(d, 2));
        EXPECT_EQ(text(d, Label_ReviewSummary), "2 of 6 held literals will be rewritten");
        // The last row was never touched: undecided until OK.
        EXPECT_EQ(list.rows()[5].decision, Decision::Undecided);
        click(d, Command_ReviewOK);
    });
    EXPECT_TRUE(ReviewDialogWin32(list).run(nullptr));
    EXPECT_TRUE(driven);
    const Decision want[] = {Decision::Take, Decision::Hold, Decision::Take,
                             Decision::Hold, Decision::Hold, Decision::Hold};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(list.rows()[i].decision, want[i]) << i;
}

TEST(ReviewDialogWin32, OkAndCancelAnswerTheirKeysAndCancelLeavesTheRowsUndecided) {
    // Esc, the Cancel button and the close box stop the run; Enter goes on.
    struct Case {
        const char* name;
        std::function<void(HWND)> end;
        bool goes_on;
    };
    const Case cases[] = {
        {"Enter", [](HWND d) { PostMessageW(c(d, List_Held), WM_KEYDOWN, VK_RETURN, 0); }, true},
        {"Esc", [](HWND d) { PostMessageW(c(d, List_Held), WM_KEYDOWN, VK_ESCAPE, 0); }, false},
        {"Cancel", [](HWND d) { click(d, Command_ReviewCancel); }, false},
        {"close box", [](HWND d) { SendMessageW(d, WM_CLOSE, 0, 0); }, false},
    };
    for (const Case& k : cases) {
        ReviewList list = held();
        when_Shown(k.end);
        EXPECT_EQ(ReviewDialogWin32(list).run(nullptr), k.goes_on) << k.name;
        EXPECT_EQ(list.rows()[5].decision, k.goes_on ? Decision::Hold : Decision::Undecided) << k.name;
    }
}

TEST(ReviewDialogWin32, AccessKeysReachTheReasonButtons) {
    ReviewList list = held();
    when_Shown([&](HWND d) {
        choose_Reason(d, kField);
        // Alt+K: "Ta&ke all"; then Enter on the list: OK. Posted, as typed keys arrive.
        PostMessageW(c(d, List_Held), WM_SYSCHAR, 'k', 1 << 29);
        PostMessageW(c(d, List_Held), WM_KEYDOWN, VK_RETURN, 0);
    });
    EXPECT_TRUE(ReviewDialogWin32(list).run(nullptr));
    EXPECT_TRUE(list.taken(1) && list.taken(3) && list.taken(4));
    EXPECT_FALSE(list.taken(0) || list.taken(2));
}

TEST(ReviewDialogWin32, TheContextMenuDecidesEveryRowOfTheRowsReason) {
    ReviewList list = held();
    std::string reason_shown;
    when_Shown([&](HWND d) {
        HWND rows = c(d, List_Held);
        select_Only(d, {1});
        // From the keyboard (the menu key): the menu opens at the focused row,
        // whose item is then chosen by its access key.
        PostMessageW(rows, WM_CHAR, 'k', 0);
        SendMessageW(d, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(rows), -1);
        reason_shown = text(d, Combo_Reason);
        EXPECT_TRUE(checked(d, 4));
        click(d, Command_ReviewOK);
    });
    EXPECT_TRUE(ReviewDialogWin32(list).run(nullptr));
    EXPECT_EQ(reason_shown, kField);
    EXPECT_TRUE(list.taken(1) && list.taken(3) && list.taken(4));
    EXPECT_FALSE(list.taken(0) || list.taken(2) || list.taken(5));
}

}  // namespace
