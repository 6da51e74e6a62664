// The document's rules: grid layout, lookups, load, save, revert, reset and
// the edits, without widgets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "BackgroundRead.h"
#include "Document.h"
#include "EditorFixture.h"
#include "GridCells.h"

namespace {

using namespace editor_test;
using Babelbox::Document;

class DocumentTest : public ::testing::Test {
protected:
    TempDir dir;
    Admin admin;
    Document doc{admin};
    std::string path = write_File(dir.file("app.lan"), sample_DB(dir.file("app.lan")));

    void open() {
        const auto opened = doc.open_LanguageFile("  " + path + " ");
        ASSERT_TRUE(opened) << opened.error().describe();
    }
    std::vector<std::string> row(int r) {
        std::vector<std::string> out;
        for (int c = 0; c < doc.cols(); ++c) out.emplace_back(doc.cell(r, c));
        return out;
    }
};

using Row = std::vector<std::string>;

TEST_F(DocumentTest, EmptyGridHasTheTwoHeaders) {
    EXPECT_EQ(doc.rows(), 1);
    EXPECT_EQ(row(0), (Row{"Component.Property", "ID"}));
    EXPECT_EQ(doc.get_ID(0), "ID");
    EXPECT_FALSE(doc.is_Open());
    EXPECT_EQ(doc.title(), "Babelbox for QJ_Language v. " + admin.version());
}

TEST_F(DocumentTest, OpenShowsOneRowPerIndexAndOneColumnPerLanguage) {
    open();
    EXPECT_TRUE(doc.is_Open());
    EXPECT_EQ(doc.rows(), 4);
    EXPECT_EQ(row(0), (Row{"Component.Property", "ID", "English", "German"}));
    EXPECT_EQ(row(1), (Row{"App.frmMain.Caption", "1", "Main", "Haupt"}));
    EXPECT_EQ(row(3), (Row{"#reserved", "3", "Main", ""}));
    EXPECT_EQ(doc.Text_Objects(), "3");
    EXPECT_EQ(doc.Text_Languages(), "2");
    EXPECT_EQ(doc.Combo_Languages(), (Row{"English", "German"}));
    EXPECT_EQ(doc.Combo_Text(), "English");
    EXPECT_EQ(doc.LoadedDB(), doc.MyDB());
    EXPECT_EQ(doc.MyDB().LanguageFileName, path);
    EXPECT_FALSE(doc.Modified());
    // The Admin does not keep a third copy of the file.
    EXPECT_TRUE(admin.get_ConfigurationFile().indexes.empty());
}

TEST_F(DocumentTest, LookupsByIdAndLanguage) {
    open();
    struct Case {
        const char* text;
        int col, row;
    } cases[] = {{"English", 2, 0}, {"German", 3, 0}, {"ID", 1, 0}, {"Component.Property", 0, 0},
                 {"english", 0, 0}, {"2", 0, 2},      {"3", 0, 3},  {"02", 0, 0},
                 {"9", 0, 0},       {"", 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(doc.get_Col(c.text), c.col) << c.text;
        EXPECT_EQ(doc.get_Row(c.text), c.row) << c.text;
    }
}

TEST_F(DocumentTest, RebuildEdgeCases) {
    open();
    ConfigurationFile db = sample_DB(path);
    // A later duplicate wins; orphans (unknown ID, unknown language) are
    // skipped instead of landing in a header or key cell.
    db.Translations.push_back(tr(1, "x", 1, "English", "Later"));
    db.Translations.push_back(tr(99, "x", 1, "English", "no row"));
    db.Translations.push_back(tr(2, "x", 7, "French", "no column"));
    // A language named like a key column gets a column of its own.
    db.Languages.push_back({4, "ID", False});
    doc.set_MyDB(db);
    doc.refresh_Grid();
    EXPECT_EQ(row(0), (Row{"Component.Property", "ID", "English", "German", "ID"}));
    EXPECT_EQ(row(1), (Row{"App.frmMain.Caption", "1", "Later", "Haupt", ""}));
    EXPECT_EQ(row(2), (Row{"App.frmMain.cmdOK.Caption", "2", "OK", "Gut", ""}));
    // Combo by number: 1, 2, an empty one for 3, none for 4.
    EXPECT_EQ(doc.Combo_Languages(), (Row{"English", "German", ""}));

    db.Languages.clear();
    db.Translations.clear();
    doc.set_MyDB(db);
    doc.refresh_Grid();
    EXPECT_EQ(doc.cols(), 2);
    EXPECT_EQ(doc.rows(), 4);
    db.indexes.clear();
    doc.set_MyDB(db);
    doc.refresh_Grid();
    EXPECT_EQ(doc.rows(), 1);
}

// Many keys and many languages but few texts: the grid keeps what the file
// holds, not keys x languages cells (3000 x 3000 would be 72 MB).
TEST_F(DocumentTest, SparseFileKeepsASmallGrid) {
    ConfigurationFile db;
    db.LanguageFileName = path;
    for (int i = 1; i <= 3000; ++i) {
        db.indexes.push_back({i, "k", False});
        db.Languages.push_back({i, "L" + std::to_string(i), False});
    }
    db.indexes.back().iniID = 2147483647;
    db.Translations = {tr(2147483647, "k", 3000, "L3000", "last"), tr(1, "k", 2, "L2", "first"),
                       tr(1500, "k", 1, "L1", "middle")};
    write_File(path, db);
    open();
    ASSERT_EQ(doc.rows(), 3001);
    ASSERT_EQ(doc.cols(), 3002);
    EXPECT_EQ(doc.cell(3000, 3001), "last");
    EXPECT_EQ(doc.cell(3000, 1), "2147483647");
    EXPECT_EQ(doc.cell(1, 3), "first");
    EXPECT_EQ(doc.cell(1500, 2), "middle");
    EXPECT_EQ(doc.cell(1500, 3), "");
    EXPECT_EQ(doc.cell(0, 3001), "L3000");
    EXPECT_LT(doc.grid_Memory_Bytes(), 2'000'000u);
}

// Language cells filled in any order, twice, then edited or appended.
TEST(GridCellsTest, FillsInAnyOrderLaterFillAndEditsWin) {
    Babelbox::GridCells g;
    g.reset(4, 5);
    g.fill(3, 4, "d", 40);
    g.fill(1, 3, "b", 10);
    g.fill(0, 4, "head");
    g.fill(1, 2, "a");
    g.fill(3, 2, "c");
    g.fill(1, 3, "b2", 11);
    g.fill(2, 1, "7");
    g.fill(9, 2, "outside");
    g.seal();
    const std::vector<std::vector<std::string>> want = {
        {"", "", "", "", "head"}, {"", "", "a", "b2", ""}, {"", "7", "", "", ""}, {"", "", "c", "", "d"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) EXPECT_EQ(g.text(r, c), want[r][c]) << r << "," << c;
    // A cell's origin is its first fill's, as the first match of a lookup.
    EXPECT_EQ(g.origin(1, 3), 10u);
    EXPECT_EQ(g.origin(3, 4), 40u);
    for (const auto& [r, c] : {std::pair{1, 2}, {2, 1}, {0, 4}, {2, 3}, {9, 2}})
        EXPECT_EQ(g.origin(r, c), Babelbox::GridCells::kNoOrigin) << r << "," << c;
    g.set(2, 3, "edited");
    g.set(1, 2, "over");
    g.append_Row();
    g.set(4, 4, "new");
    EXPECT_EQ(g.text(2, 3), "edited");
    EXPECT_EQ(g.text(1, 2), "over");
    EXPECT_EQ(g.text(1, 3), "b2");
    EXPECT_EQ(g.text(4, 4), "new");
    EXPECT_EQ(g.text(4, 2), "");
    EXPECT_EQ(g.text(-1, 2), "");
}

// Cells that borrow their texts show them until kept, and keep them after
// their source changes; a later fill or an edit of a borrowed cell wins. A
// cell whose source changed before it was kept reads as empty: never as the
// texts the change freed.
TEST(GridCellsTest, BorrowedTextsAreKeptBeforeTheirSourceChanges) {
    ConfigurationFile record;
    record.Translations = {tr(1, "k", 1, "English", "one"), tr(2, "k", 1, "English", "two"),
                           tr(2, "k", 2, "German", "zwei")};
    QJ_Language::Database source(record);
    Babelbox::GridCells g;
    g.reset(3, 4);
    g.borrow(1, 2, source, 0);
    g.borrow(2, 2, source, 1);
    g.borrow(2, 3, source, 2);
    g.borrow(1, 3, source, 7);  // no such translation: the cell stays empty
    g.fill(0, 2, "English");
    g.seal();
    g.set(2, 3, "edited");
    EXPECT_TRUE(g.borrows());
    EXPECT_EQ(g.text(1, 2), "one");
    EXPECT_EQ(g.origin(2, 2), 1u);
    g.keep_Borrowed();
    EXPECT_FALSE(g.borrows());
    source.assign({});
    EXPECT_EQ(g.text(1, 2), "one");
    EXPECT_EQ(g.text(2, 2), "two");
    EXPECT_EQ(g.text(2, 3), "edited");
    EXPECT_EQ(g.text(1, 3), "");
    EXPECT_EQ(g.text(0, 2), "English");
    EXPECT_EQ(g.origin(2, 2), 1u);

    QJ_Language::Database changed(record);
    Babelbox::GridCells late;
    late.reset(3, 4);
    late.borrow(1, 2, changed, 0);
    late.seal();
    EXPECT_EQ(late.text(1, 2), "one");
    changed.update_Slot("1", std::string(100, 'x'), "English");
    EXPECT_EQ(late.text(1, 2), "");
    late.keep_Borrowed();
    EXPECT_FALSE(late.borrows());
    EXPECT_EQ(late.text(1, 2), "");
}

// A save stamps and validates the working database in place: its lookup
// tables stay, and a save that fails leaves the record as it was.
TEST_F(DocumentTest, ASaveKeepsTheLookupsAndAFailedOneTheRecord) {
    open();
    doc.set_Translation(3, 3, "Neu");
    doc.build_Lookups();
    const ConfigurationFile before = doc.MyDB();
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);  // no file can be written there
    EXPECT_FALSE(doc.save_Document());
    EXPECT_EQ(doc.MyDB(), before);
    EXPECT_TRUE(doc.has_Lookups());
    EXPECT_TRUE(doc.Modified());

    std::filesystem::remove(path);
    ASSERT_TRUE(doc.save_Document());
    EXPECT_TRUE(doc.has_Lookups());
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(read_File(path), doc.MyDB());
    EXPECT_EQ(doc.cell(3, 3), "Neu");
}

// A file just opened is shown from its record's texts; whatever replaces or
// changes that record first (a save, an added key, the lookups) leaves the
// grid showing the same texts.
TEST_F(DocumentTest, TextsShownAtOpenSurviveTheFirstChangeOfTheRecord) {
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"save", [&] { ASSERT_TRUE(doc.save_Document()); }},
        {"add key", [&] { ASSERT_TRUE(doc.add_Key("App.frmMain.lblNew.Caption")); }},
        {"lookups", [&] { doc.build_Lookups(); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        write_File(path, sample_DB(path));
        open();
        ASSERT_FALSE(doc.has_Lookups());
        const Row first = row(1), second = row(2);
        change();
        EXPECT_EQ(row(1), first);
        EXPECT_EQ(row(2), second);
        EXPECT_FALSE(doc.grid().borrows());
    }
}

// A file is shown before the database's lookup tables exist: each cell then
// answers from where it was filled, and must lead to the same translation as
// the tables do. Where rows or columns are not unique the tables come first.
TEST_F(DocumentTest, CellsLeadToTheSameTranslationsBeforeAndAfterTheLookups) {
    auto mixed = [](const std::string& p) {
        ConfigurationFile db;
        db.LanguageFileName = p;
        db.indexes = {{5, "k5", False}, {2, "k2", False}, {9, "k9", False}};
        db.Languages = {{1, "English", False}, {2, "German", False}, {3, "French", False}};
        db.Translations = {tr(9, "k9", 2, "German", "neun"),  tr(5, "k5", 1, "English", "five"),
                           tr(2, "k2", 3, "French", "deux"),  tr(7, "k7", 1, "English", "no row"),
                           tr(2, "k2", 1, "English", "two"),  tr(5, "k5", 4, "Klingon", "no column"),
                           tr(9, "k9", 1, "English", "nine"), tr(5, "k5", 2, "German", "fünf")};
        db.Translations[2].modified = True;
        return db;
    };
    auto repeated = [&](const std::string& p) {
        ConfigurationFile db = mixed(p);
        db.Languages.push_back({4, "German", False});
        db.Languages.push_back({5, "ID", False});
        db.Translations.push_back(tr(2, "k2", 5, "ID", "zwei"));
        return db;
    };
    const struct {
        const char* name;
        std::function<ConfigurationFile(const std::string&)> make;
        bool lookups_at_open;
    } cases[] = {{"mixed", mixed, false}, {"repeated languages", repeated, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write_File(path, c.make(path));
        open();
        EXPECT_EQ(doc.has_Lookups(), c.lookups_at_open);
        auto traced = [&] {
            std::vector<std::pair<std::int32_t, bool>> out;
            for (int r = 0; r < doc.rows(); ++r)
                for (int col = 0; col < doc.cols(); ++col)
                    out.emplace_back(doc.translation_At(r, col), doc.needs_Review(r, col));
            return out;
        };
        const auto before = traced();
        doc.build_Lookups();
        EXPECT_TRUE(doc.has_Lookups());
        EXPECT_EQ(traced(), before);
    }
    EXPECT_EQ(doc.translation_At(2, 4), 2);  // k2 in French, the one flagged
    EXPECT_TRUE(doc.needs_Review(2, 4));
}

// The read started before the window exists serves the open of its own file
// only: any open drops it, so a later open reads the file as it is then.
TEST_F(DocumentTest, AReadUnderWayServesOnlyItsOwnFile) {
    doc.expect_Read(std::make_unique<Babelbox::BackgroundRead>(" " + path));
    open();
    EXPECT_EQ(row(1), (Row{"App.frmMain.Caption", "1", "Main", "Haupt"}));

    const std::string other = dir.file("other.lan");
    ConfigurationFile db = sample_DB(other);
    write_File(other, db);
    doc.expect_Read(std::make_unique<Babelbox::BackgroundRead>(other));
    open();
    EXPECT_EQ(doc.Text_FileName(), path);
    db.Translations[1].value = "Haupt, neu";
    write_File(other, db);
    ASSERT_TRUE(doc.open_LanguageFile(other));
    EXPECT_EQ(doc.cell(1, 3), "Haupt, neu");

    doc.expect_Read(std::make_unique<Babelbox::BackgroundRead>(dir.file("missing.lan")));
    const auto missing = doc.open_LanguageFile(dir.file("missing.lan"));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().category, QJ_Language::Category::NotFound);
    EXPECT_EQ(doc.Text_FileName(), other);
}

TEST_F(DocumentTest, FailedOpenChangesNothing) {
    open();
    doc.Cell_Modified();
    const ConfigurationFile before = doc.MyDB();
    const std::string bad = dir.file("bad.lan");
    { std::ofstream(bad) << "xy"; }
    // The whole failure comes back: what, which file and where in it.
    const auto damaged = doc.open_LanguageFile(bad);
    ASSERT_FALSE(damaged);
    EXPECT_EQ(damaged.error().category, QJ_Language::Category::Truncated);
    EXPECT_EQ(damaged.error().file, bad);
    EXPECT_TRUE(damaged.error().offset.has_value());
    const auto missing = doc.open_LanguageFile(dir.file("missing.lan"));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().category, QJ_Language::Category::NotFound);
    EXPECT_EQ(doc.MyDB(), before);
    EXPECT_EQ(doc.LoadedDB(), before);
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(doc.cell(1, 2), "Main");
}

TEST_F(DocumentTest, SaveCleansButKeepsLoadedDB) {
    open();
    doc.set_Translation(3, 3, "Haupt3");
    ASSERT_TRUE(doc.Modified());
    const auto saved = doc.save_Document();
    ASSERT_TRUE(saved) << saved.error().describe();
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(doc.title().find('*'), std::string::npos);
    EXPECT_EQ(read_File(path).Translations.size(), 6u);
    // Revert goes back to the file as opened, and keeps the flag as it is.
    doc.Cell_Modified();
    doc.revert();
    EXPECT_EQ(doc.cell(3, 3), "");
    EXPECT_TRUE(doc.Modified());
    EXPECT_NE(doc.title().find('*'), std::string::npos);
}

TEST_F(DocumentTest, FailedSaveKeepsDocumentAndFlag) {
    open();
    doc.set_Translation(3, 3, "Neu");
    ConfigurationFile db = doc.MyDB();
    db.LanguageFileName = dir.file("no/such/folder/app.lan");
    db.Translations.push_back(tr(1, "App.frmMain.Caption", 1, "English", "dup"));  // validation would drop it
    doc.set_MyDB(db);
    const auto saved = doc.save_Document();
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().category, QJ_Language::Category::NotFound);
    EXPECT_EQ(saved.error().file, db.LanguageFileName);
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(doc.MyDB(), db);
}

