// Held literals in a run: put to the person before the rewrite, taken or
// held one by one or by reason, remembered beside the project so the next
// run asks only about new ones; and the review list's file form.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EngineTestSupport.h"
#include "engine/review/ReviewDecisions.h"
#include "engine/review/ReviewFile.h"
#include "engine/review/ReviewList.h"
#include "environment/FileEnvironment.h"

using namespace engine_test;

namespace {

constexpr const char* kModule =
    "Attribute VB_Name = \"Module1\"\r\n"
    "Public Sub Go()\r\n"
    "    SendKeys \"{F5}\"\r\n"
    "    If Mode = \"Edit\" Then MsgBox \"Editing\"\r\n"
    "    Debug.Print \"trace\"\r\n"
    "End Sub\r\n";

// A project on disk with keyword lists that exclude nothing, and its window.
struct Project {
    TempDir tmp;
    std::unique_ptr<FileEnvironment> env;
    ScriptedPort port;
    std::unique_ptr<frmAddIn> window;
    // Writes a one-module project and its config, then opens and shows a window bound to them.
    // Each Project keeps its settings in its own temporary directory.
    Project() {
        write_Text(tmp.file("App/App.vbp"), "Type=Exe\r\nModule=Module1; Module1.bas\r\nName=\"App\"\r\n");
        write_Text(tmp.file("App/Module1.bas"), kModule);
        write_Text(tmp.file("config.ini"), keyword_Config({"zzqq-none"}, {"zzqq-none"}));
        env = FileEnvironment::open(tmp.file("App/App.vbp"));
        window = std::make_unique<frmAddIn>(port, tmp.file("config.ini"));
        window->set_VBInstance(env.get());
        window->Show();
    }
    // Saving after the run puts the rewritten module on disk, where module() reads it.
    const RunReport& run() {
        window->cmdProcessProject();
        env->ActiveVBProject()->SaveAs(env->ActiveVBProject()->FileName());
        return window->last_Run();
    }
    std::string module() const { return read_Text(tmp.file("App/Module1.bas")); }
};

}  // namespace

TEST(ReviewRun, HeldLiteralsAreDecidedBeforeTheRewriteAndRememberedForTheNextRun) {
    Project p;
    std::vector<std::string> shown;
    // The port hands the held rows to this callback. Returning true lets the run go on to the
    // rewrite; returning false stops it, as the declining test shows.
    p.port.on_Review = [&](ReviewList& list) {
        for (const HeldLiteral& h : list.rows())
            shown.push_back(h.file + ":" + std::to_string(h.line) + " " + h.literal + " / " + h.reason);
        // The developer's trace goes to the translator after all; the rest stays as it is.
        EXPECT_EQ(list.set_TakenForReason("output for the developer (Debug)", true), 1u);
        list.confirm();  // as the window's Go on does
        return true;
    };
    const RunReport& first = p.run();
    ASSERT_TRUE(first.ran);
    // Each row carries the reason it was held. Only "trace" is taken, so two stay held, as
    // first.held and the held count show.
    EXPECT_EQ(shown,
              (std::vector<std::string>{"Module1.bas:2 \"{F5}\" / a key string for SendKeys",
                                        "Module1.bas:3 \"Edit\" / a value compared with data",
                                        "Module1.bas:4 \"trace\" / output for the developer (Debug)"}));
    const std::string code = p.module();
    EXPECT_NE(code.find("SendKeys \"{F5}\"\r\n"), std::string::npos) << code;
    EXPECT_NE(code.find("If Mode = \"Edit\" Then MsgBox MyQJ_Language.Translate("), std::string::npos)
        << code;
    EXPECT_NE(code.find("Debug.Print MyQJ_Language.Translate("), std::string::npos) << code;
    EXPECT_EQ(first.held.size(), 2u);
    EXPECT_EQ(p.window->Label_HeldCount(), 2);
    EXPECT_NE(p.window->HeldLog().find("SendKeys \"{F5}\" held for review: a key string for SendKeys"),
              std::string::npos)
        << p.window->HeldLog();

    // Remembered beside the project: the next run asks nothing and holds the same two.
    ReviewDecisions remembered;
    // The side file beside App.vbp answers by file, literal and reason; decision() is given no
    // line.
    ASSERT_TRUE(remembered.load(ReviewDecisions::side_File(p.tmp.file("App/App.vbp"))));
    EXPECT_EQ(remembered.decision("Module1.bas", "\"trace\"", "output for the developer (Debug)"),
              Decision::Take);
    EXPECT_EQ(remembered.decision("Module1.bas", "\"Edit\"", "a value compared with data"), Decision::Hold);
    shown.clear();
    p.port.on_Review = [&](ReviewList& list) {
        for (const HeldLiteral& h : list.rows()) shown.push_back(h.literal + " / " + h.reason);
        return true;
    };
    // Every held literal now has a remembered decision, so the review callback is not called
    // again: reviews stays at 1 and shown stays empty, while "{F5}" is held by its stored Hold.
    const RunReport& second = p.run();
    EXPECT_EQ(shown, std::vector<std::string>{});
    EXPECT_EQ(p.port.reviews, 1);
    // "Edit" shares its line with a Translate call now, which no run touches again.
    ASSERT_EQ(second.held.size(), 1u);
    EXPECT_EQ(second.held[0].literal, "\"{F5}\"");
    EXPECT_EQ(second.held[0].decision, Decision::Hold);
}

