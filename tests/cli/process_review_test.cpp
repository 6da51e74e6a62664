// qjlang process --review and --decisions: the held literals not yet decided
// written as a list, a reviewed list applied and remembered beside the
// project, so the next --review lists only new ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "CliTestSupport.h"

namespace {

namespace fs = std::filesystem;
using cli_test::CliRun;

// A Project is a private copy of the review/Orders fixture with the shared process config.ini. The
// destructor removes it using the error_code overload, so a failed cleanup never throws from a
// destructor.
struct Project {
    fs::path work;
    Project() {
        std::random_device rd;
        // Two random_device draws name the folder, so test processes running at once get separate
        // copies.
        work = fs::temp_directory_path() / ("qj_review_" + std::to_string(rd()) + std::to_string(rd()));
        fs::copy(fs::path(QJ_TEST_DATA_DIR) / "review" / "Orders", work, fs::copy_options::recursive);
        fs::copy_file(fs::path(QJ_TEST_DATA_DIR) / "process" / "config.ini", work / "config.ini");
    }
    ~Project() {
        std::error_code ec;
        fs::remove_all(work, ec);
    }
    // Every run answers Yes and names the config explicitly. The extra options are appended after
    // these.
    CliRun process(std::vector<std::string> extra) {
        std::vector<std::string> args = {"process", "Orders.vbp", "--yes", "--config", "config.ini"};
        args.insert(args.end(), extra.begin(), extra.end());
        return cli_test::run_Qjlang({.args = std::move(args), .folder = work.string()}, work);
    }
    std::string read(const std::string& name) const { return cli_test::slurp((work / name).string()); }
};

}  // namespace

TEST(ProcessReview, AReviewedListIsAppliedAndRememberedSoTheNextRunListsOnlyNewOnes) {
    Project p;
    // A simulated run with --review writes held.json, an array of rows with file, line, literal
    // and reason.
    ASSERT_EQ(p.process({"--simulation", "--review", "held.json"}).status, 0);
    nlohmann::json held = nlohmann::json::parse(p.read("held.json"));
    ASSERT_TRUE(held.is_array());
    ASSERT_GT(held.size(), 5u);
    // The person takes the SendKeys key string and holds everything else.
    bool found = false;
    for (auto& row : held) {
        EXPECT_TRUE(row.contains("file") && row.contains("line") && row.contains("reason"));
        // The literal is kept with its quotes, so the comparison includes them. Every other row is
        // marked "hold".
        const bool take = row["literal"] == "\"%{F4}\"";
        found = found || take;
        row["decision"] = take ? "take" : "hold";
    }
    ASSERT_TRUE(found);
    std::ofstream(p.work / "reviewed.json") << held.dump();

    // The second run applies the decisions and writes a fresh review list as TSV. With --json,
    // stdout is a summary object.
    const CliRun applied = p.process({"--decisions", "reviewed.json", "--review", "again.tsv", "--json"});
    ASSERT_EQ(applied.status, 0) << applied.err;
    const nlohmann::json summary = nlohmann::json::parse(applied.out);
    // Every row but the taken one stays held and none is undecided, so again.tsv holds only its
    // header.
    EXPECT_EQ(summary["heldForReview"], held.size() - 1);
    EXPECT_EQ(summary["heldNotDecided"], 0);
    EXPECT_EQ(p.read("again.tsv"), "file\tline\tliteral\treason\n");
    // The taken SendKeys key string became a Translate call, while the held AppActivate literal
    // stays as written.
    EXPECT_NE(p.read("modTools.bas").find("SendKeys MyQJ_Language.Translate("), std::string::npos);
    EXPECT_NE(p.read("modTools.bas").find("AppActivate \"Calculator\""), std::string::npos);
    // Decisions are remembered in Orders.review.tsv beside the project, one tab-separated row
    // each: file, line, literal, reason, decision.
    const std::string remembered = p.read("Orders.review.tsv");
    EXPECT_NE(remembered.find("modTools.bas\t6\t\"%{F4}\"\ta key string for SendKeys\ttake\n"),
              std::string::npos)
        << remembered;
}

TEST(ProcessReview, ABadListChangesNothingAndTheSideFileIsNoOutput) {
    Project p;
    // "perhaps" is neither take nor hold, so the whole list is rejected.
    std::ofstream(p.work / "bad.tsv") << "modTools.bas\t6\t\"%{F4}\"\ta key string for SendKeys\tperhaps\n";
    const std::string before = p.read("modTools.bas");
    const CliRun bad = p.process({"--decisions", "bad.tsv"});
    EXPECT_NE(bad.status, 0);
    // The error names the list and its line as file:line, and the module and the absence of a
    // language file show nothing was written.
    EXPECT_NE(bad.err.find("bad.tsv:1: the decision is neither take nor hold: perhaps"), std::string::npos)
        << bad.err;
    EXPECT_EQ(p.read("modTools.bas"), before);
    EXPECT_FALSE(fs::exists(p.work / "Orders.lan"));
    // Naming the remembered side file as review output is refused with status 2.
    const CliRun clash = p.process({"--review", "Orders.review.tsv"});
    EXPECT_EQ(clash.status, 2);
    EXPECT_FALSE(fs::exists(p.work / "Orders.lan"));
}
