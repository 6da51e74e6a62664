// Every file a qjlang command writes passes one rule: never a file of the
// project it works on, never one of its own inputs (unless the command
// changes that file in place by design). A refusal is a usage error that
// leaves every file as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "CliTestSupport.h"
#include "ExitStatus.h"

namespace {

namespace fs = std::filesystem;
using cli_test::CliRun;

// The Windows build has no PO/XLIFF exchange (it says so and stops).
#ifdef _WIN32
constexpr bool kExchangeBuilt = false;
#else
constexpr bool kExchangeBuilt = true;
#endif

class OutputRule : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("qj_outputrule_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "out");
        put("P.vbp", "Type=Exe\r\nForm=Form0.frm\r\nModule=Mod0; Mod0.bas\r\nName=\"P\"\r\n");
        put("Form0.frm",
            "VERSION 5.00\r\nBegin VB.Form Form0\r\n   Caption         =   \"Main\"\r\nEnd\r\n"
            "Attribute VB_Name = \"Form0\"\r\n");
        put("Mod0.bas", "Attribute VB_Name = \"Mod0\"\r\nSub Go()\r\n  MsgBox \"Hello\"\r\nEnd Sub\r\n");
        put("P.json", cli_test::kOneTextJson);
        ASSERT_EQ(run({"write", "P.json", "P.lan"}).status, 0);
        ASSERT_EQ(run({"set-text", "P.lan", "1", "Haupt", "--language", "German"}).status, 0);
        // Another name of the language file: a symbolic link, or where the
        // system gives no right to make one (Windows), a hard link.
        std::error_code no_symlink;
        fs::create_symlink("P.lan", dir_ / "link.lan", no_symlink);
        if (no_symlink) fs::create_hard_link(dir_ / "P.lan", dir_ / "link.lan");
    }
    void TearDown() override { fs::remove_all(dir_); }

    void put(const std::string& rel, const std::string& bytes) const {
        std::ofstream(dir_ / rel, std::ios::binary) << bytes;
    }
    CliRun run(std::vector<std::string> args) const {
        return cli_test::run_Qjlang({.args = std::move(args), .folder = dir_.string()}, dir_ / "out");
    }
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> all;
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.is_regular_file()) all[e.path().filename().string()] = cli_test::slurp(e.path().string());
        return all;
    }

    fs::path dir_;
};

TEST_F(OutputRule, AnOutputOverTheProjectOrTheCommandsOwnInputIsRefused) {
    const struct {
        std::vector<std::string> args;
        const char* names;  // what the refusal says the file is
    } cases[] = {
        {{"orphans", "P.vbp", "--lan", "P.lan", "--prune", "-o", "Form0.frm"}, "a file of the project"},
        {{"orphans", "P.vbp", "--lan", "P.lan", "--prune", "-o", "P.vbp"}, "the project it reads"},
        {{"orphans", "P.vbp", "--lan", "P.lan", "--prune", "-o", "./Mod0.bas"}, "a file of the project"},
        {{"orphans", "P.vbp", "--lan", "P.lan", "--prune", "-o", "P.lan"}, "the language file it reads"},
        {{"orphans", "P.vbp", "--lan", "P.lan", "--prune", "-o", "link.lan"}, "the language file it reads"},
        {{"export", "--po", "P.lan", "--language", "German", "-o", "P.lan"}, "the language file it reads"},
        {{"import", "--po", "P.lan", "P.lan"}, "the PO or XLIFF file it reads"},
        {{"write", "P.json", "P.json"}, "the JSON file it reads"},
        {{"process", "P.vbp", "--yes", "--simulation", "--log-dir", "."},
         nullptr},  // no file of the project there
    };
    for (const auto& c : cases) {
        if (!kExchangeBuilt && (c.args[0] == "export" || c.args[0] == "import")) continue;
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        const auto before = files();
        const CliRun r = run(c.args);
        if (!c.names) {
            EXPECT_EQ(r.status, qjlang::kExitOk) << r.err;
            continue;
        }
        EXPECT_EQ(r.status, qjlang::kExitUsage) << r.err;
        EXPECT_NE(r.err.find(std::string("refused: that is ") + c.names), std::string::npos) << r.err;
        EXPECT_EQ(files(), before);
    }
    // Elsewhere the same commands write.
    EXPECT_EQ(run({"orphans", "P.vbp", "--lan", "P.lan", "--prune", "-o", "out/pruned.lan"}).status, 0);
    if (kExchangeBuilt)
        EXPECT_EQ(run({"export", "--po", "P.lan", "--language", "German", "-o", "out/P.po"}).status, 0);
}

}  // namespace
