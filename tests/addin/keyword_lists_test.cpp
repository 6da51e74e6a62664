// The keyword lists: defaults, editing, memory and the two filters.
#include <gtest/gtest.h>

#include <QJ_Language/Codepage.h>
#include <QJ_Language/Profile.h>

#include "EngineTestSupport.h"
#include "engine/keywords/DefaultKeywords.h"
#include "engine/keywords/KeywordLists.h"
#include "engine/keywords/KeywordMatcher.h"
#include "engine/literals/LiteralRewriter.h"
#include "profile/ProfileStore.h"

using namespace engine_test;

namespace {

// Reads one value straight from the config file on disk, so each assertion checks what was saved,
// not what the window holds in memory.
std::string key(const std::string& config, const char* section, const std::string& name) {
    return QJ_Language::read_Parameter(config, section, name);
}

// Collects the row texts of a list box in row order, whether or not each row is checked.
std::vector<std::string> rows(const ListBox& list) {
    std::vector<std::string> out;
    for (const auto& row : list.items) out.push_back(row.Text);
    return out;
}

}  // namespace

TEST(KeywordLists, AConfigWithoutListsGetsTheDefaultsShownLowerCasedAndChecked) {
    Fixture f;
    // An empty config has no keyword sections, so opening the window must fall back to the default
    // lists and write them out.
    write_Text(f.config, "");
    f.open();
    // The defaults are written back to the file with a Number key per section: 67 Instr entries
    // and 61 Separated entries, numbered from key 1.
    EXPECT_EQ(key(f.config, "KeywordsInstr", "Number"), "67");
    EXPECT_EQ(key(f.config, "KeywordsSeparated", "Number"), "61");
    EXPECT_EQ(key(f.config, "KeywordsInstr", "29"), ":\\");
    EXPECT_EQ(key(f.config, "KeywordsSeparated", "61"), "Or&%");
    ASSERT_EQ(f.window->List_KeywordsToExclude_Instr.ListCount(), 67u);
    ASSERT_EQ(f.window->List_KeywordsToExclude_Separated.ListCount(), 61u);
    // Rows are shown lower-cased, while the file keeps the case of entries such as "Or&%".
    EXPECT_EQ(f.window->List_KeywordsToExclude_Instr.items[0].Text, ".softwarename");
    // Every default row starts checked: the checked count equals the row count.
    EXPECT_EQ(f.window->List_KeywordsToExclude_Separated.SelCount(), 61u);
    EXPECT_EQ(default_KeywordsInstr().back(), "{TAB}");
    EXPECT_EQ(default_KeywordsSeparated()[17], "Or&%");
}

