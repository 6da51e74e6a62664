// The literal rules alone: which literals of a line are rewritten and why the
// others are kept, with no module, file or window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/keywords/KeywordMatcher.h"
#include "engine/literals/LiteralRules.h"

using namespace QJ_Language_AddIn;

namespace {

// Every entry built here is checked, so each one filters.
std::vector<KeywordEntry> entries(std::initializer_list<const char*> words) {
    std::vector<KeywordEntry> out;
    for (const char* w : words) out.push_back({w, true});
    return out;
}

// The ignored log's words for a verdict ("" for a literal that is rewritten).
std::string reason_Of(const LiteralVerdict& v) {
    // Keyword verdicts carry the keyword in detail and are quoted here; TooLong carries its whole
    // reason in detail; other rules take their text from ignored_Because, which must give "" for a
    // rewritten literal, as the cases with an empty reason expect.
    if (v.rule == LiteralRule::InstrKeyword || v.rule == LiteralRule::SeparatedKeyword)
        return " ignored because contains \"" + v.detail + "\"";
    if (v.rule == LiteralRule::TooLong) return v.detail;
    return std::string(ignored_Because(v.rule));
}

}  // namespace

TEST(LiteralRules, EachLiteralIsTakenOrKeptWithItsReason) {
    struct Case {
        std::string line;
        std::string reason;  // "" = rewritten
    };
    // A one-character literal is too short, an empty or digit-only literal has no letter, and "#"
    // or "@ &" get a reason of their own. A keyword is checked before length, "Dimension" is not
    // the word "dim", and any letters, Cyrillic or Greek included, count as letters.
    const Case cases[] = {
        {R"(x = "A")", " ignored because too short"},
        {R"(x = "")", " ignored because doesn't contain any alphachar"},
        {R"(x = "Ok")", ""},
        {R"(x = "1234")", " ignored because doesn't contain any alphachar"},
        {R"(x = "---")", " ignored because doesn't contain any alphachar"},
        {R"(x = "#")", " ignored because doesn't contain any chars"},
        {R"(x = "@ &")", " ignored because doesn't contain any chars"},
        {R"(x = "Привет")", ""},  // Cyrillic letters are letters
        {R"(x = "Ж")", " ignored because too short"},
        {R"(x = "ΑΒΓ 12")", ""},
        {R"(SendMessage Me.hWnd, WM_X, 0, ByVal "abc")", R"( ignored because contains "hwnd")"},
        {R"(x = "hwnd value")", R"( ignored because contains "hwnd")"},
        {R"(x = HWND & "a")", R"( ignored because contains "hwnd")"},  // a keyword goes before too short
        {R"(Dim s As String: s = "abc")", R"( ignored because contains "dim")"},
        {R"(Dimension = "abc")", ""},
        {R"(Dim(0) = "abc")", ""},
        {R"(sql = " SELECT Name FROM Orders")", R"( ignored because contains "select&from")"},
        {R"(sql = "SELECT Name FROM Orders")", ""},
        {R"(sql = " SELECT*FROM Orders")", ""},
        {R"(MsgBox MyQJ_Language.Translate("3") & "abc")", " ignored because contains QJ_Declarations"},
        {R"(Private Const S = "abc")", " ignored because VB requires a constant here"},
        {R"(Const S As String = "abc" ' "Note")", " ignored because VB requires a constant here"},
        {R"(#If Name = "abc" Then)", " ignored because VB requires a constant here"},
        {R"(Public Function F(Optional s As String = "text") As String)",
         " ignored because VB requires a constant here"},
        {R"(Private Declare Function F Lib "user" Alias "FA" () As Long)",
         " ignored because VB requires a constant here"},
        {R"(x = "Say ""Hi""")", ""},  // one literal with doubled quotes
    };
    KeywordMatcher matcher(entries({"hwnd"}), entries({"dim", "select&from"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The line's last literal is the one the case is about.
        const std::vector<LiteralVerdict> verdicts = classify(c.line, matcher);
        ASSERT_FALSE(verdicts.empty());
        const LiteralVerdict& last = verdicts.back();
        // A literal includes both of its quotes: for x = "A", at is 4 and the size is 3, which
        // ends at the last quote's index 6 plus one.
        EXPECT_EQ(last.at + last.literal.size(), c.line.rfind('"') + 1);
        EXPECT_EQ(c.line.substr(last.at, last.literal.size()), last.literal);
        EXPECT_EQ(reason_Of(last), c.reason);
    }
}

TEST(LiteralRules, ALineGivesEveryLiteralInOrderWithItsPlace) {
    KeywordMatcher matcher(entries({"zzqq-none"}), entries({"zzqq-none"}));
    struct Case {
        std::string line;
        std::vector<std::pair<std::size_t, LiteralRule>> verdicts;
    };
    // Positions count from 0 at the opening quote; in `s = "a" & "Name" & "1"`, "a" is at 4 and
    // too short, "Name" at 10 is rewritten and "1" at 19 has no letter.
    const Case cases[] = {
        {R"(MsgBox "Hello", vbOKOnly, "Title")", {{7, LiteralRule::Rewrite}, {26, LiteralRule::Rewrite}}},
        {R"(s = "a" & "Name" & "1")",
         {{4, LiteralRule::TooShort}, {10, LiteralRule::Rewrite}, {19, LiteralRule::NoAlphaChar}}},
        {R"(' MsgBox "Hello")", {}},  // a comment line holds no literal
        {R"(   ' "Hello")", {}},
        {R"(x = "unterminated)", {}},  // no closing quote: no literal
        {R"(Private Declare Function F Lib "user" Alias "FA" () As Long)",
         {{31, LiteralRule::NeedsConstant}, {44, LiteralRule::NeedsConstant}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::vector<LiteralVerdict> verdicts = classify(c.line, matcher);
        ASSERT_EQ(verdicts.size(), c.verdicts.size());
        for (std::size_t i = 0; i < verdicts.size(); ++i) {
            EXPECT_EQ(verdicts[i].at, c.verdicts[i].first);
            EXPECT_EQ(verdicts[i].rule, c.verdicts[i].second);
            // Each literal's text begins with its opening quote.
            EXPECT_EQ(verdicts[i].literal.front(), '"');
        }
    }
}

TEST(LiteralRules, ATextTooLongForTheLanguageFileIsKeptWithTheReason) {
    KeywordMatcher matcher({}, {});
    // 70000 characters is more than the language file takes, so the literal is kept.
    const std::string line = "x = \"" + std::string(70000, 'a') + "\"";
    const std::vector<LiteralVerdict> verdicts = classify(line, matcher);
    ASSERT_EQ(verdicts.size(), 1u);
    EXPECT_EQ(verdicts[0].rule, LiteralRule::TooLong);
    // detail holds the full reason text, since no quoted keyword is added for this rule.
    EXPECT_NE(verdicts[0].detail.find("ignored because"), std::string::npos) << verdicts[0].detail;
}

TEST(LiteralRules, AContinuedStatementIsJudgedOverAllItsLines) {
    // A keyword, a library call or a constant context on another line of the
    // statement keeps the literal; the line's own keyword is named first.
    KeywordMatcher matcher(entries({"app.path"}), entries({"select"}));
    Statement statement;
    bool inEnum = false;
    statement.assign(5, {R"(s = "Hello" & _)", R"(    App.Path & "World" & _)", R"(    " select it")"},
                     inEnum);
    // begin takes the whole statement before classify is asked about one of its lines by number.
    LiteralClassifier classifier(matcher);
    classifier.begin(statement);
    std::vector<LiteralVerdict> verdicts;
    classifier.classify(5, verdicts);
    ASSERT_EQ(verdicts.size(), 1u);
    EXPECT_EQ(verdicts[0].rule, LiteralRule::InstrKeyword);
    EXPECT_EQ(verdicts[0].detail, "app.path");
    // A second call leaves one verdict, not two, so classify replaces the vector's contents rather
    // than appending.
    classifier.classify(7, verdicts);
    ASSERT_EQ(verdicts.size(), 1u);
    EXPECT_EQ(verdicts[0].rule, LiteralRule::InstrKeyword);  // Instr goes before Separated

    statement.assign(1, {R"(x = F("Hello", _)", R"(    MyQJ_Language.Translate("2")))"}, inEnum);
    classifier.begin(statement);
    classifier.classify(1, verdicts);
    ASSERT_EQ(verdicts.size(), 1u);
    EXPECT_EQ(verdicts[0].rule, LiteralRule::LibraryCall);

    statement.assign(1, {R"(Private Const S = "abc" & _)", R"(    "def")"}, inEnum);
    classifier.begin(statement);
    classifier.classify(2, verdicts);
    ASSERT_EQ(verdicts.size(), 1u);
    EXPECT_EQ(verdicts[0].rule, LiteralRule::NeedsConstant);
}
