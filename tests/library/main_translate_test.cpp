// The runtime translator's text lookups: language choice, default-language
// fallback, index conversion, and what loading does to the answers.
#include <gtest/gtest.h>

#include "FormDouble.h"
#include "MainTestSupport.h"
#include "QJ_Language/Main.h"
#include "QJ_Language/Version.h"

using main_test::make_Db;
using main_test::TempDir;
using QJ_Language::Main;

namespace {

QJ_Language::ConfigurationFile sample_Db() {
    return make_Db(
        {{1, "P.F.Caption"}, {2, "#reserved"}, {3, "#reserved"}, {4, "#reserved"}, {12, "#reserved"}},
        {{1, "English"}, {2, "German"}, {3, "French"}},
        {{1, "English", "One"},
         {1, "German", "Eins"},
         {2, "English", "Two"},
         {3, "German", "Drei"},
         {4, "German", "Vier first"},
         {4, "German", "Vier second"},  // a foreign writer's duplicate: the first one counts
         {12, "French", "Douze"},
         {0, "English", "Zero"}});
}

struct TranslateCase {
    const char* in_use;  // "" leaves the language in use unset
    const char* index;
    const char* language_to_use;
    const char* expected;
};

class MainTranslate : public ::testing::TestWithParam<TranslateCase> {};

TEST_P(MainTranslate, AnswersFromTheLoadedFile) {
    const TranslateCase& c = GetParam();
    TempDir dir;
    Main main;
    main.load_LanguageFile(dir.write_Lan(sample_Db(), "sample.lan"));
    main.set_Language(c.in_use);
    EXPECT_EQ(main.Translate(c.index, c.language_to_use), c.expected)
        << "in use '" << c.in_use << "', index '" << c.index << "', language '" << c.language_to_use << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MainTranslate,
    ::testing::Values(
        // Language choice: argument, else language in use, else default language.
        TranslateCase{"", "1", "", "One"}, TranslateCase{"German", "1", "", "Eins"},
        TranslateCase{"German", "1", "English", "One"}, TranslateCase{"English", "1", "German", "Eins"},
        // Fallback to the default language, and nothing when it lacks the text too.
        TranslateCase{"German", "2", "", "Two"}, TranslateCase{"Klingon", "2", "", "Two"},
        TranslateCase{"English", "3", "", ""}, TranslateCase{"French", "3", "", ""},
        TranslateCase{"German", "3", "", "Drei"}, TranslateCase{"German", "7", "", ""},
        TranslateCase{"French", "12", "", "Douze"}, TranslateCase{"", "12", "", ""},
        // First match in file order.
        TranslateCase{"German", "4", "", "Vier first"},
        // "0" is empty without a lookup; other spellings of 0 are numbers.
        TranslateCase{"", "0", "", ""}, TranslateCase{"", "00", "", "Zero"},
        // The index is converted like the runtime's CLng; anything else is empty.
        TranslateCase{"", " 2 ", "", "Two"}, TranslateCase{"", "+2", "", "Two"},
        TranslateCase{"", "2.5", "", "Two"}, TranslateCase{"", "1.5", "", "Two"},
        TranslateCase{"", "1.4999", "", "One"}, TranslateCase{"", "0.5", "", "Zero"},
        TranslateCase{"", "0.51", "", "One"}, TranslateCase{"", "&H2", "", "Two"},
        TranslateCase{"", "&hc", "French", "Douze"}, TranslateCase{"", "1.2e1", "French", "Douze"},
        TranslateCase{"", "1.2D1", "French", "Douze"}, TranslateCase{"", "", "", ""},
        TranslateCase{"", "abc", "", ""}, TranslateCase{"", "1a", "", ""}, TranslateCase{"", "-1", "", ""},
        TranslateCase{"", "99999999999", "", ""}, TranslateCase{"", "2147483648", "", ""},
        TranslateCase{"", "&H", "", ""}, TranslateCase{"", "1e", "", ""}, TranslateCase{"", ".", "", ""}));

TEST(MainTranslateState, EmptyObjectAnswersNeutralValues) {
    Main main;
    EXPECT_EQ(main.Translate("1"), "");
    EXPECT_EQ(main.get_LanguageInUse(), "");
    EXPECT_EQ(main.get_DefaultLanguage(), "");
    EXPECT_EQ(main.get_NumberOfLanguages(), 0);
    EXPECT_EQ(main.get_LanguageName(1), "");
    EXPECT_EQ(main.version(), QJ_Language::kVersion);
}

TEST(MainTranslateState, SetLanguageIgnoresBlanksAndKeepsTheNameAsGiven) {
    TempDir dir;
    Main main;
    main.load_LanguageFile(dir.write_Lan(sample_Db(), "sample.lan"));
    main.set_Language("German");
    main.set_Language("   ");
    main.set_Language("");
    EXPECT_EQ(main.get_LanguageInUse(), "German");
    EXPECT_EQ(main.Translate("1"), "Eins");
    main.set_Language(" German");  // untrimmed: a language the file lacks
    EXPECT_EQ(main.get_LanguageInUse(), " German");
    EXPECT_EQ(main.Translate("1"), "One");
}

TEST(MainTranslateState, LanguageChosenBeforeLoadingApplies) {
    TempDir dir;
    Main main;
    main.set_Language("German");
    main.load_LanguageFile(dir.write_Lan(sample_Db(), "sample.lan"));
    EXPECT_EQ(main.Translate("1"), "Eins");
}

TEST(MainTranslateState, LanguageQueriesUseNumbersNotPositions) {
    TempDir dir;
    Main main;
    main.load_LanguageFile(dir.write_Lan(
        make_Db({{1, "#reserved"}}, {{2, "German"}, {1, "English"}}, {{1, "English", "One"}}), "n.lan"));
    EXPECT_EQ(main.get_DefaultLanguage(), "German");
    EXPECT_EQ(main.get_NumberOfLanguages(), 2);
    EXPECT_EQ(main.get_LanguageName(1), "English");
    EXPECT_EQ(main.get_LanguageName(2), "German");
    EXPECT_EQ(main.get_LanguageName(3), "");
    // The default language lacks the text, so with nothing chosen it is empty.
    EXPECT_EQ(main.Translate("1"), "");
    EXPECT_EQ(main.Translate("1", "English"), "One");
}

TEST(MainTranslateState, NoLanguagesMeansNoFallback) {
    TempDir dir;
    Main main;
    main.load_LanguageFile(dir.write_Lan(make_Db({{1, "#reserved"}}, {}, {{1, "English", "One"}}), "n.lan"));
    EXPECT_EQ(main.Translate("1"), "");
    EXPECT_EQ(main.Translate("1", "German"), "");
    EXPECT_EQ(main.Translate("1", "English"), "One");
}

TEST(MainTranslateState, FailedLoadKeepsThePreviousDatabaseAndSaysWhy) {
    TempDir dir;
    Main main;
    const std::string good = dir.write_Lan(sample_Db(), "sample.lan");
    main.load_LanguageFile(good);
    EXPECT_EQ(main.last_Error(), "");

    main.load_LanguageFile(dir.file("missing.lan"));
    EXPECT_NE(main.last_Error(), "");
    EXPECT_EQ(main.Translate("1"), "One");

    // A file cut short in its translations is not half taken either.
    auto bytes = qj::read_File(good);
    ASSERT_TRUE(bytes.ok());
    const std::string cut = dir.file("cut.lan");
    ASSERT_TRUE(qj::write_FileAtomic(cut, bytes.value().substr(0, bytes.value().size() - 3)).ok());
    main.load_LanguageFile(cut);
    EXPECT_NE(main.last_Error().find("cut.lan"), std::string::npos) << main.last_Error();
    EXPECT_EQ(main.Translate("12", "French"), "Douze");
    EXPECT_EQ(main.get_NumberOfLanguages(), 3);
}

TEST(MainTranslateState, ReloadReplacesEverythingAndValidationIsPassedOn) {
    TempDir dir;
    Main main;
    main.load_LanguageFile(dir.write_Lan(sample_Db(), "sample.lan"));
    // The second entry of number 1 names the form's caption: validation drops it.
    const auto other = make_Db({{1, "#reserved"}, {1, "P.F.Caption"}}, {{1, "Deutsch"}},
                               {{1, "Deutsch", "Sag \"Hallo\""}, {1, "Deutsch", "second"}});
    const std::string path = dir.write_Lan(other, "other.lan");

    main.load_LanguageFile(path);
    EXPECT_EQ(main.Translate("1"), "Sag \"Hallo\"");
    EXPECT_EQ(main.Translate("2"), "");
    EXPECT_EQ(main.get_DefaultLanguage(), "Deutsch");
    test_double::Form form("F");
    main.TranslateComponent("P", form);
    EXPECT_EQ(form.caption, "Sag \"Hallo\"");

    main.load_LanguageFile(path, QJ_Language::True);
    EXPECT_EQ(main.Translate("1"), "Sag \"Hallo\"");  // a text keeps its quotes
    test_double::Form validated("F");
    main.TranslateComponent("P", validated);
    EXPECT_EQ(validated.caption, "untranslated caption");
}

}  // namespace
