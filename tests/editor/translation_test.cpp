// The translation dialog's rules without widgets: what it shows for a cell,
// the commit, Next and Previous with and without "Empty", and "overwrite
// similar".
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "LineEnds.h"
#include "TranslationSession.h"

namespace {

using namespace editor_test;
using Babelbox::TranslationSession;

// Rows 1..6: English originals A, B, A, C, A, A; German filled on rows 2 and 4.
ConfigurationFile similar_DB(const std::string& path) {
    ConfigurationFile db;
    db.LanguageFileName = path;
    const char* originals[] = {"A", "B", "A", "C", "A", "A"};
    for (int i = 1; i <= 6; ++i) {
        db.indexes.push_back({i * 10, "k" + std::to_string(i), False});
        db.Translations.push_back(tr(i * 10, "k", 1, "English", originals[i - 1]));
    }
    db.Languages = {{1, "English", False}, {2, "German", False}};
    db.Translations.push_back(tr(20, "k", 2, "German", "Bde"));
    db.Translations.push_back(tr(40, "k", 2, "German", "Cde"));
    return db;
}

class TranslationTest : public ::testing::Test {
protected:
    TempDir dir;
    Admin admin;
    Babelbox::Document doc{admin};
    TranslationSession session{doc};

    void open(const ConfigurationFile& db) {
        const std::string path = write_File(dir.file("t.lan"), db);
        const auto opened = doc.open_LanguageFile(path);
        ASSERT_TRUE(opened) << opened.error().describe();
    }
};

TEST_F(TranslationTest, ViewOfACell) {
    ConfigurationFile db = sample_DB(dir.file("t.lan"));
    db.indexes[0].iniID = 17;
    for (auto& t : db.Translations)
        if (t.Object.iniID == 1) t.Object.iniID = 17;
    open(db);
    ASSERT_TRUE(session.open_On(1, 3));
    auto v = session.view();
    EXPECT_EQ(v.label_original, "Value for language English - ID (17)");
    EXPECT_EQ(v.label_translated, "Value for language German - ID (17)");
    EXPECT_EQ(v.original, "Main");
    EXPECT_EQ(v.translated, "Haupt");
    EXPECT_TRUE(v.next_enabled && v.next_default);
    EXPECT_EQ(v.next_tooltip, "Next text to translate (2): OK");
    EXPECT_FALSE(v.previous_enabled);
    EXPECT_EQ(v.previous_tooltip, "");

    ASSERT_TRUE(session.open_On(3, 3));  // the last row
    v = session.view();
    EXPECT_FALSE(v.next_enabled || v.next_default);
    EXPECT_TRUE(v.previous_enabled);
    EXPECT_EQ(v.previous_tooltip, "Previous text to translate (2): OK");

    for (auto [row, col] : {std::pair{0, 2}, {1, 1}, {1, 0}, {9, 2}}) EXPECT_FALSE(session.open_On(row, col));
}

TEST_F(TranslationTest, TrailingBlankWarning) {
    struct Case {
        const char* text;
        bool warn;
    } cases[] = {{"a ", true},   {"a\r", true}, {"a\r\n", true}, {"a\n", false},
                 {"a\t", false}, {" a", false}, {"", false}};
    open(sample_DB(dir.file("t.lan")));
    for (const auto& c : cases) {
        session.set_Info(2, 3, 1, c.text, "", "1", "German");
        const auto v = session.view();
        EXPECT_EQ(v.original_warning, c.warn) << c.text;
        EXPECT_EQ(v.original_tooltip, c.warn ? "Text contains a blank char at end of the string" : "");
    }
}

TEST_F(TranslationTest, UnchangedTextCommitsNothing) {
    open(sample_DB(dir.file("t.lan")));
    session.open_On(1, 3);
    const ConfigurationFile before = doc.MyDB();
    session.next("Haupt");
    session.previous("OK");  // row 2's German is "Gut", so this one is a change
    EXPECT_EQ(doc.cell(2, 3), "OK");
    session.commit_Translation("Haupt");
    EXPECT_EQ(doc.MyDB().Translations[0], before.Translations[0]);
    EXPECT_EQ(doc.MyDB().Translations[1], before.Translations[1]);
}

// A dialog left open while another file is opened must not write into the
// key of that file with the same ID.
TEST_F(TranslationTest, SessionBelongsToTheFileItWasOpenedOn) {
    open(sample_DB(dir.file("t.lan")));
    session.open_On(1, 3);
    const std::string other = write_File(dir.file("u.lan"), sample_DB(dir.file("u.lan")));
    ASSERT_TRUE(doc.open_LanguageFile(other));
    EXPECT_FALSE(session.bound());
    EXPECT_THROW(session.commit_Translation("Haupt!"), std::runtime_error);
    EXPECT_EQ(doc.cell(1, 3), "Haupt");
    EXPECT_EQ(doc.MyDB(), doc.LoadedDB());
    EXPECT_FALSE(doc.Modified());
    doc.reset();
    EXPECT_THROW(session.commit_Translation("Haupt!"), std::runtime_error);

    ASSERT_TRUE(doc.open_LanguageFile(other));
    ASSERT_TRUE(session.open_On(1, 3));  // opened anew on this file, it writes here
    session.commit_Translation("Neu");
    EXPECT_EQ(doc.cell(1, 3), "Neu");
}

// A box shows every line end as LF; what comes back keeps the line ends of
// the text given where it is unchanged, and a typed line break is CR LF.
TEST(LineEndsTest, RestoreKeepsUntouchedLineEnds) {
    struct Case {
        const char *shown, *base, *want;
    } cases[] = {
        {"a\nb", "a\r\nb", "a\r\nb"},                 // untouched
        {"a\nb\nc", "a\rb\nc", "a\rb\nc"},            // untouched, mixed
        {"ab\nc", "abc", "ab\r\nc"},                  // a typed break
        {"x\nNEW\ny", "x\r\nold\ry", "x\r\nNEW\ry"},  // edited between two breaks
        {"a\nb\n", "a\rb", "a\rb\r\n"},               // a line added at the end
        {"a\nc", "a\r\nb\nc", "a\r\nc"},              // a line removed
        {"\n\n", "\n", "\n\r\n"},
        {"a\nb", "", "a\r\nb"},
        {"x", "y", "x"},
    };
    for (const auto& c : cases) EXPECT_EQ(Babelbox::restore_LineEnds(c.shown, c.base), c.want) << c.shown;
    EXPECT_EQ(Babelbox::shown_LineEnds("a\r\nb\rc\nd\r"), "a\nb\nc\nd\n");
}

TEST_F(TranslationTest, FirstTranslationAppendsAndIsShown) {
    open(sample_DB(dir.file("t.lan")));
    session.open_On(3, 3);
    EXPECT_FALSE(doc.Modified());
    session.commit_Translation("Haupt3");
    EXPECT_EQ(doc.cell(3, 3), "Haupt3");
    EXPECT_EQ(doc.MyDB().Translations.back().value, "Haupt3");
    EXPECT_TRUE(doc.Modified());
}

TEST_F(TranslationTest, NextAndPreviousWithAndWithoutEmpty) {
    open(similar_DB(dir.file("t.lan")));
    struct Case {
        bool empty;
        int from;
        bool forward;
        int to;
    } cases[] = {
        {false, 1, true, 2}, {false, 3, false, 2}, {true, 1, true, 3},  {true, 3, true, 5},
        {true, 6, true, 6},  {true, 5, false, 3},  {true, 3, false, 1}, {true, 2, false, 1},
    };
    for (const auto& c : cases) {
        session.next_empty = c.empty;
        session.open_On(c.from, 3);
        const std::string same(doc.cell(c.from, 3));
        c.forward ? session.next(same) : session.previous(same);
        EXPECT_EQ(session.row(), c.to) << c.empty << " " << c.from << " " << c.forward;
        EXPECT_EQ(session.ActualCellMessage(), doc.cell(c.to, 3));
    }
    // With rows 5 and 6 filled, "Empty" still lands on the last row.
    doc.set_Translation(5, 3, "x");
    doc.set_Translation(6, 3, "y");
    session.next_empty = true;
    session.open_On(4, 3);
    session.next("Cde");
    EXPECT_EQ(session.row(), 6);
}

TEST_F(TranslationTest, OverwriteSimilarWritesOnlyLaterRows) {
    open(similar_DB(dir.file("t.lan")));
    session.overwrite_similar = true;
    session.open_On(3, 3);  // original "A", which rows 1, 5 and 6 show too
    session.commit_Translation("Ade");
    std::vector<std::string> german;
    for (int r = 1; r <= 6; ++r) german.emplace_back(doc.cell(r, 3));
    EXPECT_EQ(german, (std::vector<std::string>{"", "Bde", "Ade", "Cde", "Ade", "Ade"}));
    std::size_t stored = 0;
    for (const auto& t : doc.MyDB().Translations) stored += t.value == "Ade";
    EXPECT_EQ(stored, 3u);
}

}  // namespace

