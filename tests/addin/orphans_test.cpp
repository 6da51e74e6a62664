// The orphan searches: entries nothing uses, Translate calls without an
// entry, and the Stop button.
#include <gtest/gtest.h>

#include <QJ_Language/Admin.h>

#include "EngineTestSupport.h"

using namespace engine_test;

namespace {

// A language file with these entries, opened in the window.
void open_File(Fixture& f, const std::vector<QJ_Language::indexes>& entries) {
    // Every entry is given an English translation and the file one English language, so the saved
    // file holds a translation for each entry.
    QJ_Language::ConfigurationFile db;
    db.LanguageFileName = f.lan();
    db.indexes = entries;
    for (const auto& e : entries) db.Translations.push_back({{1, "English", 0}, e, 0, "text"});
    db.Languages = {{1, "English", 0}};
    // The file is written to disk at f.lan() first, then opened through what f.open() returns, so
    // the window reads it as a user would.
    QJ_Language::Admin().save_LanguageFile(db);
    f.open().open_ProjectLanguageFile(f.lan());
}

}  // namespace

// Class1's call uses 7. Form1 exists, so its Caption entry 9 counts even with no caption property
// set. Class1 has no Command1, which leaves entry 11 unused. The list holds elements 0 and 1, so
// List(2) is past its end. Entries 8 and 40000 are never called.
TEST(Orphans, TheLanFileSearchListsEntriesNothingUses) {
    Fixture f;
    auto& form = f.project.add_Component("Form1", ComponentType::VBForm);
    form.add_Control("Command1").with_Property("Caption", "OK");
    form.add_Control("List1", -1, "VB.ListBox").with_IndexedProperty("List", {"Red", "Green"});
    f.project.add_Component("Class1", ComponentType::ClassModule)
        .with_Code(std::vector<std::string>{R"(x = MyQJ_Language.Translate("7"))"});
    open_File(f, {{7, "#reserved", 0},
                  {8, "#reserved", 0},
                  {9, "Project1.Form1.Caption", 0},
                  {10, "Project1.Form1.Command1.Caption", 0},
                  {11, "Project1.Class1.Command1.Caption", 0},
                  {12, "Project1.Form1.List1.List(1)", 0},
                  {13, "Project1.Form1.List1.List(2)", 0},
                  {40000, "#reserved", 0}});
    // The expected findings are unchanged by this deselection: the .lan search looks at every
    // component.
    f.window->ListBox_Components.items[1].Selected = false;  // deselected: searched all the same
    f.window->ButtonPlus_OrphansLan();

    // A confirmation question with this title comes first; the scripted port answers it and the
    // search goes on.
    EXPECT_EQ(f.port.questions.at(0).title, "Confirmation request for .lan orphans");
    EXPECT_EQ(f.port.log_windows, 1);
    const std::vector<std::string> expected = {
        "String 8 is never used into your project",
        "String Project1.Class1.Command1.Caption is never used into your source code",
        "String Project1.Form1.List1.List(2) is never used into your source code",
        "String 40000 is never used into your project",
    };
    ASSERT_EQ(f.port.log_entries.size(), expected.size());
    // The first 11 characters of each log entry are a prefix the comparison skips; the rest must
    // match in the order the search reported.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(f.port.log_entries[i].substr(11), expected[i]);
    // Newest first, CR LF between, no break at the end.
    EXPECT_EQ(f.window->LogText().substr(0, 11 + expected.back().size()), f.port.log_entries.back());
    // The first entry logged ends exactly at the end of the text, so no line break follows the
    // oldest entry.
    EXPECT_EQ(f.window->LogText().find(f.port.log_entries.front()) + f.port.log_entries.front().size(),
              f.window->LogText().size());
    // The Stop button is disabled again once the search is over.
    EXPECT_FALSE(f.window->ButtonPlus_Cancel_Enabled);
}

TEST(Orphans, TheCodeSearchReportsMissingIndexesOfSelectedComponents) {
    Fixture f;
    f.project.add_Component("Module1", ComponentType::StdModule)
        .with_Code(std::vector<std::string>{
            R"(a = MyQJ_Language.Translate("999"))",
            R"(b = MyQJ_Language.Translate("40000") & MyQJ_Language.Translate(n) & "x")",
            R"(c = MyQJ_Language.Translate("70000"))",
        });
    f.project.add_Component("Module2", ComponentType::StdModule)
        .with_Code(std::vector<std::string>{R"(d = MyQJ_Language.Translate("998"))"});
    open_File(f, {{40000, "#reserved", 0}});
    f.window->ListBox_Components.items[1].Selected = false;
    f.window->ButtonPlus_OrphansSourceCode();
    ASSERT_EQ(f.port.log_entries.size(), 2u);
    EXPECT_EQ(
        f.port.log_entries[0].substr(11),
        R"(Project1.Module1.line(1): a = MyQJ_Language.Translate("999") contains an invalid reference ( 999))");
    EXPECT_EQ(
        f.port.log_entries[1].substr(11),
        R"(Project1.Module1.line(3): c = MyQJ_Language.Translate("70000") contains an invalid reference ( 70000))");
}

// The DoEvents hook presses Stop on the second yield, in the middle of the first search. The
// second search, with the hook removed, must run to the end and report the one entry that nothing
// calls.
TEST(Orphans, StopEndsTheSearchAndTheNextOneRunsToItsEnd) {
    Fixture f;
    f.project.add_Component("Module1", ComponentType::StdModule)
        .with_Code(std::vector<std::string>{"x = 1", "y = 2", "z = 3"});
    open_File(f, {{1, "#reserved", 0}});
    long yields = 0;
    f.port.on_DoEvents = [&] {
        if (++yields == 2) f.window->ButtonPlus_Cancel();
    };
    f.window->ButtonPlus_OrphansLan();
    // An aborted search shows only this notice and logs no finding.
    EXPECT_EQ(f.port.popup_Messages(), std::vector<std::string>{"Process aborted by user"});
    EXPECT_TRUE(f.port.log_entries.empty());

    f.port.on_DoEvents = nullptr;
    f.window->ButtonPlus_OrphansLan();
    EXPECT_EQ(f.port.log_entries.size(), 1u);
    // The earlier stop request does not carry over once a new search has run.
    EXPECT_FALSE(f.window->StopRequested());
}

TEST(Orphans, WithoutAFileBothSearchesSaySoAndOpenNoLog) {
    Fixture f;
    // The window is opened without a language file, so both buttons refuse.
    f.open();
    f.window->ButtonPlus_OrphansLan();
    f.window->ButtonPlus_OrphansSourceCode();
    EXPECT_EQ(f.port.popup_Messages(),
              (std::vector<std::string>{"Please open a lan file", "Please open a lan file"}));
    // A refused search opens no log window.
    EXPECT_EQ(f.port.log_windows, 0);
}
