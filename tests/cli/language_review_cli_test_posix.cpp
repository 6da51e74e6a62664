// qjlang stats --checks and the code pages dump and stats guess for a
// language that has none of its own. (POSIX: the Windows build asks the
// platform's detector, which may read so few texts otherwise.)
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CliTestSupport.h"
#include "QJ_Language/Codepage.h"

namespace fs = std::filesystem;

namespace {

class LanguageReviewCli : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("qj-review-cli-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    [[nodiscard]] std::string path(const std::string& name) const { return (dir_ / name).string(); }

    cli_test::CliRun run(std::vector<std::string> args,
                         std::vector<std::pair<std::string, std::string>> env = {}) const {
        return cli_test::run_Qjlang({.args = std::move(args), .env = std::move(env)}, dir_);
    }

    // Texts per language, index 1 up, each language's texts in its own list.
    struct Language {
        std::string name;
        std::vector<std::string> texts;
        std::vector<bool> modified = {};
    };
    // Writes the languages as a language file; `options` choose the code pages.
    std::string write_File(const std::vector<Language>& languages,
                           const std::vector<std::string>& options = {}) {
        nlohmann::json indexes = nlohmann::json::array(), names = nlohmann::json::array(),
                       translations = nlohmann::json::array();
        std::size_t count = 0;
        for (const Language& l : languages) count = std::max(count, l.texts.size());
        for (std::size_t i = 1; i <= count; ++i)
            indexes.push_back(
                {{"iniID", i}, {"Name", "F.C" + std::to_string(i) + ".Caption"}, {"modified", false}});
        for (std::size_t l = 0; l < languages.size(); ++l) {
            const nlohmann::json language = {
                {"iniID", l + 1}, {"Name", languages[l].name}, {"modified", false}};
            names.push_back(language);
            for (std::size_t i = 0; i < languages[l].texts.size(); ++i)
                translations.push_back(
                    {{"Language", language},
                     {"Object", indexes[i]},
                     {"modified", i < languages[l].modified.size() && languages[l].modified[i]},
                     {"value", languages[l].texts[i]}});
        }
        const nlohmann::json db = {{"LanguageFileName", "app.lan"},
                                   {"UpdateDate", 45000.5},
                                   {"version", "1.0"},
                                   {"indexes", indexes},
                                   {"Languages", names},
                                   {"Translations", translations}};
        std::ofstream(path("app.json"), std::ios::binary) << db.dump();
        std::vector<std::string> args = {"write", "--raw", path("app.json"), path("app.lan")};
        args.insert(args.end(), options.begin(), options.end());
        const cli_test::CliRun written = run(args);
        EXPECT_EQ(written.status, 0) << written.err;
        // As a file from another tool: nothing beside it names the pages it was written in.
        fs::remove(path("app.lan.codepages"));
        return path("app.lan");
    }

    fs::path dir_;
};

// The captions of a form file, decoded from its code page.
std::vector<std::string> captions_Of(const std::string& form, const std::string& codepage) {
    const std::string bytes = cli_test::slurp(std::string(QJ_TEST_DATA_DIR) + "/detection/" + form);
    const auto page = QJ_Language::Codepage::get(codepage);
    std::vector<std::string> out;
    for (std::size_t at = bytes.find("Caption"); at != std::string::npos;
         at = bytes.find("Caption", at + 1)) {
        const std::size_t open = bytes.find('"', at), close = bytes.find('"', open + 1);
        out.push_back(page->decode(bytes.substr(open + 1, close - open - 1)));
    }
    return out;
}

// Review flags and check warnings are counted per language, as the editor's
// progress panel counts them; the plain counts stay as they were.
TEST_F(LanguageReviewCli, StatsCountsNeedingReviewAndWithWarnings) {
    const std::string lan = write_File({
        {"English", {"&Save %1", "Hello", "Quit"}},
        // A flagged text; a trailing blank the original lacks.
        {"German", {"&Speichern %1", "Hallo ", "Beenden"}, {true, false, false}},
        // No accelerator nor placeholder; flagged and fine; one missing.
        {"Russian", {"Сохранить", "Привет"}, {false, true}},
    });
    const cli_test::CliRun checked = run({"stats", "--checks", lan});
    ASSERT_EQ(checked.status, 0) << checked.err;
    EXPECT_EQ(checked.out,
              "indexes: 3\nlanguages: 3\ntranslations: 8\n"
              "English: 3 of 3 translated (100%), 0 needing review, 0 with warnings\n"
              "German: 3 of 3 translated (100%), 1 needing review, 1 with warnings\n"
              "Russian: 2 of 3 translated (66%), 1 needing review, 1 with warnings\n");
    EXPECT_EQ(checked.err, "");

    const cli_test::CliRun plain = run({"stats", lan});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out,
              "indexes: 3\nlanguages: 3\ntranslations: 8\n"
              "English: 3 of 3 translated (100%)\nGerman: 3 of 3 translated (100%)\n"
              "Russian: 2 of 3 translated (66%)\n");
}

