// The orphan rules without a window or a file: the Translate calls a code
// line names by a literal, and the two searches over an in-memory project
// and database.
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/orphans/InvalidReference.h"
#include "engine/orphans/OrphanSearch.h"

using namespace engine_test;

namespace {

// One expected call: index is the value parsed from the literal, or nullopt when it falls outside
// Int32, and digits is the number text the search reports for that call.
struct Reference {
    std::optional<std::int32_t> index;
    std::string digits;
};

// Each case pairs a code line with the Translate calls it should yield, in order, and whether it
// leaves a string literal open. Only a call written as MyQJ_Language.Translate with a quoted
// argument counts. In the last cases, Translate(n), a bare Translate("5") and a trailing
// MyQJ_Language.Translate with no parentheses yield nothing, and the unclosed "2) keeps only the
// first call and sets unterminated.
TEST(OrphanRules, LiteralReferencesOfALine) {
    struct Case {
        const char* line;
        std::vector<Reference> calls;
        bool unterminated;
    };
    // The limits trace as follows: 2147483647 and -2147483648 are exactly INT32_MAX and INT32_MIN,
    // so they parse. 2147483648 is one past INT32_MAX, so its index is nullopt while its digits
    // are kept as written. Text with no leading number, such as "abc" or a lone "-", parses to 0.
    const Case cases[] = {
        {R"(x = MyQJ_Language.Translate("42"))", {{42, "42"}}, false},
        {R"(x = MyQJ_Language.Translate(  " -7"))",
         {{-7, "-7"}},
         false},  // blanks before the quote and in it
        {R"(x = MyQJ_Language.Translate("+12ab"))", {{12, "12"}}, false},  // Val stops at the first non-digit
        {R"(x = MyQJ_Language.Translate("abc"))", {{0, "0"}}, false},
        {R"(x = MyQJ_Language.Translate("-"))", {{0, "0"}}, false},
        {R"(x = MyQJ_Language.Translate("2147483647"))", {{2147483647, "2147483647"}}, false},
        {R"(x = MyQJ_Language.Translate("-2147483648"))", {{INT32_MIN, "-2147483648"}}, false},
        {R"(x = MyQJ_Language.Translate("2147483648"))", {{std::nullopt, "2147483648"}}, false},
        {R"(x = MyQJ_Language.Translate("99999999999999999999"))",
         {{std::nullopt, "99999999999999999999"}},
         false},
        {R"(x = MyQJ_Language.Translate(n) & MyQJ_Language.Translate("5"))", {{5, "5"}}, false},
        {R"(x = Translate("5") & MyQJ_Language.Translate )", {}, false},
        {R"(x = MyQJ_Language.Translate("1") & MyQJ_Language.Translate("2)", {{1, "1"}}, true},
    };
    for (const Case& c : cases) {
        // Names the failing line in any assertion message, because every case shares one loop.
        SCOPED_TRACE(c.line);
        const LineReferences refs = literal_References(c.line);
        // ASSERT rather than EXPECT, so a wrong count ends the test before the indexing below can
        // run past the end of either vector.
        ASSERT_EQ(refs.calls.size(), c.calls.size());
        for (std::size_t i = 0; i < c.calls.size(); ++i) {
            EXPECT_EQ(refs.calls[i].index, c.calls[i].index);
            EXPECT_EQ(refs.calls[i].digits, c.calls[i].digits);
        }
        EXPECT_EQ(refs.unterminated, c.unterminated);
    }
}

// A search over an in-memory project "Project1" and a database held in
// memory: no window, no language file on disk.
// What a search tells its listener, as it tells it.
struct Recorded final : FindingListener {
    // Counts search_Started calls; a search that refuses for want of a file or a project name
    // never makes one, as the last test checks.
    int started = 0;
    // Findings are kept in the order the search reports them, which is the order that findings()
    // and the tests compare.
    std::vector<UnusedEntry> unused;
    std::vector<InvalidReference> invalid;
    void search_Started() override { ++started; }
    void unused_Entry(const UnusedEntry& f) override { unused.push_back(f); }
    void invalid_Reference(const InvalidReference& f) override { invalid.push_back(f); }
};

// Headless supplies state, project and port. found is declared before search so that it is
// constructed first, since search is built holding it as its listener.
struct Search : Headless {
    Recorded found;
    OrphanSearch search{state, found};

