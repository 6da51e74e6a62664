// The workbench's document side without widgets: what an edit records and
// how undo puts it back, the review flag, the checks marked on cells, the
// row filters and their counts, search and replace.
#include <gtest/gtest.h>

#include <algorithm>

#include "CellChecks.h"
#include "Document.h"
#include "EditHistory.h"
#include "EditorFixture.h"
#include "FindReplace.h"
#include "EditorCommands.h"
#include "PairCases.h"
#include "QJ_Language/Admin.h"
#include "QJ_Language/Codepage.h"
#include "QtPattern.h"
#include "RowFilter.h"
#include "StdPattern.h"
#include "TextSearch.h"
#include "TranslationSession.h"
#include "Workbench.h"
#include "qj_exchange/Catalogue.h"

namespace {

using namespace editor_test;
using Babelbox::Document;

// English (the default) and German; each German text fails one check or is
// flagged for review, key 5 has no German, key 6 passes everything.
ConfigurationFile workbench_DB(const std::string& path) {
    ConfigurationFile db;
    db.LanguageFileName = path;
    db.version = "1.0.0";
    const char* names[] = {"",
                           "App.frm.Caption",
                           "App.frm.cmdOK.Caption",
                           "App.frm.lbl.Caption",
                           "App.frm.txt.Text",
                           "App.frm.cmdClose.Caption",
                           "App.frm.cmdHelp.Caption"};
    for (std::int32_t i = 1; i <= 6; ++i) db.indexes.push_back({i, names[i], False});
    db.Languages = {{1, "English", False}, {2, "German", False}};
    auto both = [&](std::int32_t id, const char* en, const char* de, Flag review = False) {
        db.Translations.push_back(tr(id, names[id], 1, "English", en));
        if (!de) return;
        db.Translations.push_back(tr(id, names[id], 2, "German", de));
        db.Translations.back().modified = review;
    };
    both(1, "Open %1 file", "Datei öffnen");  // placeholder missing
    both(2, "&OK", "&Gut", True);             // needs review
    both(3, "Name:", "Name: ");               // trailing blank
    both(4, "Line 1\r\nLine 2", "Zeile");     // line break
    both(5, "Close", nullptr);                // untranslated
    both(6, "Help", "Hilfe");
    return db;
}

// The database's contents in one text, to compare states.
std::string dump(const Document& doc) {
    std::string out;
    for (const auto& i : doc.MyDB().indexes) out += std::to_string(i.iniID) + " " + i.Name + "\n";
    for (const auto& l : doc.MyDB().Languages) out += "L " + l.Name + "\n";
    for (const auto& t : doc.MyDB().Translations)
        out += std::to_string(t.Object.iniID) + "|" + t.Language.Name + "|" + t.value + "|" +
               (t.modified != False ? "R" : "") + "\n";
    return out;
}

class WorkbenchDocument : public ::testing::Test {
protected:
    void SetUp() override {
        QJ_Language::Codepage::set_Default("windows-1252");
        const QJ_Language::Status opened = doc.open_LanguageFile(path);
        ASSERT_TRUE(opened) << (opened ? "" : opened.error().describe());
    }
    TempDir dir;
    std::string path = write_File(dir.file("w.lan"), workbench_DB(dir.file("w.lan")));
    QJ_Language::Admin admin;
    Document doc{admin};
    Babelbox::EditHistory stack;
    static constexpr int kGerman = 3;

