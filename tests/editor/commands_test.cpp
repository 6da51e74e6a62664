// The main window's commands on the document, with their exact prompts and
// messages, answered from a list.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "EditorFixture.h"
#include "EditorCommands.h"

namespace {

using namespace editor_test;
using Babelbox::Icon;

// `commands` keeps references to `doc`, `port` and `last_used`, so they are declared before it.
// The LastUsedList's check accepts every path, and `path` is written before any test body runs.
class CommandsTest : public ::testing::Test {
protected:
    TempDir dir;
    Admin admin;
    Babelbox::Document doc{admin};
    ScriptedPort port;
    MapStore store;
    Babelbox::LastUsedList last_used{store, [](const std::string&) { return true; }};
    Babelbox::EditorCommands commands{doc, port, last_used};
    std::string path = write_File(dir.file("app.lan"), sample_DB(dir.file("app.lan")));

    void open() {
        // The spaces around the name check that open_Chosen trims it; the tests compare
        // Text_FileName with the bare path.
        commands.open_Chosen(" " + path + " ");
        ASSERT_TRUE(doc.is_Open());
    }
};

TEST_F(CommandsTest, OpenChosenTrimsRemembersAndLoads) {
    open();
    EXPECT_EQ(doc.Text_FileName(), path);
    EXPECT_EQ(last_used.items(), std::vector<std::string>{path});
    EXPECT_EQ(store.values["History/1"], path);
    // A busy count back at 0 after at least one call shows the busy sign went up and came down in
    // balance.
    EXPECT_EQ(port.busy, 0);
    EXPECT_GT(port.busy_calls, 0);
    EXPECT_TRUE(port.messages.empty());
}

TEST_F(CommandsTest, FailedOpenIsReportedAndBusySignTakenDown) {
    open();
    // A missing file opened over an open one must leave the first in place.
    commands.open_Chosen(dir.file("missing.lan"));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].icon, Icon::Critical);
    EXPECT_NE(port.messages[0].text.find("missing.lan"), std::string::npos);
    EXPECT_EQ(port.busy, 0);
    // The open document stays, the details name it, the list never had the other.
    EXPECT_EQ(doc.MyDB().LanguageFileName, path);
    EXPECT_EQ(doc.Text_FileName(), path);
    EXPECT_EQ(last_used.items(), std::vector<std::string>{path});
    // No second history slot was written for the failed name.
    EXPECT_EQ(store.values.count("History/2"), 0u);
    // A missing file from the last-used list also keeps the current document.
    commands.open_LastUsed(dir.file("gone.lan"));
    EXPECT_EQ(doc.Text_FileName(), path);
}

// A damaged file is reported with what went wrong, the file and the byte
// where reading stopped, each on its own line.
TEST_F(CommandsTest, FailedOpenShowsTheWholeFailure) {
    // Two bytes cannot be read as a language file. The library's own failure is asserted to carry
    // an offset, so the expected message can be built from it.
    const std::string bad = dir.file("bad.lan");
    { std::ofstream(bad, std::ios::binary) << "xy"; }
    const auto read = QJ_Language::read_LanguageFile(bad);
    ASSERT_FALSE(read);
    ASSERT_TRUE(read.error().offset.has_value());
    EXPECT_FALSE(commands.open_LanguageFile(bad));
    ASSERT_EQ(port.messages.size(), 1u);
    // Each part of the failure is on its own line: the heading, the library's message, the file,
    // and the byte offset.
    EXPECT_EQ(port.messages[0].text, "The language file could not be opened:\n" + read.error().message +
                                         "\nFile: " + bad + "\nAt byte " +
                                         std::to_string(*read.error().offset));
}