TEST_F(DocumentTest, ResetEmptiesEverything) {
    open();
    doc.Cell_Modified();
    doc.reset();
    EXPECT_EQ(doc.MyDB(), ConfigurationFile{});
    EXPECT_EQ(doc.LoadedDB(), ConfigurationFile{});
    EXPECT_EQ(doc.rows(), 1);
    EXPECT_EQ(doc.cols(), 2);
    EXPECT_FALSE(doc.Modified());
    EXPECT_FALSE(doc.is_Open());
    EXPECT_TRUE(doc.Text_Objects().empty());
    EXPECT_TRUE(doc.Combo_Languages().empty());
}

TEST_F(DocumentTest, AddKeyAppendsOneRowWithoutRebuild) {
    open();
    ASSERT_TRUE(doc.add_Key("New text "));
    EXPECT_EQ(row(4), (Row{"#reserved", "4", "New text ", ""}));
    EXPECT_EQ(doc.get_Row("4"), 4);
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(doc.Text_Objects(), "3");  // counts change only on a rebuild
    EXPECT_EQ(doc.MyDB().Translations.back().value, "New text ");
    // A blank text stores nothing, so no row either.
    const ConfigurationFile before = doc.MyDB();
    EXPECT_FALSE(doc.add_Key("   "));
    EXPECT_EQ(doc.rows(), 5);
    EXPECT_EQ(doc.MyDB(), before);
}

