// qjlang dump/write/validate/stats/set-text run as a separate process:
// outputs, the JSON round trip, exit codes and the one-line errors; writers
// racing on one file, and a reader whose file is cut meanwhile.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "CliTestSupport.h"
#include "QJ_Language/LanguageFile.h"

namespace fs = std::filesystem;

namespace {

using CliResult = cli_test::CliRun;

// Reads the whole file as bytes through the shared helper, so tests can compare a file before and
// after a command byte for byte.
std::string slurp(const fs::path& p) {
    return cli_test::slurp(p.string());
}

void spit(const fs::path& p, const std::string& text) {
    // Binary mode keeps line ends as given, so a JSON or cut .lan written here holds exactly the
    // bytes of `text`; the temporary stream is flushed and closed at the end of the statement,
    // before the next command runs.
    std::ofstream(p, std::ios::binary) << text;
}

// A path as a word of a test's command line. Texts go through the string
// overload: on Windows a path made from a narrow string reads it in the ANSI
// code page, which would garble UTF-8 text on its way to the program.
std::string shell_Quoted(const fs::path& p) {
    // The path goes through its narrow string and is quoted as one word, so a temporary folder
    // with spaces stays a single argument.
    return cli_test::shell_Quoted(p.string());
}

class LanguageFileCli : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name joins the process id and the running test's name, so tests of this suite
        // in parallel processes, or one after another, never share files; TearDown removes it
        // whole.
        dir_ = fs::temp_directory_path() / ("qj-lanfile-cli-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Each test names its files only through here, so everything it writes lands in its own
    // folder.
    fs::path path(const std::string& name) const { return dir_ / name; }

    CliResult run(const std::string& args) const {
        // The argument string is split into words by the helper, and the run is tied to dir_,
        // where the command's outputs are kept.
        return cli_test::run_Qjlang({cli_test::words_Of(args)}, dir_);
    }

    fs::path dir_;
};

// Builds the {iniID, Name, modified} object that the JSON form uses for indexes and for languages
// alike.
nlohmann::json entry(int id, const std::string& name, bool modified = false) {
    return {{"iniID", id}, {"Name", name}, {"modified", modified}};
}

// The Language and Object objects are embedded whole in each translation, as the dump writes them.
nlohmann::json translation(const nlohmann::json& language, const nlohmann::json& object,
                           const std::string& value) {
    return {{"Language", language}, {"Object", object}, {"modified", false}, {"value", value}};
}

// Duplicates, an unnumbered index, quotes, an empty text and a language with
// no texts: everything validation and the statistics look at.
nlohmann::json untidy_Record() {
    // English, German and French take numbers 1 to 3; the caption and the reserved index reuse 1
    // and 2 in their own list, so a language and an index may share a number.
    const auto en = entry(1, "English"), de = entry(2, "German"), fr = entry(3, "French");
    const auto caption = entry(1, "P.F.Caption"), reserved = entry(2, "#reserved");
    return {{"LanguageFileName", "given.lan"},
            {"UpdateDate", 38777.5},
            {"version", "0.9"},
            {"indexes", {caption, reserved, entry(2, "P.F.Dup.Caption"), entry(0, "P.F.Zero.Caption")}},
            {"Languages", {en, de, fr}},
            {"Translations",
             {translation(en, caption, "Main \"window\""), translation(en, reserved, "Hello"),
              translation(de, caption, "Hauptfenster"), translation(de, caption, "Zweites"),
              translation(de, reserved, ""), translation(en, entry(0, "P.F.Zero.Caption"), "zero")}}};
}

}  // namespace

