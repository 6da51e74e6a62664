// The code pages saved beside a language file (NAME.lan.codepages): its
// reader and writer, its place in the one rule, and a language stored in a
// page the table does not give it, read right by the runtime only with it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "QJ_Language/CodepagesFile.h"
#include "QJ_Language/LanguageFile.h"
#include "QJ_Language/Main.h"
#include "qj/Process.h"

using namespace QJ_Language;

namespace {

const Codepage& page(const char* name) {
    return *Codepage::get(name);
}

std::string bytes_Of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void put(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class CodepagesFileTest : public ::testing::Test {
protected:
    // A folder of its own for each test, so that tests run at once (two
    // suites, or ctest's parallel runs) never share a file.
    std::filesystem::path dir;
    std::string path;
    std::string side;

    void SetUp() override {
        dir = qj::make_TempFolder("qj-codepages-file");
        ASSERT_FALSE(dir.empty());
        path = (dir / "app.lan").string();
        side = codepages_FileName(path);
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }

    // English and German; German's one text is the one of the scenario.
    static ConfigurationFile invoices(const std::string& path) {
        ConfigurationFile db;
        db.LanguageFileName = path;
        db.version = "1.0";
        db.indexes = {{1, "App.frmMain.Caption", False}};
        db.Languages = {{1, "English", False}, {2, "German", False}, {3, "Russian", False}};
        db.Translations = {{{1, "English", False}, {1, "App.frmMain.Caption", False}, False, "Invoices"},
                           {{2, "German", False}, {1, "App.frmMain.Caption", False}, False, "Rechnungen Łódź"},
                           {{3, "Russian", False}, {1, "App.frmMain.Caption", False}, False, "Счета"}};
        return db;
    }
};

TEST_F(CodepagesFileTest, RoundTripAndHostileLines) {
    const SavedCodepages entries = {{"German", &page("windows-1250")},
                                    {"Tab\there \\ and there", &page("windows-1251")},
                                    {"日本語 (Kansai)", &page("windows-932")}};
    const std::string text = format_CodepagesFile(entries);
    EXPECT_TRUE(text.starts_with("QJ_CODEPAGES\t1\nGerman\twindows-1250\n"));
    const auto back = parse_CodepagesFile(text, "x.codepages");
    ASSERT_TRUE(back) << back.error().describe();
    EXPECT_EQ(back.value(), entries);
    // Written by hand: a byte-order mark, CR LF, empty lines, a later field, a page's other name.
    const auto by_hand =
        parse_CodepagesFile("\xEF\xBB\xBFQJ_CODEPAGES\t1\r\n\r\nGerman\tcp1250\tnewer field\r\n", "x");
    ASSERT_TRUE(by_hand) << by_hand.error().describe();
    EXPECT_EQ(by_hand.value(), (SavedCodepages{{"German", &page("windows-1250")}}));

    struct Case {
        std::string bytes;
        std::uint32_t line;
        const char* says;
    };
    const std::string head = "QJ_CODEPAGES\t1\n";
    const Case cases[] = {
        {"", 1, "empty"},
        {"German\twindows-1250\n", 1, "no QJ_CODEPAGES line"},
        {"QJ_CODEPAGES\t2\n", 1, "version 2"},
        {head + "German windows-1250\n", 2, "expected LANGUAGE<TAB>CODEPAGE"},
        {head + "\twindows-1250\n", 2, "no language name"},
        {head + "German\tno-such-page\n", 2, "\"no-such-page\" is not known"},
        {head + "German\twindows-1250\n\n GERMAN \twindows-1252\n", 4, "named twice (first on line 2)"},
        {head + "Germ\xE4n\twindows-1250\n", 2, "not UTF-8"},
        {head + "Ger\\man\twindows-1250\n", 2, "backslash"},
        {head + std::string(300 << 10, 'x') + "\twindows-1250\n", 2, "longer than 262144 bytes"},
    };
    for (const Case& c : cases) {
        const auto parsed = parse_CodepagesFile(c.bytes, "app.lan.codepages");
        ASSERT_FALSE(parsed) << c.says;
        EXPECT_EQ(parsed.error().file, "app.lan.codepages");
        EXPECT_EQ(parsed.error().line, c.line) << c.says;
        EXPECT_NE(parsed.error().message.find(c.says), std::string::npos) << parsed.error().message;
    }
}

TEST_F(CodepagesFileTest, TheRuleTakesTheSavedPageBelowTheExplicitOneAndAboveTheTable) {
    CodepageChoice choice(page("windows-1252"));
    choice.languages = {{"Klingon", &page("windows-1253")}};
    choice.saved = SavedCodepages{{"klingon", &page("windows-1251")},
                                  {"German", &page("windows-1250")},
                                  {"Russian", &page("windows-1252")}};
    struct Case {
        const char* language;
        const char* page;
    };
    for (const Case& c : {Case{"Klingon", "windows-1253"},   // explicit over saved
                          Case{" german", "windows-1250"},   // saved over the default
                          Case{"Russian", "windows-1252"},   // saved over the table
                          Case{"Greek", "windows-1253"},     // the table
                          Case{"Elvish", "windows-1252"}})  // the default
        EXPECT_EQ(language_Codepage(c.language, choice).name(), c.page) << c.language;

    // What a write records: each language whose page is not the table's, once.
    ConfigurationFile db;
    db.Languages = {{1, "English", False}, {2, "German", False}, {3, "Greek", False},
                    {4, "Klingon", False}, {5, "german", False}, {6, "Russian", False}};
    choice.languages.emplace_back("Greek", &page("windows-1253"));  // the table's own: nothing to record
    EXPECT_EQ(recorded_Codepages(db, choice), (SavedCodepages{{"German", &page("windows-1250")},
                                                              {"Klingon", &page("windows-1253")},
                                                              {"Russian", &page("windows-1252")}}));
}

// German stored in windows-1250, which no table gives German: the runtime
// reads it right beside its side file, and as windows-1252 without it.
TEST_F(CodepagesFileTest, TheRuntimeReadsALanguageInThePageSavedWithTheFile) {
    CodepageChoice chosen(page("windows-1252"));
    chosen.languages = {{"German", &page("windows-1250")}};
    ASSERT_TRUE(write_LanguageFile(path, invoices(path), chosen));
    EXPECT_EQ(bytes_Of(side), "QJ_CODEPAGES\t1\nGerman\twindows-1250\n");
    const std::string lan = bytes_Of(path);

    const CodepageChoice plain(page("windows-1252"));
    for (const Flag validate : {False, True}) {
        Main main;
        main.set_Codepages(plain);
        ASSERT_TRUE(main.load_LanguageFile(path, validate)) << main.last_Error();
        EXPECT_EQ(main.Translate("1", "German"), "Rechnungen Łódź");
        EXPECT_EQ(main.Translate("1", "Russian"), "Счета");
    }
    // A save with no choice of its own writes every language as read and keeps the side file.
    auto read = read_LanguageFile(path, plain);
    ASSERT_TRUE(read) << read.error().describe();
    ASSERT_TRUE(write_LanguageFile(path, read.value(), plain));
    EXPECT_EQ(bytes_Of(path), lan);
    EXPECT_EQ(bytes_Of(side), "QJ_CODEPAGES\t1\nGerman\twindows-1250\n");

    std::filesystem::rename(side, side + ".away");
    Main without;
    without.set_Codepages(plain);
    ASSERT_TRUE(without.load_LanguageFile(path, False));
    EXPECT_EQ(without.Translate("1", "German"), "Rechnungen £ódŸ");
    std::filesystem::rename(side + ".away", side);

    // A side file that cannot be read: every reader refuses, naming it and
    // the line; a save writes nothing, so the language file stays whole.
    put(side, "QJ_CODEPAGES\t1\nGerman\twindows-1250\nGerman\twindows-1251\n");
    Main refused;
    EXPECT_FALSE(refused.load_LanguageFile(path, False));
    ASSERT_TRUE(refused.last_Failure());
    EXPECT_EQ(refused.last_Failure()->file, side);
    EXPECT_EQ(refused.last_Failure()->line, 3u);
    EXPECT_FALSE(read_LanguageFile(path, plain));
    EXPECT_FALSE(count_LanguageFile(path, plain));
    EXPECT_FALSE(write_LanguageFile(path, invoices(path), plain));
    EXPECT_EQ(bytes_Of(path), lan);

    // Choices given whole: German left to the default has nothing to record,
    // and the side file goes.
    CodepageChoice given(page("windows-1252"));
    given.saved = SavedCodepages{};
    ConfigurationFile western = invoices(path);
    western.Translations[1].value = "Rechnungen";
    ASSERT_TRUE(write_LanguageFile(path, western, given));
    EXPECT_FALSE(std::filesystem::exists(side));
}

}  // namespace