// Open through the dialog and Close ask first, as Exit does; the file opened
// next starts clean, so a later Exit cannot save it in place of the first.
TEST_F(CommandsTest, OpenAndCloseAskToSaveAndTheNextFileStartsClean) {
    open();
    const std::string other = write_File(dir.file("other.lan"), sample_DB(dir.file("other.lan")));
    // Row 3 of column 3 is empty in the sample, since revert restores "", so setting it adds a
    // translation; a saved file then grows from 5 to 6.
    doc.set_Translation(3, 3, "Drei");
    // Answers are consumed in order; false declines the save, so `path` keeps its 5 translations
    // and `other` opens clean.
    port.answers = {false};
    commands.open_Chosen(other);
    EXPECT_EQ(port.questions.size(), 1u);
    EXPECT_EQ(doc.Text_FileName(), other);
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(read_File(path).Translations.size(), 5u);  // not saved, as answered
    // The newly opened document is unmodified, so no second question is asked.
    EXPECT_TRUE(commands.ask_SaveModifications());
    EXPECT_EQ(port.questions.size(), 1u);

    doc.set_Translation(3, 3, "Drei");
    port.answers = {true};
    // Answering yes saves into `other`, the file open at the time.
    commands.close();
    EXPECT_EQ(read_File(other).Translations.size(), 6u);
    EXPECT_FALSE(doc.is_Open());

    // A save that fails keeps the document open and changed.
    open();
    doc.set_Translation(3, 3, "Drei");
    // With a folder where the file was, both queued yes answers lead to failing saves, one for
    // close and one for the open. The first document therefore stays open and modified.
    fs::remove(path);
    fs::create_directory(path);
    port.answers = {true, true};
    commands.close();
    commands.open_Chosen(other);
    EXPECT_TRUE(doc.is_Open());
    EXPECT_EQ(doc.Text_FileName(), path);
    EXPECT_TRUE(doc.Modified());
}

TEST_F(CommandsTest, AddKeyPromptsInTheDefaultLanguage) {
    open();
    struct Case {
        std::string answer;
        bool adds;
    } cases[] = {{"", false}, {"   ", false}, {" Hello ", true}};
    for (const auto& c : cases) {
        port.inputs.push_back(c.answer);
        const int rows = doc.rows();
        commands.add_Key();
        EXPECT_EQ(doc.rows(), rows + (c.adds ? 1 : 0)) << c.answer;
        EXPECT_EQ(doc.Modified(), c.adds) << c.answer;
    }
    // The prompt text and its offered default are joined by "|"; here the default is empty.
    EXPECT_EQ(port.prompts.back().text, "Type new string to add to the language (English)|");
    EXPECT_EQ(port.prompts.back().title, "New string");
    EXPECT_EQ(doc.cell(4, 2), " Hello ");  // used as typed
}

TEST_F(CommandsTest, AddLanguageChecksFileNameAndExistingNames) {
    // With no file open, only the warning is shown.
    commands.add_Language();
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text, "Select a .lan file before proceed!");
    EXPECT_EQ(port.messages[0].icon, Icon::Exclamation);
    open();
    // Inputs are used in turn: an existing name is refused, an empty one is ignored, and a padded
    // one is trimmed to "French" as language 4.
    port.inputs = {"German", "", "  French "};
    commands.add_Language();
    EXPECT_EQ(port.messages.back().text, "The language German already exists!");
    commands.add_Language();
    commands.add_Language();
    EXPECT_EQ(port.prompts.back().text, "Please, type the name of the new language|");
    EXPECT_EQ(port.prompts.back().title, "New language");
    EXPECT_EQ(doc.get_Language(4), "French");
    EXPECT_TRUE(doc.Modified());  // so Exit asks before losing it
}

TEST_F(CommandsTest, DeleteAsksOnceAndDeletesTheSelectedIds) {
    open();
    port.answers = {false, true};
    // The first answer, false, keeps row 2 and leaves the document clean.
    commands.delete_Keys({2});
    EXPECT_EQ(port.questions.back().text, "Do you really wish to delete the string \"OK\"?");
    EXPECT_EQ(port.questions.back().title, "Deleting key");
    EXPECT_EQ(doc.rows(), 4);
    EXPECT_FALSE(doc.Modified());
    // Rows given bottom-up, with the header and a duplicate: IDs 3 and 1 go.
    commands.delete_Keys({3, 0, 1, 3});
    EXPECT_EQ(port.questions.back().text, "Do you really wish to delete these 2 keys?");
    ASSERT_EQ(doc.rows(), 2);
    EXPECT_EQ(doc.get_ID(1), "2");
    EXPECT_TRUE(doc.Modified());
}