// Returning false stops the run before anything is written. The module keeps its text, and neither
// the .lan file nor the side file appears, even though run() still saves the project.
TEST(ReviewRun, DecliningTheReviewStopsTheRunWithNothingChanged) {
    Project p;
    p.port.on_Review = [](ReviewList&) { return false; };
    const RunReport& report = p.run();
    EXPECT_FALSE(report.ran);
    ASSERT_TRUE(report.stop_reason);
    EXPECT_EQ(report.stop_reason->message, "the review of held literals was cancelled");
    EXPECT_EQ(p.module(), kModule);
    EXPECT_FALSE(fs::exists(p.tmp.file("App/App.lan")));
    EXPECT_FALSE(fs::exists(p.tmp.file("App/App.review.tsv")));
}

// A side file whose line column is "x" cannot be read. The run still goes ahead, reports why in
// decisions_failure, and leaves the file exactly as it was.
TEST(ReviewRun, AnUnreadableSideFileIsNeitherUsedNorWrittenOver) {
    Project p;
    write_Text(p.tmp.file("App/App.review.tsv"),
               "file\tline\tliteral\treason\tdecision\nModule1.bas\tx\ty\tz\ttake\n");
    const RunReport& report = p.run();
    EXPECT_TRUE(report.ran);
    EXPECT_NE(report.decisions_failure.find("the line column is not a number"), std::string::npos)
        << report.decisions_failure;
    EXPECT_EQ(read_Text(p.tmp.file("App/App.review.tsv")),
              "file\tline\tliteral\treason\tdecision\nModule1.bas\tx\ty\tz\ttake\n");
}

TEST(ReviewFile, ListsRoundTripInBothFormsAndBadRowsAreRefusedWithWhere) {
    // The literals carry a tab, a backslash and doubled quotes, which a tab-separated or JSON row
    // has to escape, so the round trip checks that escaping.
    const std::vector<HeldLiteral> rows = {
        {"Forms/frmMain.frm", 12, "\"a\tb\\c\"", "SQL", Decision::Take},
        {"Module1.bas", 3, "\"Say \"\"hi\"\"\"", "a value compared with data", Decision::Hold},
    };
    for (const ReviewFormat format : {ReviewFormat::Tsv, ReviewFormat::Json}) {
        // The third argument asks for the decision column. The name "list" prefixes every error
        // message, as the bad cases below show.
        auto back = parse_Review(format_Review(rows, format, true), format, "list");
        ASSERT_TRUE(back) << back.error().describe();
        ASSERT_EQ(back->size(), 2u);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(back.value()[i].file, rows[i].file);
            EXPECT_EQ(back.value()[i].line, rows[i].line);
            EXPECT_EQ(back.value()[i].literal, rows[i].literal);
            EXPECT_EQ(back.value()[i].reason, rows[i].reason);
            EXPECT_EQ(back.value()[i].decision, rows[i].decision);
        }
        // Without the decision column every row is undecided.
        auto plain = parse_Review(format_Review(rows, format, false), format, "list");
        ASSERT_TRUE(plain);
        EXPECT_EQ(plain.value()[0].decision, Decision::Undecided);
    }
    // The format follows the file extension, here given in capitals.
    EXPECT_EQ(review_Format("x.JSON"), ReviewFormat::Json);
    const struct {
        std::string text;
        ReviewFormat format;
        std::string error;
    } bad[] = {
        {"a.bas\t1\t\"x\"\tSQL\tmaybe\n", ReviewFormat::Tsv,
         "list:1: the decision is neither take nor hold: maybe"},
        {"file\tline\tliteral\treason\na.bas\t1\t\"x\"\n", ReviewFormat::Tsv,
         "list:2: expected 4 or 5 tab-separated columns (file, line, literal, reason, decision), found 3"},
        {"{}", ReviewFormat::Json, "list: expected a JSON array of {file, line, literal, reason, decision}"},
        {R"([{"file":"a","literal":"x"}])", ReviewFormat::Json, "list: entry 1: no text \"reason\""},
    };
    for (const auto& b : bad) {
        const auto read = parse_Review(b.text, b.format, "list");
        ASSERT_FALSE(read) << b.text;
        EXPECT_EQ(read.error().describe(), b.error);
    }
}

TEST(ReviewList, RowsAndReasonsKeepTheirCounts) {
    // reasons()[0] is SQL, the only reason with two rows (0 and 2).
    ReviewList list({{"a", 1, "\"x\"", "SQL"}, {"a", 2, "\"y\"", "a URL"}, {"a", 3, "\"z\"", "SQL"}});
    ASSERT_EQ(list.reasons().size(), 2u);
    EXPECT_EQ(list.reasons()[0].rows, 2u);
    EXPECT_EQ(list.set_TakenForReason("SQL", true), 2u);
    // Taken rows after each step: SQL gives {0, 2}, then {0, 1, 2}, {1, 2}, {2} and back to {1,
    // 2}. Index 9 lies past the three rows and is refused, leaving two taken, one of them SQL.
    EXPECT_TRUE(list.set_Taken(1, true));
    EXPECT_TRUE(list.set_Taken(0, false));
    EXPECT_TRUE(list.set_Taken(1, false));  // an undecided row held: no count goes below zero
    EXPECT_TRUE(list.set_Taken(1, true));
    EXPECT_FALSE(list.set_Taken(9, true));
    EXPECT_EQ(list.taken_Count(), 2u);
    EXPECT_EQ(list.reasons()[0].taken, 1u);
    EXPECT_EQ(list.summary(), "2 of 3 held literals will be rewritten");
    // Holding all rows clears each reason's taken count as well as the total.
    list.set_TakenAll(false);
    EXPECT_EQ(list.taken_Count(), 0u);
    EXPECT_EQ(list.reasons()[1].taken, 0u);
}