    void edit(int row, const std::string& text) {
        Babelbox::push_Recorded(stack, doc, "edit", [&] { doc.set_Translation(row, kGerman, text); });
    }
};

TEST_F(WorkbenchDocument, UndoAndRedoPutEveryKindOfEditBack) {
    const std::string loaded = dump(doc);
    edit(6, "Hilfe!");                    // an existing translation
    edit(5, "Schließen");                 // a new one: undo removes it again
    (void)doc.mark_Reviewed(2, kGerman);  // outside a recording: not undoable by itself
    Babelbox::push_Recorded(stack, doc, "replace all", [&] {
        const Babelbox::QtPattern re({"e"});
        EXPECT_EQ(Babelbox::replace_All(doc, {1, 2, 3, 4, 5, 6}, {kGerman}, re, "E"), 5u);
    });
    EXPECT_EQ(stack.count(), 3u);  // replace all is one step
    EXPECT_EQ(doc.cell(6, kGerman), "HilfE!");
    const std::string edited = dump(doc);

    stack.undo();
    EXPECT_EQ(doc.cell(6, kGerman), "Hilfe!");
    stack.undo();
    stack.undo();
    EXPECT_EQ(doc.cell(5, kGerman), "");
    EXPECT_LT(doc.translation_At(5, kGerman), 0);
    // All back but the flag cleared outside the history.
    std::string expected = loaded;
    expected.replace(expected.find("2|German|&Gut|R"), 15, "2|German|&Gut|");
    EXPECT_EQ(dump(doc), expected);
    for (int i = 0; i < 3; ++i) stack.redo();
    EXPECT_EQ(dump(doc), edited);
    // The file as opened is kept from the first change on: Revert goes back to it.
    doc.revert();
    EXPECT_EQ(dump(doc), loaded);
}

TEST_F(WorkbenchDocument, StructuralEditsUndoToTheSameRecord) {
    const std::string loaded = dump(doc);
    ASSERT_TRUE(doc.add_Key("New text"));
    stack.push(std::make_unique<Babelbox::AddKeyStep>(doc, 7, "New text"));
    doc.add_Language("French");
    stack.push(std::make_unique<Babelbox::AddLanguageStep>(doc, "French"));
    auto removed = doc.delete_Keys({2, 4});
    stack.push(
        std::make_unique<Babelbox::DeleteKeysStep>(doc, std::vector<std::int32_t>{2, 4}, std::move(removed)));
    EXPECT_EQ(doc.rows(), 6);
    const std::string edited = dump(doc);
    while (stack.can_Undo()) stack.undo();
    EXPECT_EQ(dump(doc), loaded);  // order and review flags included
    EXPECT_EQ(doc.cols(), 4);
    while (stack.can_Redo()) stack.redo();
    EXPECT_EQ(dump(doc), edited);
}

TEST_F(WorkbenchDocument, ImportIsOneStepAndShowsItsTexts) {
    auto catalogue = qj::exchange::catalogue_Of(doc.database(), "German").value();
    for (auto& e : catalogue.entries) {
        if (e.index == 5) e.target = "Schließen";
        if (e.index == 6) e.target = "Hilfe (F1)";
    }
    catalogue.entries.push_back({99, "App.gone", "x", "y", false});
    qj::exchange::ImportReport report;
    Babelbox::push_Recorded(stack, doc, "import",
                            [&] { report = doc.import_Catalogue(catalogue, "German").value(); });
    EXPECT_EQ(report.changed, 2u);
    ASSERT_EQ(report.unmatched.size(), 1u);
    EXPECT_EQ(doc.cell(5, kGerman), "Schließen");
    EXPECT_EQ(stack.count(), 1u);
    stack.undo();
    EXPECT_EQ(doc.cell(5, kGerman), "");
    EXPECT_EQ(doc.cell(6, kGerman), "Hilfe");
    EXPECT_FALSE(doc.import_Catalogue(catalogue, "Klingon"));
    EXPECT_EQ(stack.count(), 1);

    // The bound of a text is qjlang's: refused at the import, not at the save.
    for (auto& e : catalogue.entries)
        if (e.index == 5) e.target.assign(70000, 'x');
    report = doc.import_Catalogue(catalogue, "German").value();
    ASSERT_EQ(report.unmatched.size(), 2u);
    EXPECT_NE(report.unmatched[0].reason.find("more than the 65535 a language file holds"),
              std::string::npos);
    EXPECT_EQ(doc.cell(5, kGerman), "");
}

TEST_F(WorkbenchDocument, ReviewFlagIsShownAndClearedByConfirming) {
    EXPECT_TRUE(doc.needs_Review(2, kGerman));
    EXPECT_FALSE(doc.needs_Review(2, 2));  // the default language's own entry
    // Next through an unchanged text leaves the flag; OK confirms it.
    Babelbox::TranslationSession session(doc);
    ASSERT_TRUE(session.open_On(2, kGerman));
    session.next("&Gut");
    EXPECT_TRUE(doc.needs_Review(2, kGerman));
    ASSERT_TRUE(session.open_On(2, kGerman));
    Babelbox::push_Recorded(stack, doc, "ok", [&] { session.confirm("&Gut"); });
    EXPECT_FALSE(doc.needs_Review(2, kGerman));
    EXPECT_TRUE(doc.Modified());
    stack.undo();
    EXPECT_TRUE(doc.needs_Review(2, kGerman));
    // A replace keeps the flag; a typed translation is a confirmed one.
    EXPECT_TRUE(Babelbox::replace_In(doc, {2, kGerman}, Babelbox::QtPattern({"Gut"}), "Gut!"));
    EXPECT_TRUE(doc.needs_Review(2, kGerman));
    edit(2, "&Gut!");
    EXPECT_FALSE(doc.needs_Review(2, kGerman));
    // The flag is saved and read back.
    stack.undo();
    const QJ_Language::Status saved = doc.save_Document();
    ASSERT_TRUE(saved) << (saved ? "" : saved.error().describe());
    EXPECT_NE(read_File(path).Translations[3].modified, False);
}

TEST_F(WorkbenchDocument, CellsAreMarkedWithTheirChecks) {
    // Cyrillic, which the file's code page cannot hold, typed in.
    doc.set_Translation(4, kGerman, "Zeile Справка");
    using qj::review::bit_Of;
    using qj::review::Check;
    struct Case {
        int row, col;
        qj::review::CheckMask checks;
        bool review;
        const char* described;  // a part of the tooltip
    };
    const Case cases[] = {
        {1, kGerman, bit_Of(Check::Placeholders), false, "%1"},
        {2, kGerman, 0, true, "Needs review"},
        {3, kGerman, bit_Of(Check::OuterBlanks), false, ""},
        {4, kGerman, bit_Of(Check::LineBreaks) | bit_Of(Check::Codepage), false,
         "С U+0421, п U+043F, р U+0440"},
        {5, kGerman, 0, false, nullptr},  // untranslated: not a warning
        {6, kGerman, 0, false, nullptr},
        {4, 2, 0, false, nullptr},  // the default language against itself
    };
    for (const Case& c : cases) {
        const Babelbox::CellReport r = Babelbox::report_Cell(doc, c.row, c.col);
        EXPECT_EQ(r.checks, c.checks) << c.row;
        EXPECT_EQ(r.needs_review, c.review) << c.row;
        const std::string tip = Babelbox::describe_Cell(doc, c.row, c.col);
        if (c.described)
            EXPECT_NE(tip.find(c.described), std::string::npos) << tip;
        else
            EXPECT_EQ(tip, "") << c.row;
    }
    std::size_t total = 0;
    const auto listed = Babelbox::list_Warnings(doc, 2, &total);
    EXPECT_EQ(total, 4u);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].text.rfind("ID 1, German: Placeholders", 0), 0u) << listed[0].text;
    // An edit clears the mark it fixed.
    doc.set_Translation(1, kGerman, "Datei %1 öffnen");
    EXPECT_EQ(Babelbox::report_Cell(doc, 1, kGerman).checks, 0u);
}