TEST_F(DocumentTest, DeleteKeysRemovesExactlyThoseIds) {
    open();
    doc.delete_Keys({3, 1});
    EXPECT_EQ(doc.rows(), 2);
    EXPECT_EQ(row(1), (Row{"App.frmMain.cmdOK.Caption", "2", "OK", "Gut"}));
    ASSERT_EQ(doc.MyDB().Translations.size(), 2u);
    EXPECT_TRUE(doc.Modified());
    doc.delete_Keys({2});
    EXPECT_EQ(doc.rows(), 1);
}

TEST_F(DocumentTest, AddLanguageRebuildsAndSetsModified) {
    open();
    EXPECT_FALSE(doc.exists_Language("French"));
    doc.add_Language("French");
    EXPECT_EQ(row(0).back(), "French");
    EXPECT_EQ(doc.Text_Languages(), "3");
    EXPECT_TRUE(doc.Modified());
    EXPECT_NE(doc.title().find('*'), std::string::npos);
}

TEST_F(DocumentTest, FindNextSearchesDownwardInOneColumn) {
    open();
    struct Case {
        int from, col;
        const char* text;
        int found;
    } cases[] = {{0, 2, "main", 1},  {1, 2, "MAIN", 3},  {3, 2, "main", 0}, {0, 3, "au", 1},
                 {1, 3, "haupt", 0}, {0, 0, "cmdok", 2}, {0, 2, "", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(doc.find_Next(c.from, c.col, c.text), c.found) << c.from << " " << c.text;
}

TEST_F(DocumentTest, CommitOverwritesInPlaceOrAppends) {
    open();
    doc.set_Translation(1, 3, "Start");
    EXPECT_EQ(doc.MyDB().Translations[1].value, "Start");
    EXPECT_EQ(doc.MyDB().Translations.size(), 5u);
    doc.set_Translation(3, 3, "Drei");
    EXPECT_EQ(doc.MyDB().Translations.back().value, "Drei");
    EXPECT_EQ(doc.cell(3, 3), "Drei");
    EXPECT_EQ(doc.cell(1, 3), "Start");
    EXPECT_TRUE(doc.Modified());
}

}  // namespace
