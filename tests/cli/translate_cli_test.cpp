// qjlang translate and qjlang declarations, run as a user runs them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CliTestSupport.h"
#include "QJ_Language/Admin.h"
#include "qj/FileIO.h"

namespace {

namespace fs = std::filesystem;

using Outcome = cli_test::CliRun;

// Each test gets a folder named after the process id, holding app.lan. In that file, index 1 has
// English and German texts, and index 2 has English only.
class TranslateCli : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("qj_translate_cli_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        QJ_Language::Admin admin;
        QJ_Language::ConfigurationFile db;
        db.LanguageFileName = lan();
        // Each append takes the configuration by move and returns the extended one, so the result
        // must be assigned back to db.
        db = admin.append_Info("P", "frmMain", "", "Caption", "Main window", "English", std::move(db));
        db = admin.append_Info("P", "frmMain", "", "Caption", "Hauptfenster", "German", std::move(db));
        db = admin.append_Slot("2", "Only English", "English", std::move(db));
        // If the save fails, the fixture stops and reports last_Error, before any test runs
        // against a missing file.
        ASSERT_TRUE(admin.save_LanguageFile(db)) << admin.last_Error();
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string lan() const { return (dir_ / "app.lan").string(); }

    // Runs qjlang with dir_ as the working folder.
    Outcome qjlang(const std::vector<std::string>& args) const { return cli_test::run_Qjlang({args}, dir_); }

    fs::path dir_;
};

TEST_F(TranslateCli, PrintsTheTextInTheChosenLanguage) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    // The cases cover several outcomes. Index 2 has no German text, so asking for German falls
    // back to the English one. Index 0 and the non-number "x" both print an empty line and still
    // exit with 0. A --codepage placed before the file name leaves plain ASCII text unchanged.
    const std::vector<Case> cases = {
        {{"translate", lan(), "1"}, "Main window\n"},
        {{"translate", lan(), "1", "--language", "German"}, "Hauptfenster\n"},
        {{"translate", lan(), "2", "--language", "German"}, "Only English\n"},
        {{"translate", lan(), "0"}, "\n"},
        {{"translate", lan(), "x"}, "\n"},
        {{"translate", "--codepage", "cp1251", lan(), "1"}, "Main window\n"},
    };
    for (const auto& c : cases) {
        const Outcome r = qjlang(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        // c.args[2] labels a failure: it is the file name for most cases and "cp1251" for the
        // last.
        EXPECT_EQ(r.out, c.out) << c.args[2];
    }
}

TEST_F(TranslateCli, UnreadableFileFailsWithWhereAndWhy) {
    Outcome r = qjlang({"translate", (dir_ / "missing.lan").string(), "1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("missing.lan"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");

    auto bytes = qj::read_File(lan());
    ASSERT_TRUE(bytes.ok());
    const std::string cut = (dir_ / "cut.lan").string();
    // Only the first 40 bytes are kept, which gives a damaged file. The error must name it and
    // tell at which byte reading stopped.
    ASSERT_TRUE(qj::write_FileAtomic(cut, bytes.value().substr(0, 40)).ok());
    r = qjlang({"translate", cut, "1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cut.lan"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("byte"), std::string::npos) << r.err;

    // Without an index the command line is a usage error, status 2.
    EXPECT_EQ(qjlang({"translate", lan()}).status, 2);
}

// A page chosen for a language on a write reaches every later reader
// through the side file: German in windows-1250, which no table gives it.
TEST_F(TranslateCli, APageChosenOnAWriteIsReadBackByEveryCommand) {
    const std::string side = lan() + ".codepages";
    Outcome r = qjlang({"set-text", lan(), "1", "Rechnungen Łódź", "--language", "German", "--language-codepage",
                        "German=windows-1250"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The side file holds a header line with its format number, then one tab-separated line per
    // language and code page.
    EXPECT_EQ(cli_test::slurp(side), "QJ_CODEPAGES\t1\nGerman\twindows-1250\n");
    // Even with --codepage windows-1252 on the command line, German is read in windows-1250, so
    // the side file's page wins for that language.
    for (const std::vector<std::string>& read :
         {std::vector<std::string>{"translate", lan(), "1", "--language", "German"},
          std::vector<std::string>{"translate", "--codepage", "windows-1252", lan(), "1", "--language", "German"},
          std::vector<std::string>{"dump", lan()}}) {
        r = qjlang(read);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("Rechnungen Łódź"), std::string::npos) << read[0] << ": " << r.out;
    }
    // A later write that chooses nothing keeps the page and its record.
    r = qjlang({"set-text", lan(), "1", "Hauptfenster Łódź", "--language", "German"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(cli_test::slurp(side), "QJ_CODEPAGES\t1\nGerman\twindows-1250\n");

    fs::rename(side, side + ".away");
    r = qjlang({"translate", "--codepage", "windows-1252", lan(), "1", "--language", "German"});
    // Without the side file, the stored bytes are read as windows-1252 and give other letters.
    // This shows the file holds windows-1250 bytes, not UTF-8.
    EXPECT_EQ(r.out, "Hauptfenster £ódŸ\n");
    // The side file is put back before the next step, which overwrites it.
    fs::rename(side + ".away", side);

    std::ofstream(side, std::ios::binary) << "QJ_CODEPAGES\t1\nGerman\twindows-9999\n";
    r = qjlang({"translate", lan(), "1", "--language", "German"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("app.lan.codepages:2: language German: code page \"windows-9999\" is not known"),
              std::string::npos)
        << r.err;
}

TEST_F(TranslateCli, DeclarationsModule) {
    const Outcome text = qjlang({"declarations"});
    EXPECT_EQ(text.status, 0);
    // Every line ends in CRLF except the last, which ends in LF alone.
    EXPECT_EQ(text.out,
              "Option Explicit\r\n"
              "Public MyQJ_Language As New QJ_Language.Main, LanguageInUse As String\r\n"
              "Public Sub QJ_Language_InitialSetup(ByVal ConfigurationFileName As String)\r\n"
              "MyQJ_Language.load_LanguageFile ConfigurationFileName\r\n"
              "MyQJ_Language.set_Language MyQJ_Language.get_DefaultLanguage\r\n"
              "End Sub\n");
    const Outcome name = qjlang({"declarations", "--module-name"});
    EXPECT_EQ(name.out, "QJ_Language_shared\n");
    const Outcome help = qjlang({"declarations", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--module-name"), std::string::npos);
}

}  // namespace