TEST_F(WorkbenchDocument, FiltersAndTheirCounts) {
    using Babelbox::RowKind;
    Babelbox::RowFilter filter;
    filter.col = kGerman;
    const Babelbox::SearchOptions name{"name"};
    filter.matches = Babelbox::matcher_Of(name, std::make_shared<Babelbox::QtPattern>(name));
    const Babelbox::RowCounts counts = Babelbox::count_Rows(doc, filter);
    EXPECT_EQ(counts.all, 6u);
    EXPECT_EQ(counts.untranslated, 1u);
    EXPECT_EQ(counts.needs_review, 1u);
    EXPECT_EQ(counts.warnings, 3u);
    EXPECT_EQ(counts.matching, 1u);
    struct Case {
        RowKind kind;
        int col;
        std::vector<int> rows;
    };
    const Case cases[] = {{RowKind::All, kGerman, {1, 2, 3, 4, 5, 6}},
                          {RowKind::Untranslated, kGerman, {5}},
                          {RowKind::Untranslated, 2, {}},
                          {RowKind::NeedsReview, kGerman, {2}},
                          {RowKind::Warnings, kGerman, {1, 3, 4}},
                          {RowKind::Warnings, 0, {1, 3, 4}},
                          {RowKind::Matching, kGerman, {3}}};
    for (const Case& c : cases) {
        filter.kind = c.kind;
        filter.col = c.col;
        std::vector<int> shown;
        for (int r = 1; r < doc.rows(); ++r)
            if (Babelbox::row_Passes(doc, filter, r)) shown.push_back(r);
        EXPECT_EQ(shown, c.rows) << static_cast<int>(c.kind) << " col " << c.col;
        // The list a view shows, made in one pass, and the way back from a row to its place.
        Babelbox::ShownRows list;
        list.apply(doc, filter);
        std::vector<int> listed;
        for (int i = 0; i < list.count(); ++i) listed.push_back(list.row_At(i));
        EXPECT_EQ(listed, c.rows) << static_cast<int>(c.kind);
        for (int r = 1; r < doc.rows(); ++r) {
            const auto it = std::find(c.rows.begin(), c.rows.end(), r);
            EXPECT_EQ(list.place_Of(r), it == c.rows.end() ? -1 : static_cast<int>(it - c.rows.begin()));
            EXPECT_EQ(list.shown_Before(r),
                      std::count_if(c.rows.begin(), c.rows.end(), [r](int x) { return x < r; }));
        }
    }
    // A key added while filtered is shown at the end.
    filter.kind = RowKind::Untranslated;
    Babelbox::ShownRows list;
    list.apply(doc, filter);
    list.append(doc.rows());
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.place_Of(doc.rows()), 1);
    // The captions name the language; a count once there is one.
    EXPECT_EQ(Babelbox::filter_Caption(RowKind::Untranslated, "German", 3), "Untranslated in German (3)");
    EXPECT_EQ(Babelbox::filter_Caption(RowKind::NeedsReview, "German"), "Needs review in German");
    EXPECT_EQ(Babelbox::filter_Caption(RowKind::All, "German", 1), "All rows (1)");
    EXPECT_EQ(Babelbox::filter_Caption(RowKind::Warnings, ""), "With warnings");
}