    // Installs an in-memory database holding these entries under a file name. Until this is
    // called, both searches refuse with "Please open a lan file", as the last test shows.
    void set_Entries(const std::vector<QJ_Language::indexes>& entries) {
        QJ_Language::ConfigurationFile db;
        db.LanguageFileName = "C:\\P\\Project1.lan";
        db.indexes = entries;
        state.db.assign(std::move(db));
    }
    // Lists every component of the project, each with its flag set to true, as the argument both
    // searches take.
    std::vector<RunComponent> components() {
        std::vector<RunComponent> out;
        for (VBComponent& c : project.VBComponents()) out.push_back({c.Name(), true});
        return out;
    }
    // The findings as the log window words them, oldest first.
    std::vector<std::string> findings() const {
        // Unused-entry findings come before invalid-reference findings; within each kind the order
        // is the listener's.
        std::vector<std::string> out;
        for (const UnusedEntry& f : found.unused) out.push_back(describe(f));
        for (const InvalidReference& f : found.invalid) out.push_back(describe(f));
        return out;
    }
};

// One form and one module are searched against a table of entries. The Case table marks which
// entries the search must treat as used; every other entry must be reported, in table order.
TEST(OrphanRules, AnEntryIsUsedByWhatTheExtractionWouldStoreUnderItsName) {
    Search s;
    auto& form = s.project.add_Component("Form1", ComponentType::VBForm);
    form.with_Code(std::vector<std::string>{R"(Caption = MyQJ_Language.Translate("3"))",
                                            R"(Tag = MyQJ_Language.Translate("04"))"});
    // The ToolTipText is blank, so entry 11 naming it counts as unused; the Caption "OK" backs
    // entry 9.
    form.add_Control("Command1").with_Property("Caption", "OK").with_Property("ToolTipText", "  ");
    // The list has one element, so List(0) is used and List(1) is not.
    form.add_Control("List1", -1, "VB.ListBox").with_IndexedProperty("List", {"Red"});
    // The control has index 2, so only the name with Opt(2) matches it; the plain Opt.Caption of
    // entry 15 does not.
    form.add_Control("Opt", 2).with_Property("Caption", "Two");
    s.project.add_Component("Module1", ComponentType::StdModule);

    struct Case {
        QJ_Language::indexes entry;
        bool used;
    };
    const Case cases[] = {
        {{3, "#reserved", 0}, true},   // called as Translate("3")
        {{4, "#reserved", 0}, false},  // "04" is not how the run writes 4
        {{5, "#reserved", 0}, false},
        {{6, "Project1.Form1.Caption", 0}, true},  // a component's own texts count while it exists
        {{7, "Project1.Form1.Tag", 0}, true},
        {{8, "Project1.Module1.Caption", 0}, true},
        {{9, "Project1.Form1.Command1.Caption", 0}, true},
        {{11, "Project1.Form1.Command1.ToolTipText", 0}, false},  // a blank text is not extracted
        {{12, "Project1.Form1.List1.List(0)", 0}, true},
        {{13, "Project1.Form1.List1.List(1)", 0}, false},  // past the last element
        {{14, "Project1.Form1.Opt(2).Caption", 0}, true},
        {{15, "Project1.Form1.Opt.Caption", 0}, false},
        {{16, "Project1.Gone.Caption", 0}, false},
    };
    std::vector<QJ_Language::indexes> entries;
    std::vector<std::string> expected;
    // Used entries are only added to the database; every other entry also adds the message the
    // search must log for it.
    for (const Case& c : cases) {
        entries.push_back(c.entry);
        if (c.used) continue;
        // Reserved entries are reported by number as unused in the project, and named entries by
        // name as unused in the source code.
        expected.push_back(c.entry.Name == "#reserved"
                               ? "String " + std::to_string(c.entry.iniID) +
                                     " is never used into your project"
                               : "String " + c.entry.Name + " is never used into your source code");
    }
    s.set_Entries(entries);
    std::vector<bool> searching;
    // Records each switch of the searching state, so the test can check it goes on once and off
    // once, in that order.
    s.search.set_Searching([&](bool on) { searching.push_back(on); });
    // The blanks around the project name do not stop "Project1.…" names from matching, since
    // entries 6 to 14 are still found used.
    s.search.find_UnusedEntries(" Project1 ", s.components());
    EXPECT_EQ(s.findings(), expected);
    EXPECT_EQ(searching, (std::vector<bool>{true, false}));
    EXPECT_EQ(s.found.started, 1);
    ASSERT_FALSE(s.found.unused.empty());
    // The first unused finding is entry 4, a "#reserved" entry, and source_Text() reports true for
    // it.
    EXPECT_TRUE(s.found.unused[0].source_Text());
    EXPECT_EQ(s.found.unused[0].index, 4);
    // A search given both a database and a project name shows no pop-up.
    EXPECT_TRUE(s.port.popups.empty());
}

TEST(OrphanRules, TheCodeSearchNamesEachCallWhoseIndexIsMissing) {
    Search s;
    s.project.add_Component("Module1", ComponentType::StdModule)
        .with_Code(std::vector<std::string>{
            R"(a = MyQJ_Language.Translate("1") & MyQJ_Language.Translate("2"))",
            R"(b = MyQJ_Language.Translate("x"))", R"(c = MyQJ_Language.Translate("3)",
            R"(d = MyQJ_Language.Translate("4"))",  // not reached: the open literal ended the module's search
        });
    s.project.add_Component("Module2", ComponentType::StdModule)
        .with_Code(std::vector<std::string>{R"(e = MyQJ_Language.Translate("5"))"});
    s.set_Entries({{1, "#reserved", 0}});
    s.search.find_InvalidReferences(s.components());
    EXPECT_EQ(
        s.findings(),
        (std::vector<std::string>{
            R"(Project1.Module1.line(1): a = MyQJ_Language.Translate("1") & MyQJ_Language.Translate("2") contains an invalid reference ( 2))",
            R"(Project1.Module1.line(2): b = MyQJ_Language.Translate("x") contains an invalid reference ( 0))",
            R"(Project1.Module2.line(1): e = MyQJ_Language.Translate("5") contains an invalid reference ( 5))",
        }));
    // The last finding keeps its parts apart: component name, 1-based line and the digits, with no
    // project prefix.
    ASSERT_EQ(s.found.invalid.size(), 3u);
    EXPECT_EQ(s.found.invalid[2].component, "Module2");
    EXPECT_EQ(s.found.invalid[2].line, 1);
    EXPECT_EQ(s.found.invalid[2].digits, "5");
}

// Both searches run before any database exists, then the unused-entry search runs again with one,
// but with a blank project name. Three refusals come back in that order, and none of them starts a
// search.
TEST(OrphanRules, SearchesRefuseWithoutTheirInputs) {
    Search s;
    s.project.add_Component("Module1", ComponentType::StdModule);
    s.search.find_UnusedEntries("Project1", s.components());
    s.search.find_InvalidReferences(s.components());
    s.set_Entries({{1, "#reserved", 0}});
    s.search.find_UnusedEntries("  ", s.components());
    EXPECT_EQ(s.port.popup_Messages(),
              (std::vector<std::string>{"Please open a lan file", "Please open a lan file",
                                        "Please type the project name!"}));
    EXPECT_EQ(s.found.started, 0);
}

}  // namespace