namespace {

// The text being typed is checked as the grid would mark it once committed:
// a missing placeholder, a lost line break, a character the language's page
// lacks with the Windows form of it to use instead.
TEST_F(TranslationTest, TheTextBeingTypedIsChecked) {
    ConfigurationFile db;
    db.LanguageFileName = dir.file("t.lan");
    db.indexes = {{1, "App.frmMain.lblRange.Caption", False}};
    db.Languages = {{1, "English", False}, {2, "Japanese", False}};
    db.Translations = {tr(1, "k", 1, "English", "Pages %1\r\nto %2"), tr(1, "k", 2, "Japanese", "ページ")};
    open(db);
    ASSERT_TRUE(session.open_On(1, 3));
    struct Case {
        const char* text;
        std::vector<const char*> says;  // empty: nothing to say
    };
    const Case cases[] = {
        {"%1\r\n%2 ページ", {}},
        {"%1 ページ", {"Placeholders: missing: %2", "Line breaks: 0 line breaks, the default text 1"}},
        {"%1\r\n%2 \u301C", {"Code page: \u301C U+301C, use \uFF5E U+FF5E (code page windows-932)"}},
    };
    for (const Case& c : cases) {
        const std::string said = session.check_Text(c.text);
        if (c.says.empty()) EXPECT_EQ(said, "") << c.text;
        for (const char* s : c.says) EXPECT_NE(said.find(s), std::string::npos) << said;
    }
    EXPECT_EQ(session.use_WindowsForms("10\u301C20"), "10\uFF5E20");
    EXPECT_EQ(session.use_WindowsForms("10~20"), "10~20");
}

}  // namespace