// The same table for the Qt window's expressions and the ones of the C++
// library the Windows window uses: both windows find and replace alike.
TEST_F(WorkbenchDocument, SearchDirectionsWrapAndOptions) {
    using Babelbox::CellAt;
    using Babelbox::SearchOptions;
    using Make = std::function<std::shared_ptr<const Babelbox::TextPattern>(const SearchOptions&)>;
    const std::pair<const char*, Make> engines[] = {
        {"Qt", [](const SearchOptions& o) { return std::make_shared<Babelbox::QtPattern>(o); }},
        {"C++", [](const SearchOptions& o) { return Babelbox::std_Pattern(o); }}};
    // Cyrillic and Greek in other cases than typed.
    doc.set_Translation(5, kGerman, "Справка ΑΒΓ");
    const std::vector<int> rows{1, 2, 3, 4, 5, 6}, cols{2, 3};
    struct Case {
        SearchOptions options;
        CellAt from;
        bool down, wrap;
        int row, col;  // 0: not found
    };
    const Case cases[] = {
        {{"help"}, {1, 2}, true, false, 6, 2},
        {{"help", false, true}, {1, 2}, true, false, 0, 0},  // match case
        {{"Name"}, {6, 3}, true, false, 0, 0},               // past the end
        {{"Name"}, {6, 3}, true, true, 3, 2},                // wrapped
        {{"Name"}, {3, 2}, true, false, 3, 3},               // next column first
        {{"Name"}, {3, 3}, false, false, 3, 2},              // up
        {{"Line"}, {1, 2}, true, false, 4, 2},
        {{"Lin", false, false, true}, {1, 2}, true, false, 0, 0},  // whole words
        {{"^&\\w+$", true}, {1, 2}, true, false, 2, 2},            // a pattern
        {{"%1", false, false, true}, {0, 0}, true, false, 1, 2},   // whole word of no letters
        {{"СПРАВКА"}, {1, 2}, true, false, 5, 3},                  // every script's letters
        {{"αβγ", true}, {1, 2}, true, false, 5, 3},
        {{"Справ", false, false, true}, {1, 2}, true, false, 0, 0},
    };
    for (const auto& [engine, make] : engines) {
        for (const Case& c : cases) {
            const CellAt at = Babelbox::find_Cell(doc, rows, cols, c.from, c.down, c.wrap, *make(c.options));
            EXPECT_EQ(at.row, c.row) << engine << " " << c.options.text;
            EXPECT_EQ(at.col, c.col) << engine << " " << c.options.text;
        }
        EXPECT_FALSE(make({"(", true})->valid()) << engine;
        EXPECT_FALSE(make({})->valid()) << engine;
        EXPECT_EQ(make({"(\\w+) (\\w+)", true})->replaced("Open file", "\\2 \\1"), "file Open") << engine;
        EXPECT_EQ(make({"file"})->replaced("Open file", "a\\1$"), "Open a\\1$") << engine;
        EXPECT_EQ(make({"o"})->replaced("Foo bOx", "0"), "F00 b0x") << engine;
        EXPECT_EQ(make({"справка"})->replaced("Справка ΑΒΓ", "Help"), "Help ΑΒΓ") << engine;
        for (const auto& c : Babelbox::test::kPairCases)
            EXPECT_EQ(make(c.options)->replaced(c.text, c.with), c.replaced)
                << engine << " " << c.options.text;
        // A letter past the basic plane is a word's (where the library's
        // letters know it: not Windows', which classifies units).
        EXPECT_EQ(make({"b", true, false, true})->replaced("𠀀b b", "x"), "𠀀b x") << engine;
    }
    // The filter bar's quick matcher answers as the pattern does.
    for (const SearchOptions& o :
         {SearchOptions{"name"}, SearchOptions{"Name", false, true}, SearchOptions{"ÄB"}, SearchOptions{"k"},
          SearchOptions{"ss"}, SearchOptions{"e n"}, SearchOptions{"nana"}}) {
        const auto quick = Babelbox::matcher_Of(o, std::make_shared<Babelbox::QtPattern>(o));
        const auto full = Babelbox::matcher_Of(std::make_shared<Babelbox::QtPattern>(o));
        for (const char* text : {"Name", "NAME", "file name", "nam", "", "Größe name", "äb", "ÄB", "\u212A",
                                 "Kk", "Stra\u017Fse", "Straße", "Gröẞe né n", "é N", "BaNaNa", "bananas",
                                 "nanAn", "xnamxNAMe", "ename"})
            EXPECT_EQ(quick(text), full(text)) << o.text << " in " << text;
    }
}