TEST_F(LanguageFileCli, JsonRoundTripIsIdentical) {
    const fs::path lan = path("sample.lan");
    // Builds the .lan from the bundled example so the round trip starts from a file the program
    // itself wrote.
    ASSERT_EQ(run("write '" QJ_TEST_DATA_DIR "/../../examples/sample.json' " + shell_Quoted(lan)).status, 0);
    const CliResult first = run("dump --json " + shell_Quoted(lan));
    ASSERT_EQ(first.status, 0) << first.err;
    spit(path("a.json"), first.out);
    // The bytes of the first file, kept to prove that writing back its own dump rebuilds the same
    // file.
    const std::string bytes = slurp(lan);

    // --raw keeps the record as given (no new version or date), which is what lets both the dump
    // and the file bytes match the first ones.
    ASSERT_EQ(run("write --raw " + shell_Quoted(path("a.json")) + " " + shell_Quoted(lan)).status, 0);
    const CliResult second = run("dump --json " + shell_Quoted(lan));
    EXPECT_EQ(second.out, first.out);
    EXPECT_EQ(slurp(lan), bytes);

    // ordered_json keeps the keys in the order the dump printed them; plain nlohmann::json would
    // sort them and hide a change of order.
    const auto j = nlohmann::ordered_json::parse(first.out);
    std::vector<std::string> keys;
    for (const auto& [k, v] : j.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"LanguageFileName", "UpdateDate", "version", "indexes",
                                              "Languages", "Translations"}));
    EXPECT_EQ(j["LanguageFileName"], lan.string());  // the path loaded, not the stored one
    // The first translation is checked as a compact string, so key order, the nested objects and
    // each value must all match exactly.
    EXPECT_EQ(j["Translations"][0].dump(),
              R"({"Language":{"iniID":1,"Name":"English","modified":false},)"
              R"("Object":{"iniID":1,"Name":"Invoice.frmMain.Caption","modified":false},)"
              R"("modified":false,"value":"Invoices"})");
}

// The same untidy record is written twice: --raw stores it untouched, a plain write saves it the
// way the program saves.
TEST_F(LanguageFileCli, RawWriteKeepsTheRecordAndSaveStampsAndValidates) {
    spit(path("in.json"), untidy_Record().dump());
    ASSERT_EQ(
        run("write --raw " + shell_Quoted(path("in.json")) + " " + shell_Quoted(path("raw.lan"))).status, 0);
    ASSERT_EQ(run("write " + shell_Quoted(path("in.json")) + " " + shell_Quoted(path("saved.lan"))).status,
              0);

    // Raw keeps the given version, date, all 4 indexes and all 6 translations, duplicates and
    // unnumbered ones included.
    const auto raw = nlohmann::json::parse(run("dump --json " + shell_Quoted(path("raw.lan"))).out);
    EXPECT_EQ(raw["version"], "0.9");
    EXPECT_EQ(raw["UpdateDate"], 38777.5);
    EXPECT_EQ(raw["indexes"].size(), 4u);
    EXPECT_EQ(raw["Translations"].size(), 6u);
    // The stored file name stays the one in the record, not the path written to.
    EXPECT_NE(slurp(path("raw.lan")).find("given.lan"), std::string::npos);

    const auto saved = nlohmann::json::parse(run("dump --json " + shell_Quoted(path("saved.lan"))).out);
    // A plain save stamps its own version and a new date.
    EXPECT_EQ(saved["version"], "1.0.239");
    EXPECT_NE(saved["UpdateDate"], 38777.5);
    // 4 indexes become 2: the second index numbered 2 and the one numbered 0 go, leaving the
    // caption and the reserved entry.
    EXPECT_EQ(saved["indexes"].size(), 2u);
    // 6 translations become 4: the unnumbered English one and the second German caption go, the
    // same one of each that validate counts.
    EXPECT_EQ(saved["Translations"].size(), 4u);
    EXPECT_EQ(saved["Translations"][0]["value"], "Main \"window\"");  // texts kept as given
    // A plain save stores the path it was written to as the file's name.
    EXPECT_NE(slurp(path("saved.lan")).find(path("saved.lan").string()), std::string::npos);

    // An empty database: undimensioned arrays come back as [].
    spit(
        path("empty.json"),
        R"({"LanguageFileName":"","UpdateDate":0,"version":"","indexes":[],"Languages":[],"Translations":[]})");
    ASSERT_EQ(
        run("write --raw " + shell_Quoted(path("empty.json")) + " " + shell_Quoted(path("empty.lan"))).status,
        0);
    // The exact size of a file with empty texts and no records pins the layout that such a file
    // writes.
    EXPECT_EQ(fs::file_size(path("empty.lan")), 18u);
    const auto empty = nlohmann::json::parse(run("dump --json " + shell_Quoted(path("empty.lan"))).out);
    // Checked as dumped text, so an empty array must come back as [] and not as null.
    EXPECT_EQ(empty["Translations"].dump(), "[]");
}

