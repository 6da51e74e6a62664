// Profile queries on the profile-form language file and the keyword lists.
#include <gtest/gtest.h>

#include <string>

#include "QJ_Language/Ini.h"
#include "QJ_Language/Profile.h"
#include "QJ_Language/Version.h"
#include "profile_test_support.h"

using namespace QJ_Language;
using profile_test::get_File;
using profile_test::put_File;
using profile_test::TempDir;

namespace {

// Builds an [Indexes] section with CRLF line ends, each number n mapped to "Form1.Caption" plus n;
// for example indexes({1, 2}) gives "[Indexes]\r\n1=Form1.Caption1\r\n2=Form1.Caption2\r\n".
std::string indexes(std::initializer_list<int> numbers) {
    std::string s = "[Indexes]\r\n";
    for (int n : numbers) s += std::to_string(n) + "=Form1.Caption" + std::to_string(n) + "\r\n";
    return s;
}

class IniTest : public ::testing::Test {
protected:
    // Declared before file, so it is already built when file's initializer calls dir.file; members
    // initialize in declaration order.
    TempDir dir;
    std::string file = dir.file("texts.ini");
    Ini ini;
};

// With keys 1, 2 and 1003, the gap 3..1002 holds 1000 blanks, so the scan still reaches 1003. With
// 1004, the gap holds 1001 blanks, so the scan stops first and the next object after 2 is 0.
TEST_F(IniTest, ScansStopAtTheThousandAndFirstBlank) {
    struct Case {
        std::string content;
        // The expected results of get_NumberOfObjects, get_LastIndex, get_NextObject(2) and
        // get_FirstAvailableIndex for one content.
        int count, last, next_after_2, first_free;
    };
    const Case cases[] = {
        {indexes({1, 2, 1003}), 3, 1003, 1003, 3},
        {indexes({1, 2, 1004}), 2, 2, 0, 3},
        {indexes({2, 3}) + "1=   \r\n", 2, 3, 3, 1},  // a blank value counts as absent
        {"", 0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        put_File(file, c.content);
        EXPECT_EQ(ini.get_NumberOfObjects(file), c.count) << c.content.substr(0, 40);
        EXPECT_EQ(ini.get_LastIndex(file), c.last);
        EXPECT_EQ(ini.get_NextObject(2, file), c.next_after_2);
        EXPECT_EQ(ini.get_FirstAvailableIndex(file), c.first_free);
    }
    // A missing file answers like an empty one: no objects, and 1 is the first free index.
    EXPECT_EQ(ini.get_NumberOfObjects(dir.file("missing.ini")), 0);
    EXPECT_EQ(ini.get_FirstAvailableIndex(dir.file("missing.ini")), 1);
}

TEST_F(IniTest, NextAndFirstFree) {
    put_File(file, indexes({1, 2, 5}) + "[Languages]\r\n1=English\r\n3=Deutsch\r\n");
    // Any start below the lowest key gives that key; past the highest key, including the largest
    // int, the answer is 0.
    EXPECT_EQ(ini.get_NextObject(-5, file), 1);
    EXPECT_EQ(ini.get_NextObject(0, file), 1);
    EXPECT_EQ(ini.get_NextObject(2, file), 5);
    EXPECT_EQ(ini.get_NextObject(5, file), 0);
    EXPECT_EQ(ini.get_NextObject(2147483647, file), 0);
    EXPECT_EQ(ini.get_FirstAvailableIndex(file), 3);
    // [Languages] is scanned apart from [Indexes], so its first gap, 2, is the first free language
    // index.
    EXPECT_EQ(ini.get_NumberOfLanguages(file), 2);
    EXPECT_EQ(ini.get_NextLanguage(1, file), 3);
    EXPECT_EQ(ini.get_FirstAvailableLanguageIndex(file), 2);
    EXPECT_EQ(ini.get_LanguageName(3, file), "Deutsch");
}

TEST_F(IniTest, IndexesBothWaysAndValues) {
    ini.set_Index("Proj.Form1.Caption", 4, file);
    ini.set_Index("#reserved", 7, file);
    // A plain name is written both ways, name=index and index=name. "#reserved" gets only the
    // index-to-name entry, so looking it up by name gives 0.
    EXPECT_EQ(get_File(file), "[Indexes]\r\nProj.Form1.Caption=4\r\n4=Proj.Form1.Caption\r\n7=#reserved\r\n");
    // The lookup by name ignores case.
    EXPECT_EQ(ini.get_ObjectIndex("proj.form1.caption", file), 4);
    EXPECT_EQ(ini.get_ObjectName(4, file), "Proj.Form1.Caption");
    EXPECT_EQ(ini.get_ObjectIndex("#reserved", file), 0);
    ini.set_Index("NotANumber", 8, file);
    // A value with trailing non-digits is not an index and reads as 0, while the hex form below is
    // converted.
    write_Parameter(file, "Indexes", "NotANumber", "12abc");
    EXPECT_EQ(ini.get_ObjectIndex("NotANumber", file), 0);
    write_Parameter(file, "Indexes", "NotANumber", "&H10");  // converted as index texts are
    EXPECT_EQ(ini.get_ObjectIndex("NotANumber", file), 16);
    write_Parameter(file, "English", "4", "  Main window ");
    // Spaces around the value are trimmed.
    EXPECT_EQ(ini.get_Value(file, "English", 4), "Main window");
    EXPECT_EQ(ini.get_ObjectName(99, file), "");

    ini.delete_(file, "Indexes", "");  // nothing, and no message
    ini.delete_(file, "", "4");
    // With brackets the section still names [Indexes]. Only the entry keyed 4 goes, so the reverse
    // entry keeps answering 4 by name.
    ini.delete_(file, "[Indexes]", "4");
    EXPECT_EQ(ini.get_ObjectName(4, file), "");
    EXPECT_EQ(ini.get_ObjectIndex("Proj.Form1.Caption", file), 4);
}

TEST_F(IniTest, KeywordLists) {
    put_File(file,
             "[KeywordsInstr]\r\nNumber=2\r\n1=MsgBox\r\n2=Debug.Print\r\n3=Stale\r\n"
             "[KeywordsSeparated]\r\nNumber=x\r\n1=Print\r\n");
    // A keyword matches the whole value, ignoring case but not spaces. Only keys up to Number
    // count, so key 3 is left out, and a Number that is not a number counts as 0.
    EXPECT_EQ(ini.exists_KeywordInstr("msgbox", file), True);
    EXPECT_EQ(ini.exists_KeywordInstr("DEBUG.PRINT", file), True);
    EXPECT_EQ(ini.exists_KeywordInstr("Stale", file), False);
    EXPECT_EQ(ini.exists_KeywordInstr(" msgbox", file), False);  // whole value, untrimmed
    EXPECT_EQ(ini.get_KeywordsNumberInstr(file), 2);
    EXPECT_EQ(ini.exists_KeywordSeparated("Print", file), False);  // Number is not a number
    EXPECT_EQ(ini.get_KeywordsNumberSeparated(file), 0);
    EXPECT_EQ(ini.exists_KeywordInstr("msgbox", dir.file("missing.ini")), False);
}

TEST_F(IniTest, HugeKeywordCountAnswersLikeTheFullLoopWithoutBillionsOfReads) {
    put_File(file,
             "[KeywordsInstr]\r\nNumber=2000000000\r\n1=MsgBox\r\n7=Debug.Print\r\n2000000001=Beyond\r\n");
    EXPECT_EQ(ini.exists_KeywordInstr("debug.print", file), True);
    EXPECT_EQ(ini.exists_KeywordInstr("beyond", file), False);
    EXPECT_EQ(ini.exists_KeywordInstr("", file), True);  // key 2 is missing, so reads ""
    // The key equal to Number is still included.
    put_File(file, "[KeywordsInstr]\r\nNumber=1001\r\n1=a\r\n1001=b\r\n");
    EXPECT_EQ(ini.exists_KeywordInstr("B", file), True);
}

TEST_F(IniTest, AKeywordListHoldsTheKeysThatAreThereWhateverNumberSays) {
    struct Case {
        const char* name;
        std::string section;
        std::vector<std::string> entries;
        std::int64_t missing;
    };
    // missing is Number less the keys found. For example, 2147483647 less 2 gives 2147483645. The
    // key "01" is dropped, " 2 " and " b " are trimmed, the first 4 wins, and a negative Number
    // gives an empty list.
    const Case cases[] = {
        {"one more than there are", "Number=3\r\n1=a\r\n2=b\r\n", {"a", "b"}, 1},
        {"the largest number", "Number=2147483647\r\n2=b\r\n1=a\r\n", {"a", "b"}, 2147483645},
        {"keys above Number, non-numbers and a repeat left out",
         "Number=4\r\n01=zero\r\n4=d\r\n5=e\r\nx=y\r\n 2 = b \r\n4=again\r\n",
         {"b", "d"},
         2},
        {"an empty entry that is there is kept", "Number=2\r\n1=\r\n2=b\r\n", {"", "b"}, 0},
        {"not a number", "Number=-3\r\n1=a\r\n", {}, 0},
    };
    for (const Case& c : cases) {
        // The same section goes under both headings, so both lists must agree with one case.
        put_File(file, "[KeywordsInstr]\r\n" + c.section + "[KeywordsSeparated]\r\n" + c.section);
        for (const QJ_Language::KeywordList& list :
             {ini.get_KeywordsInstr(file), ini.get_KeywordsSeparated(file)}) {
            EXPECT_EQ(list.entries, c.entries) << c.name;
            EXPECT_EQ(list.missing, c.missing) << c.name;
        }
    }
}

TEST_F(IniTest, InfoSectionUsesTheInjectedClock) {
    using namespace std::chrono;
    std::tm t{};
    t.tm_year = 2026 - 1900;
    // tm_mon counts from 0, so 11 is December. tm_isdst = -1 lets mktime decide on daylight time,
    // so the stamp reads back as the same wall-clock time.
    t.tm_mon = 11;
    t.tm_mday = 12;
    t.tm_hour = 15;
    t.tm_min = 4;
    t.tm_sec = 5;
    t.tm_isdst = -1;
    const auto when = system_clock::from_time_t(std::mktime(&t));
    // The callable replaces the clock, so the written date is fixed.
    Ini stamped([when] { return when; });
    stamped.writeQJLanguageInfos(file);
    EXPECT_EQ(get_File(file), std::string("[QJ_LanguageInfo]\r\nHP=") + Ini::kHomePage + "\r\nQJ_Language=" +
                                  kVersion + "\r\nLan file updated on=2026-12-12 15:04:05\r\n");
}

TEST_F(IniTest, BlankFileNameShowsTheMessageForEveryRead) {
    int shown = 0;
    auto previous = set_MessageHandler([&](const std::string&, const std::string&, MessageIcon) { ++shown; });
    EXPECT_EQ(ini.get_NumberOfObjects(" "), 0);
    // 1001 messages: a blank name makes every key read fail and show a message, and the scan gives
    // up after 1001 blank keys.
    EXPECT_EQ(shown, 1001);
    // Restores the earlier handler so later tests see their own messages.
    set_MessageHandler(previous);
}

// Each read must reflect the latest rewrite on disk, including one that leaves the size unchanged.
TEST_F(IniTest, ReadSeesAChangeByAnotherWriter) {
    put_File(file, indexes({1, 2}));
    EXPECT_EQ(ini.get_NumberOfObjects(file), 2);
    EXPECT_EQ(read_Parameter(file, "Indexes", "2"), "Form1.Caption2");
    put_File(file, indexes({1, 2, 3}));
    EXPECT_EQ(ini.get_NumberOfObjects(file), 3);
    put_File(file, indexes({1, 3}));  // same inode, same size, other content
    EXPECT_EQ(read_Parameter(file, "Indexes", "2"), "");
}

}  // namespace