// The find and replace dialog's rules over a grid showing some rows: what a
// search and a replace cover, where the grid moves, the status each step leaves.
class FixedGrid final : public Babelbox::GridPlace {
public:
    std::vector<int> rows;
    Babelbox::CellAt at{1, 0};
    std::vector<int> shown_Rows() const override { return rows; }
    Babelbox::CellAt current_Cell() const override { return at; }
    void set_Current(Babelbox::CellAt cell) override { at = cell; }
};

TEST_F(WorkbenchDocument, FindReplaceCoversTheColumnsAskedAndSaysWhatItDid) {
    ScriptedPort port;
    MapStore store;
    Babelbox::LastUsedList last_used(store, [](const std::string&) { return true; });
    Babelbox::EditorCommands commands(doc, port, last_used);
    Babelbox::Workbench bench(doc, commands, port);
    FixedGrid grid;
    grid.rows = {1, 2, 3, 4, 5, 6};
    Babelbox::FindReplace rules(doc, bench, grid);
    const std::vector<std::string> choices = rules.column_Choices();
    ASSERT_EQ(choices.size(), 5u);
    EXPECT_EQ(choices[0], "All columns");
    EXPECT_EQ(choices[kGerman + 1], doc.cell(0, kGerman));

    using Babelbox::CellAt;
    auto at = [&](int row, int col) { return grid.at.row == row && grid.at.col == col; };
    const Babelbox::QtPattern hilfe({"Hilfe"}), app({"App"}), nothing({""});
    EXPECT_EQ(rules.find_Next({nothing, ""}).status, "Type the text to find.");
    EXPECT_TRUE(at(1, 0));

    EXPECT_TRUE(rules.find_Next({hilfe, "Hilfe"}).done);
    EXPECT_TRUE(at(6, kGerman));
    EXPECT_EQ(rules.find_Next({hilfe, "Hilfe", 0, true, false}).status, "Not found in the rows shown: Hilfe");

    // A key column is searched but never replaced in.
    const Babelbox::FindReplace::Outcome keys = rules.replace_All({app, "App", 1}, "X");
    EXPECT_FALSE(keys.done);
    EXPECT_EQ(keys.status, "0 texts replaced.");
    EXPECT_TRUE(rules.find_Next({app, "App", 1}).done);
    EXPECT_EQ(grid.at.col, 0);
    EXPECT_EQ(bench.history().count(), 0u);

    // Replace says what it replaced, and that nothing more was found after it.
    grid.at = {6, kGerman};
    const Babelbox::FindReplace::Outcome one = rules.replace_One({hilfe, "Hilfe", 0, true, false}, "Hilfe!");
    EXPECT_TRUE(one.done);
    EXPECT_EQ(one.status, "Replaced in ID 6. Not found in the rows shown: Hilfe");
    EXPECT_EQ(doc.cell(6, kGerman), "Hilfe!");
    EXPECT_EQ(bench.history().count(), 1u);

    // Replace all covers the rows shown only, as one step.
    grid.rows = {6};
    EXPECT_EQ(rules.replace_All({Babelbox::QtPattern({"e"}), "e", kGerman + 1}, "E").status,
              "1 text replaced.");
    EXPECT_EQ(doc.cell(6, kGerman), "HilfE!");
    EXPECT_EQ(doc.cell(5, kGerman), "");
    EXPECT_EQ(bench.history().count(), 2u);
}

}  // namespace