TEST(KeywordLists, FiltersFollowTheirRules) {
    struct Case {
        std::string line;
        bool instr;      // excluded by the Instr list {"hwnd", "private const"}
        bool separated;  // excluded by the Separated list {"dim", "select&from", "="}
    };
    // Instr matches its keyword anywhere in the lowered line, even inside "me.hwnd", but needs its
    // exact spacing, so "private  const" with two spaces misses. Separated splits on spaces only,
    // so "dim(0)=" and `sql="select` are single words, and every word of an "&" entry must stand
    // alone.
    const Case cases[] = {
        {R"(SendMessage Me.hWnd, WM_X, 0, ByVal "abc")", true, false},
        {R"(x = "HWND value")", true, true},
        {R"(Private  Const X = "a")", false, true},
        {R"(Dim s As String: s = "abc")", false, true},
        {R"(Dim(0)="abc")", false, false},
        {R"(sql = " SELECT Name FROM Orders")", false, true},
        {R"(sql="SELECT Name FROM Orders")", false, false},
        {"\"select from\"", false, true},  // enclosing quotes dropped first
        {"x\t=\t\"a\"", false, false},     // tabs do not separate words
    };
    // Builds entries from the keyword text alone; the other members keep their defaults, which the
    // expectations below show are enough for each entry to filter.
    const auto entries = [](std::vector<std::string> words) {
        std::vector<KeywordEntry> out;
        for (std::string& w : words) out.push_back({std::move(w)});
        return out;
    };
    KeywordMatcher matcher(entries({"hwnd", "private const"}), entries({"dim", "select&from", "="}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The matcher is given an already lower-cased line; the window lowers each line before
        // matching.
        const std::string lowered = QJ_Language::lower_Case(c.line);
        // Each filter returns a pointer to the keyword that matched, or nullptr when none did.
        EXPECT_EQ(matcher.instr(lowered) != nullptr, c.instr);
        EXPECT_EQ(matcher.separated(lowered) != nullptr, c.separated);
    }
    // The ignored log names the line and the keyword that excluded it.
    Headless h;
    auto& module = h.project.add_Component("Module1", ComponentType::StdModule);
    const std::string line = R"(SendMessage Me.hWnd, WM_X, 0, ByVal "abc")";
    // The first case above shows this line matches "hwnd", so instr returns a keyword to
    // dereference here.
    log_Excluded(h.state, module, 3, line, *matcher.instr(QJ_Language::lower_Case(line)));
    // The entry holds a time, then project.module.line(n), the line in its own case and the
    // excluding keyword in quotes.
    EXPECT_EQ(
        h.state.logs.ignored(),
        R"(10:00:01 - Project1.Module1.line(3): SendMessage Me.hWnd, WM_X, 0, ByVal "abc" ignored because contains "hwnd")");
    // The keyword is matched regardless of its case, its words may come in any order, a repeated
    // word needs only one occurrence, and run-together words do not count.
    EXPECT_TRUE(contains_AllWords("from x select", "Select&From"));
    EXPECT_TRUE(contains_AllWords("select", "select&select"));
    EXPECT_FALSE(contains_AllWords("selectfrom", "select&from"));
}

TEST(KeywordLists, AddRefusesDuplicatesAndReachesTheFiltersAtOnce) {
    Fixture f({"zzqq-none"}, {"zzqq-none"});
    auto& module = f.project.add_Component("Module1", ComponentType::StdModule);
    f.open();
    // One scripted input is used per add command: " Sql " is trimmed and keeps its case, "sql" is
    // a duplicate, and "   " is blank after trimming.
    f.port.inputs = {" Sql ", "sql", "   "};
    f.window->Command_KeywordAdd_Instr();
    // The new keyword is appended after the single existing entry, as key 2, and Number grows to
    // 2.
    EXPECT_EQ(key(f.config, "KeywordsInstr", "2"), "Sql");
    EXPECT_EQ(key(f.config, "KeywordsInstr", "Number"), "2");
    // The added keyword filters at once, with no reload, and matches "SQL" regardless of case.
    EXPECT_TRUE(f.window->exclude_Instr(R"(x = "my SQL")", module, 1));
    f.window->Command_KeywordAdd_Instr();
    // The duplicate check ignores case: "sql" is refused because "Sql" is already there.
    EXPECT_EQ(f.port.popup_Messages(), std::vector<std::string>{"Keyword already into the list!"});
    // A blank input adds nothing and shows no message; the popup list above stays at one.
    f.window->Command_KeywordAdd_Instr();
    EXPECT_EQ(rows(f.window->List_KeywordsToExclude_Instr), (std::vector<std::string>{"zzqq-none", "Sql"}));
    EXPECT_EQ(f.port.input_prompts.back(), "Type now the new keyword");
}

TEST(KeywordLists, DeleteKeepsUncheckedRowsAndDeletingAllStaysDeleted) {
    Fixture f({"one", "two", "three"}, {"four"});
    f.open();
    auto& list = f.window->List_KeywordsToExclude_Instr;
    // Delete removes the checked rows and keeps the unchecked ones.
    list.items[1].Selected = false;  // keep "two"
    list.items[2].Selected = true;
    list.items[0].Selected = true;
    f.window->Command_KeywordDelete_Instr();
    EXPECT_EQ(rows(list), std::vector<std::string>{"two"});
    EXPECT_EQ(key(f.config, "KeywordsInstr", "Number"), "1");
    // Deleting rewrites keys 1..Number but leaves higher keys in place, so readers must stop at
    // Number.
    EXPECT_EQ(key(f.config, "KeywordsInstr", "3"), "three");  // keys above Number stay

    // After a delete every remaining row is checked, so a second delete empties the list.
    f.window->Command_KeywordDelete_Instr();  // every row is checked after a delete
    EXPECT_EQ(key(f.config, "KeywordsInstr", "Number"), "0");
    // Reloading keeps the emptied Instr list empty instead of restoring defaults, and leaves
    // Separated untouched.
    f.window->load_Keywords();
    EXPECT_TRUE(f.window->KeywordMemoryInstr().empty());
    EXPECT_EQ(f.window->KeywordMemorySeparated().size(), 1u);

    // Both lists emptied stay empty at the next load: no defaults come back.
    f.window->Command_KeywordDelete_Separated();
    // Unload then Show reloads from the file: with both sections at Number=0 no defaults return;
    // defaults come only when the sections are absent, as in the first test.
    f.window->Unload();
    f.window->Show();
    EXPECT_TRUE(f.window->KeywordMemoryInstr().empty());
    EXPECT_TRUE(f.window->KeywordMemorySeparated().empty());
}

TEST(KeywordLists, UncheckedEntriesExcludeNothingAndDefaultsReachTheFilters) {
    Fixture f({"hwnd"}, {"dim"});
    auto& module = f.project.add_Component("Module1", ComponentType::StdModule);
    f.open();
    // The test unchecks every Instr row and then calls sync_KeywordChecks before filtering, so the
    // filters see the new checks.
    f.window->ButtonPlus_UnAllInstr();
    f.window->sync_KeywordChecks();
    // The unchecked "hwnd" excludes nothing, while the still-checked Separated "dim" excludes.
    EXPECT_FALSE(f.window->exclude_Instr("x = hWnd", module, 1));
    EXPECT_TRUE(f.window->exclude_Separated("Dim x", module, 1));

    // Restoring the defaults replaces the Instr list with its 67 entries, which reach the filter
    // without a reload.
    f.window->Command_Keyword_Defaults_Instr();
    EXPECT_EQ(f.window->KeywordMemoryInstr().size(), 67u);
    EXPECT_TRUE(f.window->exclude_Instr(R"(cn.Open "DSN=Sales")", module, 42));
    // The ignored log names the line number given to exclude_Instr (42) and the default keyword
    // that matched.
    EXPECT_NE(f.window->IgnoredLog().find(R"(line(42): cn.Open "DSN=Sales" ignored because contains "open")"),
              std::string::npos);
}

TEST(KeywordLists, TheFirstEntryOfTheListWinsWhereverItStandsInTheLine) {
    // The unchecked empty entry is skipped: neither the empty line nor "\"abc\"" finds an Instr
    // keyword.
    const std::vector<KeywordEntry> instr = {
        {"hwnd", true}, {"private const", true}, {"", false}, {"x", true}};
    const std::vector<KeywordEntry> separated = {{"from", true}, {"select&x", true}, {"=", true}};
    // The list is walked in order and the first entry found anywhere in the line wins; in "private
    // const h = hwnd", "hwnd" wins because it comes first in the list, though later in the line.
    KeywordMatcher m(instr, separated);
    struct Case {
        const char* lowered;
        const char* instr;  // nullptr: none
        const char* separated;
    } cases[] = {
        {"private const h = hwnd", "hwnd", "="}, {"private const y", "private const", nullptr},
        {"x select from", "x", "from"},          {"select x", "x", "select&x"},
        {"\"abc\"", nullptr, nullptr},           {"", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lowered);
        const std::string* i = m.instr(c.lowered);
        // "-" stands for no match on either side of the comparison.
        EXPECT_EQ(i ? i->c_str() : std::string("-"), c.instr ? std::string(c.instr) : std::string("-"));
        const std::string* s = m.separated(c.lowered);
        EXPECT_EQ(s ? *s : std::string("-"), c.separated ? std::string(c.separated) : std::string("-"));
    }
}

TEST(KeywordLists, ANumberBeyondTheEntriesReadsTheEntriesAndWarnsOncePerList) {
    Fixture f;
    // The Instr list says one more than it holds; the Separated list says the most there can be.
    std::string config = keyword_Config({"hwnd", "byval"}, {"dim"});
    // find returns the first occurrence: the Instr section holds "Number=2" and only the Separated
    // section holds "Number=1", so each 8-character replace hits its own section.
    config.replace(config.find("Number=2"), 8, "Number=3");
    config.replace(config.find("Number=1"), 8, "Number=2147483647");
    write_Text(f.config, config);
    auto& module = f.project.add_Component("Module1", ComponentType::StdModule);
    f.open();
    // Only the keys that exist become rows; reading stops at the entries actually held.
    EXPECT_EQ(rows(f.window->List_KeywordsToExclude_Instr), (std::vector<std::string>{"hwnd", "byval"}));
    EXPECT_EQ(rows(f.window->List_KeywordsToExclude_Separated), std::vector<std::string>{"dim"});
    // No missing entry stands for an empty keyword that would exclude every line.
    EXPECT_FALSE(f.window->exclude_Instr(R"(x = "Hello")", module, 1));
    EXPECT_TRUE(f.window->exclude_Instr(R"(x = hWnd & "a")", module, 2));
    // Exactly one warning per list, however far Number overshoots.
    ASSERT_EQ(f.port.popups.size(), 2u);
    EXPECT_EQ(f.port.popups[0].kind, kPopUpWarning);
    // The message gives the path, section, Number and the count held; 3 - 2 leaves 1 missing.
    EXPECT_EQ(f.port.popups[0].message,
              f.config +
                  ": [KeywordsInstr] Number=3 but keys 1 to 3 hold 2 entries; the 1 "
                  "missing are left out");
    EXPECT_NE(f.port.popups[1].message.find("[KeywordsSeparated] Number=2147483647"), std::string::npos);
}

TEST(KeywordLists, DeletingManyEntriesSavesTheFileOnce) {
    std::vector<std::string> many;
    for (int i = 0; i < 300; ++i) many.push_back("word" + std::to_string(i));
    Fixture f(many, {"dim"});
    f.open();
    auto& list = f.window->List_KeywordsToExclude_Instr;
    // Checks rows 0, 3, ..., 297, which is 100 of the 300, so 200 remain after the delete.
    for (std::size_t i = 0; i < list.ListCount(); ++i) list.items[i].Selected = i % 3 == 0;
    const std::string before = read_Text(f.config);
    const std::uint64_t parses = QJ_Language::profile::ProfileStore::shared().parse_Count();
    f.window->Command_KeywordDelete_Instr();
    // A save parses what it wrote; one read may parse the file before it.
    EXPECT_LE(QJ_Language::profile::ProfileStore::shared().parse_Count() - parses, 2u);
    EXPECT_EQ(key(f.config, "KeywordsInstr", "Number"), "200");
    // word0 was deleted, so key 1 now holds word1, and key 200 holds the last survivor, word299.
    EXPECT_EQ(key(f.config, "KeywordsInstr", "1"), "word1");
    EXPECT_EQ(key(f.config, "KeywordsInstr", "200"), "word299");
    // The old key 201 held word200 and is above the new Number, so it is left as it was.
    EXPECT_EQ(key(f.config, "KeywordsInstr", "201"), "word200");  // keys above Number stay
    // Only the Instr section changed.
    const std::string after = read_Text(f.config);
    // Everything from the Separated header on is byte-for-byte unchanged.
    EXPECT_EQ(after.substr(after.find("[KeywordsSeparated]")),
              before.substr(before.find("[KeywordsSeparated]")));
}

TEST(KeywordLists, AddingManyWordsSavesTheFileOnceAndHandsBackTheOnesThere) {
    Fixture f({"one", "two"}, {"dim"});
    // KeywordLists is used directly, with no window.
    KeywordLists lists(f.config);
    std::vector<std::string> warnings;
    // load reports each warning through the callback and returns whether it succeeded.
    ASSERT_TRUE(lists.load([&](const std::string& w) { warnings.push_back(w); }));
    EXPECT_TRUE(warnings.empty());
    // " Two " matches the existing "two" and is refused, "three" is added, "" is skipped without
    // being refused, and "THREE" repeats a word added earlier in the same batch.
    std::vector<std::string> words{" Two ", "three", "", "THREE"};
    for (int i = 0; i < 300; ++i) words.push_back("word" + std::to_string(i));
    const std::uint64_t parses = QJ_Language::profile::ProfileStore::shared().parse_Count();
    std::vector<std::string> refused;
    ASSERT_TRUE(lists.add(KeywordKind::Instr, words, refused));
    // A save parses what it wrote; one read may parse the file before it.
    EXPECT_LE(QJ_Language::profile::ProfileStore::shared().parse_Count() - parses, 2u);
    // Refused words come back trimmed, in their given case.
    EXPECT_EQ(refused, (std::vector<std::string>{"Two", "THREE"}));
    // 2 existing + "three" + 300 new words = 303.
    EXPECT_EQ(lists.words(KeywordKind::Instr).size(), 303u);
    EXPECT_EQ(key(f.config, "KeywordsInstr", "Number"), "303");
    EXPECT_EQ(key(f.config, "KeywordsInstr", "3"), "three");
    EXPECT_EQ(key(f.config, "KeywordsInstr", "303"), "word299");
}

TEST(KeywordLists, AListThatCannotBeSavedSaysSo) {
    Fixture f({"one", "two"}, {"dim"});
    f.open();
    const std::string before = read_Text(f.config);
    // Making the config read-only makes every save fail.
    fs::permissions(f.config, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Unchecking row 1 means the delete removes only row 0.
    f.window->List_KeywordsToExclude_Instr.items[1].Selected = false;
    f.window->Command_KeywordDelete_Instr();
    f.port.inputs = {"three"};
    f.window->Command_KeywordAdd_Sepatated();
    // Neither the failed delete nor the failed add touched the file.
    EXPECT_EQ(read_Text(f.config), before);
    ASSERT_EQ(f.port.popups.size(), 2u);
    for (const PopUp& p : f.port.popups) {
        EXPECT_EQ(p.kind, kPopUpWarning);
        // rfind at position 0 tests that the message starts with the prefix and the config path.
        EXPECT_EQ(p.message.rfind("Keyword list not saved: " + f.config, 0), 0u) << p.message;
    }
}
