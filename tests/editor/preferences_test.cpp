// "Babelbox.ini" and the last-used list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include "EditorFixture.h"
#include "LastUsed.h"
#include "Preferences.h"
#include "QJ_Language/Profile.h"

namespace {

using namespace editor_test;
using namespace Babelbox;

// The cases fix the rule: "true" or "false" in any letter case reads as that value. An integer,
// with blanks around it allowed, is true unless it is zero, so "-1" and " 2 " read true. "0.0",
// "yes", the empty text, "nan" and "1x" all read false.
TEST(Preferences, BooleanConversion) {
    struct Case {
        const char* text;
        bool value;
    } cases[] = {{"True", true}, {"tRUE", true}, {"False", false}, {"1", true},
                 {"-1", true},   {"0", false},   {" 2 ", true},    {"0.0", false},
                 {"yes", false}, {"", false},    {"nan", false},   {"1x", false}};
    for (const auto& c : cases) EXPECT_EQ(text_To_Boolean(c.text), c.value) << c.text;
}

TEST(Preferences, MissingFileReadsFalseAndWritingCreatesBothKeys) {
    TempDir dir;
    const std::string ini = dir.file("Babelbox.ini");
    // Both getters read false while the file does not exist yet.
    EXPECT_FALSE(get_NextEmpty(ini));
    EXPECT_FALSE(get_ReplaceSimilarString(ini));
    set_ReplaceSimilarString(true, ini);
    set_NextEmpty(false, ini);
    EXPECT_EQ(read_Key(ini, "Preferences", "ReplaceSimilarString"), "True");
    EXPECT_EQ(read_Key(ini, "Preferences", "NextEmpty"), "False");
    EXPECT_TRUE(get_ReplaceSimilarString(ini));
    // A value stored as "1" rather than "True" still reads as true through the getter.
    write_Key(ini, "Preferences", "NextEmpty", "1");
    EXPECT_TRUE(get_NextEmpty(ini));
}

TEST(Preferences, PathBesideProgramOrInUserConfigFolder) {
    TempDir dir;
    EXPECT_EQ(preferences_Path(dir.path().string()), dir.file("Babelbox.ini"));
    // The variable is saved first so that it can be put back, or unset again, before any
    // expectation runs. A failing check then cannot leave the changed value to later tests.
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old ? old : "";
    ::setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
    // A folder that cannot be written (here: one that is not there).
    const std::string path = preferences_Path(dir.file("no/such/program/folder"));
    old ? ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");
    // When the program folder is not used, the file goes to
    // $XDG_CONFIG_HOME/Babelbox/Babelbox.ini. The next check shows that preferences_Path also
    // creates the Babelbox folder.
    EXPECT_EQ(path, (dir.path() / "config" / "Babelbox" / "Babelbox.ini").string());
    EXPECT_TRUE(fs::is_directory(dir.path() / "config" / "Babelbox"));
}

TEST(LastUsed, LoadStopsAtGapSkipsGoneFilesAndCaseDuplicates) {
    MapStore store;
    store.values = {{"History/1", "/a/One.lan"},
                    {"History/2", "/a/gone.lan"},
                    {"History/3", "/a/ONE.lan"},
                    {"History/4", "/a/two.lan"},
                    {"History/6", "/a/six.lan"}};
    // The predicate decides which paths still count as present: here any path containing "gone"
    // fails it.
    LastUsedList list(store, [](const std::string& p) { return p.find("gone") == std::string::npos; });
    list.load_LastUsed();
    // History/5 is absent, so loading stops there and History/6 is never read. History/2 fails the
    // predicate. History/3 equals History/1 ignoring case, so it is dropped. That leaves One and
    // two.
    EXPECT_EQ(list.items(), (std::vector<std::string>{"/a/One.lan", "/a/two.lan"}));
    EXPECT_TRUE(list.is_LastUsed("/A/one.LAN"));
}

TEST(LastUsed, AddPutsNewPathsFirstAndKeepsKnownOnesInPlace) {
    MapStore store;
    store.values = {{"History/1", "/a/gone.lan"}, {"History/2", "/a/x.lan"}, {"History/3", "/a/old.lan"}};
    LastUsedList list(store, [](const std::string& p) { return p.find("gone") == std::string::npos; });
    list.load_LastUsed();
    list.add_LastUsed("/a/new.lan");
    list.add_LastUsed("/A/OLD.lan");
    // After loading, the list holds x and old. The new path goes first. "/A/OLD.lan" matches
    // "/a/old.lan" ignoring case, so that entry keeps its place and its stored spelling.
    EXPECT_EQ(list.items(), (std::vector<std::string>{"/a/new.lan", "/a/x.lan", "/a/old.lan"}));
    // Keys 1..n are written; a stale key behind them stays.
    EXPECT_EQ(store.values["History/1"], "/a/new.lan");
    // The three items are written in order as History/1 to History/3.
    EXPECT_EQ(store.values["History/3"], "/a/old.lan");
    int changes = 0;
    list.on_Changed = [&] { ++changes; };
    list.add_LastUsed("/a/x.lan");
    // on_Changed fires once even when the added path is already listed and nothing moves.
    EXPECT_EQ(changes, 1);
}

}  // namespace