TEST_F(CommandsTest, FindAndFindNext) {
    open();
    port.inputs = {" MAIN "};
    // Searches column 2 from row 0 for the trimmed text and returns the row found, here 1.
    EXPECT_EQ(commands.find(0, 2), 1);
    EXPECT_EQ(port.prompts.back().text, "Find what|");
    EXPECT_EQ(port.prompts.back().title, "Find for language English");
    EXPECT_EQ(port.statuses.back(), "String found [MAIN] with ID 1");
    EXPECT_TRUE(commands.find_Next_Enabled());
    EXPECT_EQ(commands.find_Next(1, 2), 3);
    // From row 3 no later row matches, so 0 comes back and the same text goes to a message and the
    // status bar.
    EXPECT_EQ(commands.find_Next(3, 2), 0);  // never wraps
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text, "No strings match your search criteria: MAIN");
    EXPECT_EQ(port.messages[0].title, "Search failed!");
    EXPECT_EQ(port.statuses.back(), port.messages[0].text);
    port.inputs = {""};
    // An empty answer returns 0 and disables Find Next, though the prompt still offered the last
    // text.
    EXPECT_EQ(commands.find(0, 2), 0);
    EXPECT_EQ(port.prompts.back().text, "Find what|MAIN");  // the last text is offered
    EXPECT_FALSE(commands.find_Next_Enabled());
}

TEST_F(CommandsTest, SavePromptAndFailedSave) {
    open();
    EXPECT_TRUE(commands.ask_SaveModifications());  // clean: no question
    EXPECT_TRUE(port.questions.empty());
    doc.set_Translation(3, 3, "Drei");
    port.answers = {false};
    EXPECT_TRUE(commands.ask_SaveModifications());
    EXPECT_EQ(port.questions.back().text, "Do you wish save modifications?");
    EXPECT_TRUE(doc.Modified());

    fs::remove(path);
    fs::create_directory(path);  // a folder where the file was: the save must fail
    port.answers = {true};
    // A yes whose save fails returns false, so a caller such as Exit does not go on; the failure
    // is shown as Critical.
    EXPECT_FALSE(commands.ask_SaveModifications());
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].icon, Icon::Critical);
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(port.busy, 0);
}

TEST_F(CommandsTest, RevertAsksFirst) {
    open();
    doc.set_Translation(3, 3, "Drei");
    port.answers = {false, true};
    commands.revert();
    EXPECT_EQ(doc.cell(3, 3), "Drei");
    EXPECT_EQ(port.questions.back().text,
              "By reverting you will lose any modification you did: do you wish to revert now?");
    EXPECT_EQ(port.questions.back().title, "Revert");
    commands.revert();
    EXPECT_EQ(doc.cell(3, 3), "");
    EXPECT_TRUE(doc.Modified());
}

TEST_F(CommandsTest, OpenLastUsedAsksToSaveFirst) {
    open();
    doc.set_Translation(3, 3, "Drei");
    const std::string other = write_File(dir.file("other.lan"), sample_DB(dir.file("other.lan")));
    port.answers = {true};
    // Answering yes saves the changed document before the other opens; the list keeps one entry,
    // so opening from it adds nothing.
    commands.open_LastUsed(other);
    EXPECT_EQ(read_File(path).Translations.size(), 6u);  // saved before opening
    EXPECT_EQ(doc.MyDB().LanguageFileName, other);
    EXPECT_EQ(doc.Text_FileName(), other);
    EXPECT_EQ(last_used.items().size(), 1u);  // the list is not reordered or extended
}

}  // namespace