TEST_F(LanguageFileCli, ValidateReportsEachRuleAndWritesTheResult) {
    spit(path("in.json"), untidy_Record().dump());
    ASSERT_EQ(run("write --raw " + shell_Quoted(path("in.json")) + " " + shell_Quoted(path("in.lan"))).status,
              0);
    const CliResult r =
        run("validate " + shell_Quoted(path("in.lan")) + " -o " + shell_Quoted(path("out.lan")));
    // Status 0 even though problems were found: validate reports counts and writes the tidied
    // result rather than failing.
    EXPECT_EQ(r.status, 0) << r.err;
    // Each line traces to one entry of untidy_Record: index 0, the second index 2, the English
    // translation of index 0, the quoted caption, and German's caption given twice.
    EXPECT_EQ(r.out,
              "unnumbered indexes: 1\nduplicate indexes: 1\nunnumbered translations: 1\n"
              "values with quotes: 1\nduplicate translations: 1\n");
    // The quotes a text holds are kept.
    const CliResult again = run("validate " + shell_Quoted(path("out.lan")));
    // After validate wrote out.lan, every count falls to 0 except quotes, which it reports and
    // leaves in the text.
    EXPECT_EQ(again.out,
              "unnumbered indexes: 0\nduplicate indexes: 0\nunnumbered translations: 0\n"
              "values with quotes: 1\nduplicate translations: 0\n");
}

TEST_F(LanguageFileCli, StatsCountsDistinctTextsWithAText) {
    spit(path("in.json"), untidy_Record().dump());
    ASSERT_EQ(run("write --raw " + shell_Quoted(path("in.json")) + " " + shell_Quoted(path("in.lan"))).status,
              0);
    // stats runs on the raw file, so duplicates and the unnumbered entry are still there to be
    // counted.
    const CliResult r = run("stats " + shell_Quoted(path("in.lan")));
    EXPECT_EQ(r.status, 0) << r.err;
    // Index numbers 0, 1 and 2; German has two entries for 1 and an empty
    // text for 2.
    EXPECT_EQ(r.out,
              "indexes: 4\nlanguages: 3\ntranslations: 6\n"
              "English: 3 of 3 translated (100%)\nGerman: 1 of 3 translated (33%)\n"
              "French: 0 of 3 translated (0%)\n");
}