// A language the table does not name, stored in another code page than the
// file's default: dump and stats --checks read it in the page its texts look
// like and say so; a chosen code page is never second-guessed, and a guess
// that reads the texts as the default does is not said.
TEST_F(LanguageReviewCli, LanguagesWithoutACodePageAreDetected) {
    const std::vector<std::string> bulgarian = captions_Of("bulgarian-1251.frm", "windows-1251");
    ASSERT_EQ(bulgarian.size(), 4u);
    const std::vector<std::string> greek = {"Ρυθμίσεις της εφαρμογής", "Αποθήκευση του αρχείου",
                                            "Η σύνδεση με τη βάση δεδομένων έγινε",
                                            "Δεν είναι δυνατό να ανοίξει το αρχείο"};
    const std::string lan =
        write_File({{"English", {"Settings...", "&File", "Exit", "Connected to the database"}},
                    {"BG", bulgarian},
                    {"EL", greek},
                    {"Plain", {"Only ASCII", "here"}}},
                   {"--language-codepage", "BG=windows-1251", "--language-codepage", "EL=1253"});
    auto texts_Of = [](const std::string& json, const std::string& language) {
        std::vector<std::string> out;
        const nlohmann::json db = nlohmann::json::parse(json);
        for (const auto& t : db["Translations"])
            if (t["Language"]["Name"] == language) out.push_back(t["value"]);
        return out;
    };

    const cli_test::CliRun dumped = run({"dump", "--json", lan});
    ASSERT_EQ(dumped.status, 0) << dumped.err;
    EXPECT_EQ(dumped.err,
              "qjlang: code page of BG: windows-1251 (detected; --language-codepage to choose)\n"
              "qjlang: code page of EL: windows-1253 (detected; --language-codepage to choose)\n");
    EXPECT_EQ(texts_Of(dumped.out, "BG"), bulgarian);
    EXPECT_EQ(texts_Of(dumped.out, "EL"), greek);

    const cli_test::CliRun checked = run({"stats", "--checks", lan});
    ASSERT_EQ(checked.status, 0) << checked.err;
    EXPECT_EQ(checked.err, dumped.err);

    // Chosen: the file's default, a language's own, or from the environment.
    struct Chosen {
        std::vector<std::string> options;
        std::vector<std::pair<std::string, std::string>> env;
        std::string err;
    };
    const Chosen chosen[] = {
        {{"--codepage", "windows-1252"}, {}, ""},
        {{}, {{"QJ_CODEPAGE", "windows-1252"}}, ""},
        {{"--language-codepage", "BG=windows-1251"},
         {},
         "qjlang: code page of EL: windows-1253 (detected; --language-codepage to choose)\n"},
    };
    for (const Chosen& c : chosen) {
        std::vector<std::string> args = {"dump", "--json", lan};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const cli_test::CliRun r = run(args, c.env);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, c.err) << args.back();
    }
    // Read as windows-1252, the Bulgarian texts are not what was written.
    EXPECT_NE(texts_Of(run({"dump", "--json", lan, "--codepage", "windows-1252"}).out, "BG"), bulgarian);
}

}  // namespace

// Export, import and translate read such a language by the same rule as
// dump: the Bulgarian texts come out as written, and an import writes the
// language back in the page it was read in, its other texts byte for byte.
TEST_F(LanguageReviewCli, EveryCommandReadsADetectedLanguageAlike) {
    const std::vector<std::string> bulgarian = captions_Of("bulgarian-1251.frm", "windows-1251");
    ASSERT_EQ(bulgarian.size(), 4u);
    const std::string lan = write_File({{"English", {"Settings...", "&File", "Exit", "Connected to the database"}},
                                        {"BG", bulgarian}},
                                       {"--language-codepage", "BG=windows-1251"});
    const std::string said = "qjlang: code page of BG: windows-1251 (detected; --language-codepage to choose)\n";

    const cli_test::CliRun translated = run({"translate", lan, "2", "--language", "BG"});
    ASSERT_EQ(translated.status, 0) << translated.err;
    EXPECT_EQ(translated.out, bulgarian[1] + "\n");
    EXPECT_EQ(translated.err, said);

    const cli_test::CliRun exported = run({"export", lan, "--language", "BG", "--po", "-o", path("bg.po")});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.err, said);
    std::string po = cli_test::slurp(path("bg.po"));
    for (const std::string& text : bulgarian) EXPECT_NE(po.find(text), std::string::npos) << text;

    const std::size_t at = po.find(bulgarian[0]);
    ASSERT_NE(at, std::string::npos);
    po.replace(at, bulgarian[0].size(), "Нов текст");
    std::ofstream(path("bg.po"), std::ios::binary) << po;
    const cli_test::CliRun imported = run({"import", lan, path("bg.po"), "--language", "BG"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_NE(imported.out.find("changed: 1\n"), std::string::npos) << imported.out;

    const cli_test::CliRun dumped = run({"dump", "--json", lan, "--language-codepage", "BG=windows-1251"});
    ASSERT_EQ(dumped.status, 0) << dumped.err;
    // Named: a range-for over a member of a temporary would read a destroyed object.
    const nlohmann::json dump = nlohmann::json::parse(dumped.out);
    std::vector<std::string> now;
    for (const auto& t : dump["Translations"])
        if (t["Language"]["Name"] == "BG") now.push_back(t["value"]);
    EXPECT_EQ(now, (std::vector<std::string>{"Нов текст", bulgarian[1], bulgarian[2], bulgarian[3]}));
}
