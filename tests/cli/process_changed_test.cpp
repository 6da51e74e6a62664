// `qjlang process` on a project whose control text was edited after it was
// stored: said and kept by default, stored with --update-changed, which also
// marks the other languages' translations of it as needing review.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "CliTestSupport.h"

namespace {

namespace fs = std::filesystem;
using cli_test::CliRun;

// The full name of the stored caption that the test edits in the form and then looks up in the
// dump.
constexpr const char* kOption = "Again.frmAgain.optSize(0).Caption";

struct Project {
    fs::path work;

    Project() {
        std::random_device rd;
        // Two random_device draws in the name give each Project its own folder.
        work = fs::temp_directory_path() / ("qj_changed_" + std::to_string(rd()) + std::to_string(rd()));
        const fs::path data = fs::path(QJ_TEST_DATA_DIR) / "process";
        // The project copied is the one the second-run fixture starts from; the config is copied
        // beside it so every run finds it.
        fs::copy(data / "second_run" / "input", work, fs::copy_options::recursive);
        fs::copy_file(data / "config.ini", work / "config.ini");
    }
    ~Project() {
        // The error_code form keeps the destructor from throwing if removal fails.
        std::error_code ec;
        fs::remove_all(work, ec);
    }
    CliRun qjlang(std::vector<std::string> args) {
        return cli_test::run_Qjlang({.args = std::move(args), .folder = work.string()}, work);
    }
    // Every run gets --yes and the copied config; `extra` is appended after them.
    CliRun process(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args = {"process", "Again.vbp", "--yes", "--config", "config.ini"};
        args.insert(args.end(), extra.begin(), extra.end());
        return qjlang(args);
    }
    nlohmann::json dump() { return nlohmann::json::parse(qjlang({"dump", "--json", "Again.lan"}).out); }
    // The translation of `name` in `language`.
    nlohmann::json translation(const std::string& name, const std::string& language) {
        // Reads the language file again on each call, so it always sees what the last run stored.
        const nlohmann::json db = dump();
        for (const auto& t : db["Translations"])
            if (t["Object"]["Name"] == name && t["Language"]["Name"] == language) return t;
        // No match is reported as a failure and an empty JSON returned, so the test goes on to its
        // next checks.
        ADD_FAILURE() << "no " << language << " text of " << name;
        return {};
    }
    void edit_Option(const std::string& from, const std::string& to) {
        const fs::path frm = work / "frmAgain.frm";
        std::string text = cli_test::slurp(frm.string());
        // The search includes the quotes, so only a quoted text exactly equal to `from` is
        // matched.
        const std::size_t at = text.find('"' + from + '"');
        ASSERT_NE(at, std::string::npos);
        // Replacement starts one past the opening quote, so the quotes stay and only the text
        // between them changes.
        text.replace(at + 1, from.size(), to);
        std::ofstream(frm, std::ios::binary) << text;
    }
};

TEST(ProcessChanged, KeptAndSaidByDefaultStoredAndFlaggedWhenAsked) {
    Project p;
    // The first run stores the option's English text, which gives it an index.
    ASSERT_EQ(p.process().status, 0);
    const int id = p.translation(kOption, "English")["Object"]["iniID"];
    ASSERT_EQ(p.qjlang({"set-text", "Again.lan", std::to_string(id), "Klein", "--language", "German"}).status,
              0);
    // The form now says Tiny while the language file still holds Small.
    p.edit_Option("Small", "Tiny");

    const CliRun kept = p.process();
    ASSERT_EQ(kept.status, 0) << kept.err;
    EXPECT_NE(kept.out.find("  changed in the project since stored: 1 (kept as stored; --update-changed "
                            "stores them)\n"),
              std::string::npos)
        << kept.out;
    // By default nothing is marked, so no "to review" line appears.
    EXPECT_EQ(kept.out.find("to review"), std::string::npos) << kept.out;
    EXPECT_NE(kept.err.find(std::string("qjlang: ") + kOption + ": changed in the project since stored"),
              std::string::npos)
        << kept.err;
    EXPECT_EQ(p.translation(kOption, "English")["value"], "Small");
    // German's translation stays unmarked while the change is only reported.
    EXPECT_EQ(p.translation(kOption, "German")["modified"], false);

    const CliRun stored = p.process({"--update-changed", "--json"});
    ASSERT_EQ(stored.status, 0) << stored.err;
    const nlohmann::json summary = nlohmann::json::parse(stored.out);
    EXPECT_EQ(summary["changedInProject"], nlohmann::json::array({kOption}));
    // Only German holds a translation of the option besides English, so one is marked.
    EXPECT_EQ(summary["markedForReview"], 1);
    EXPECT_EQ(p.translation(kOption, "English")["value"], "Tiny");
    // The language holding the stored text takes the new value and is not itself marked.
    EXPECT_EQ(p.translation(kOption, "English")["modified"], false);
    EXPECT_EQ(p.translation(kOption, "German")["modified"], true);
    // The marked German translation keeps its text until someone reviews it.
    EXPECT_EQ(p.translation(kOption, "German")["value"], "Klein");

    // Stored now: the next run finds nothing to say, in the summary's old words.
    const CliRun again = p.process();
    ASSERT_EQ(again.status, 0);
    EXPECT_EQ(again.out.find("since stored"), std::string::npos) << again.out;
}

}  // namespace