TEST_F(LanguageFileCli, FailuresAreOneLineWithExitStatus) {
    ASSERT_EQ(
        run("write '" QJ_TEST_DATA_DIR "/../../examples/sample.json' " + shell_Quoted(path("s.lan"))).status,
        0);
    const std::string bytes = slurp(path("s.lan"));
    // The first 100 bytes of a valid file make a file that ends in the middle of its records.
    spit(path("cut.lan"), bytes.substr(0, 100));

    struct Case {
        std::string args;
        int status;
        std::string err;  // expected start of the one stderr line; empty: anything
    };
    const std::string cut = path("cut.lan").string();
    // Status 1 is a failure on a file (cut, missing, unreadable JSON); status 2 is a usage error
    // (missing or extra arguments, unknown option or code page); --help exits 0.
    const Case cases[] = {
        {"stats " + shell_Quoted(cut), 1, "qjlang: " + cut + ": at byte "},
        {"dump --json " + shell_Quoted(cut), 1, "qjlang: " + cut + ": at byte "},
        {"validate " + shell_Quoted(cut), 1, "qjlang: " + cut + ": at byte "},
        {"dump " + shell_Quoted(path("missing.lan")), 1,
         "qjlang: " + path("missing.lan").string() + ": cannot open"},
        {"write " + shell_Quoted(path("missing.json")) + " x.lan", 1, "qjlang: "},
        {"dump", 2, "qjlang: "},
        {"stats a.lan b.lan", 2, "qjlang: "},
        {"write --bogus a b", 2, "qjlang: "},
        {"dump --codepage no-such-page " + shell_Quoted(path("s.lan")), 2, "qjlang: "},
        {"dump --help", 0, ""},
    };
    for (const auto& c : cases) {
        // Each case's command line goes with any failure, since the cases share one test.
        SCOPED_TRACE(c.args);
        const CliResult r = run(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        // A successful run's stderr is not checked.
        if (c.status == 0) continue;
        // rfind at position 0 tests that stderr starts with the expected text; an empty expected
        // text matches anything.
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
        // Exactly one newline: the error is a single line, with no stack of causes or usage text
        // after it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // The exact line for a file cut inside its first text field.
    spit(path("cut.lan"), bytes.substr(0, 5));
    // The stored name is the path s.lan was written to, so the expected length is that path's
    // size, and 5 - 2 = 3 bytes are left to read.
    EXPECT_EQ(run("stats " + shell_Quoted(cut)).err,
              "qjlang: " + cut + ": at byte 2: LanguageFileName: expected " +
                  std::to_string(path("s.lan").string().size()) + " bytes of text, only 3 bytes left\n");
}

TEST_F(LanguageFileCli, CodepageOptionAndTooLongText) {
    auto db = untidy_Record();
    // Translations[2] is German's caption; a Cyrillic text there needs a code page that holds it.
    db["Translations"][2]["value"] = "Привет";
    spit(path("in.json"), db.dump());
    ASSERT_EQ(run("write --raw --codepage windows-1251 " + shell_Quoted(path("in.json")) + " " +
                  shell_Quoted(path("c.lan")))
                  .status,
              0);
    EXPECT_NE(slurp(path("c.lan")).find("\xCF\xF0\xE8\xE2\xE5\xF2"), std::string::npos);
    const auto back =
        nlohmann::json::parse(run("dump --json --codepage 1251 " + shell_Quoted(path("c.lan"))).out);
    EXPECT_EQ(back["Translations"][2]["value"], "Привет");

    // Translations[1] is the English reserved text, made 65536 bytes long.
    db["Translations"][1]["value"] = std::string(65536, 'x');
    spit(path("long.json"), db.dump());
    // The length is refused by both the stamping save and --raw.
    for (const char* raw : {"", "--raw "}) {
        const CliResult r = run(std::string("write ") + raw + shell_Quoted(path("long.json")) + " " +
                                shell_Quoted(path("long.lan")));
        EXPECT_EQ(r.status, 1);
        // Which text, in the user's terms.
        EXPECT_NE(r.err.find("The text of ID "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(" is 65536 bytes long"), std::string::npos) << r.err;
        // A refused write leaves no output file behind, not even a partial one.
        EXPECT_FALSE(fs::exists(path("long.lan")));
    }
}

// A text with a character its language's code page lacks is refused by
// every command that writes a language file: exit 1, each such text named,
// the file as it was. --lossy writes "?"; a language the table names, or
// one given its code page, takes its own script.
TEST_F(LanguageFileCli, RefusesTextsItsCodePageCannotHold) {
    auto db = untidy_Record();
    spit(path("good.json"), db.dump());
    db["Translations"][2]["value"] = "Rechnung Счёт";  // German: windows-1252
    spit(path("bad.json"), db.dump());
    // app.lan starts from the good record; every refused command below must leave it byte for byte
    // as it is here.
    ASSERT_EQ(run("write " + shell_Quoted(path("good.json")) + " " + shell_Quoted(path("app.lan"))).status,
              0);
    const std::string before = slurp(path("app.lan"));
    const std::string lan = " " + shell_Quoted(path("app.lan"));

    // One command edits a single text and two replace the whole file from JSON; all three must
    // refuse the same German text.
    const std::string refused[] = {
        "set-text" + lan + " 1 'Rechnung Счёт' --language German",
        "write " + shell_Quoted(path("bad.json")) + lan,
        "write --raw " + shell_Quoted(path("bad.json")) + lan,
    };
    for (const std::string& command : refused) {
        SCOPED_TRACE(command);
        const CliResult r = run(command);
        EXPECT_EQ(r.status, 1);
        // The message names the language, the index number and name, only the part the code page
        // lacks, and the code page itself.
        EXPECT_NE(r.err.find("German, index 1 (P.F.Caption): \"Счёт\" not in windows-1252"),
                  std::string::npos)
            << r.err;
        // The refusal names --lossy as the way to write anyway.
        EXPECT_NE(r.err.find("--lossy"), std::string::npos);
        EXPECT_EQ(slurp(path("app.lan")), before);
    }

    // With --lossy the same German text is accepted.
    ASSERT_EQ(run("set-text" + lan + " 1 'Rechnung Счёт' --language German --lossy").status, 0);
    EXPECT_NE(slurp(path("app.lan")).find("Rechnung ????"), std::string::npos);

    struct Stored {
        std::string options, language, text;
    };
    // Russian and the Japanese name take their own code pages with no option; the third row makes
    // German use 1251 for one command.
    const Stored stored[] = {
        {"", "Russian", "Счёт не сохранён"},
        {"", "日本語", "請求書\\表示|ソ"},
        {" --language-codepage German=1251", "German", "Счёт"},
    };
    for (const Stored& s : stored) {
        SCOPED_TRACE(s.language);
        // The text goes through the string overload of shell_Quoted, keeping its UTF-8 bytes
        // intact on the command line.
        const CliResult set = run("set-text" + lan + " 1 " + cli_test::shell_Quoted(s.text) + " --language " +
                                  s.language + s.options);
        ASSERT_EQ(set.status, 0) << set.err;
        // The dump gets the same options as the set, so German's text is decoded with the code
        // page it was written in.
        const auto back = nlohmann::json::parse(run("dump --json" + lan + s.options).out);
        bool found = false;
        for (const auto& t : back["Translations"])
            found = found || (t["Language"]["Name"] == s.language && t["value"] == s.text);
        EXPECT_TRUE(found) << back.dump();
    }
}

namespace {

// A language file of `texts` indexes with an English text each.
void make_LanguageFile(const fs::path& file, int texts) {
    // Built through the library rather than the CLI, so large files are made without running the
    // program once per text.
    QJ_Language::ConfigurationFile db;
    db.version = "1.0.239";
    const QJ_Language::Languages english{1, "English", QJ_Language::False};
    db.Languages.push_back(english);
    for (int i = 1; i <= texts; ++i) {
        // Index i and its English text share the number i, from 1 to `texts`, so a test can name
        // any text by its number.
        const QJ_Language::indexes index{i, "P.F" + std::to_string(i) + ".Caption", QJ_Language::False};
        db.indexes.push_back(index);
        db.Translations.push_back({english, index, QJ_Language::False, "English text " + std::to_string(i)});
    }
    // write_LanguageFile reports failure as a value, whose error is described if the assertion
    // fails.
    const auto written = QJ_Language::write_LanguageFile(file.string(), db);
    ASSERT_TRUE(written) << written.error().describe();
}

}  // namespace

// Two loops of set-text on different indexes of one file, side by side:
// each keeps the other's texts.
TEST_F(LanguageFileCli, RacingSetTextKeepsEveryText) {
    constexpr int kEach = 60;
    // 2 * 60 = 120 texts: German sets indexes 1 to 60, French 61 to 120, so the two loops never
    // touch the same index.
    make_LanguageFile(path("race.lan"), 2 * kEach);
    // Each loop keeps its outputs in a folder of its own.
    auto loop = [&](int first, const std::string& language, std::string& failures) {
        const fs::path scratch = path(language);
        fs::create_directories(scratch);
        for (int i = first; i < first + kEach; ++i) {
            const std::string n = std::to_string(i);
            // The argument list is given as words, so the text "German 5" stays one argument
            // without quoting.
            const CliResult r = cli_test::run_Qjlang(
                {{"set-text", path("race.lan").string(), n, language + " " + n, "--language", language}},
                scratch);
            // Failures are collected as text rather than asserted, since the German loop runs on
            // another thread.
            if (r.status != 0) failures += n + ": status " + std::to_string(r.status) + ": " + r.err;
        }
    };
    std::string german_failures, french_failures;
    // The German loop runs on a second thread while the main thread runs the French loop, so
    // set-text processes overlap on one file.
    std::thread german([&] { loop(1, "German", german_failures); });
    loop(kEach + 1, "French", french_failures);
    german.join();
    // Both failure strings must be empty: no set-text may fail for the other one holding the file.
    ASSERT_EQ(german_failures + french_failures, "");

    const CliResult dump = run("dump --json " + shell_Quoted(path("race.lan")));
    ASSERT_EQ(dump.status, 0) << dump.err;
    const nlohmann::json saved = nlohmann::json::parse(dump.out);
    std::set<std::string> texts;
    // Each translation becomes one "Language number=value" key, so a lookup checks language, index
    // and text together.
    for (const auto& t : saved["Translations"])
        texts.insert(t["Language"]["Name"].get<std::string>() + " " +
                     std::to_string(t["Object"]["iniID"].get<int>()) + "=" + t["value"].get<std::string>());
    int missing = 0;
    for (int i = 1; i <= 2 * kEach; ++i) {
        const std::string language = i <= kEach ? "German" : "French";
        // The key expected for index 5 is "German 5=German 5", as the German loop set it; a write
        // that dropped the other loop's text leaves its key missing.
        missing +=
            texts.count(language + " " + std::to_string(i) + "=" + language + " " + std::to_string(i)) == 0;
    }
    EXPECT_EQ(missing, 0) << "of " << 2 * kEach << " texts set";
}

// Another program cuts the file and writes it back, over and over, while
// stats counts it: each count ends with its result or a one-line error.
TEST_F(LanguageFileCli, StatsOfAFileCutWhileCountingFailsCleanly) {
#ifdef _WIN32
    GTEST_SKIP()
        << "cuts the file with POSIX calls; Windows refuses to cut a file another program has mapped";
#else
    // 150000 texts make each stats run read long enough for the cutter to cut and restore the file
    // several times within it.
    make_LanguageFile(path("cut.lan"), 150000);
    const fs::path file = path("cut.lan");
    // The whole file, kept to write its second half back after each cut.
    const std::string whole = slurp(file);
    std::atomic<bool> stop{false};
    std::thread cutter([&] {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
        const off_t half = static_cast<off_t>(whole.size() / 2);
        while (!stop) {
            (void)::ftruncate(fd, half);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            (void)::pwrite(fd, whole.data() + half, whole.size() - half, half);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ::close(fd);
    });
    for (int attempt = 0; attempt < 6; ++attempt) {
        const CliResult r = run("stats " + shell_Quoted(path("cut.lan")));
        // Only 0 or 1: a cut read must end as a reported failure, never a crash or any other
        // status.
        EXPECT_TRUE(r.status == 0 || r.status == 1) << "status " << r.status << ": " << r.err;
        // The counts of the whole file, or a message that names it.
        const std::string& said = r.status == 0 ? r.out : r.err;
        // A success must show all 150000 indexes; a failure must name the file it read.
        EXPECT_NE(said.find(r.status == 0 ? "indexes: 150000" : file.string()), std::string::npos) << said;
    }
    // The cutter stops only after all six runs, then is joined before the file's folder is
    // removed.
    stop = true;
    cutter.join();
#endif
}
