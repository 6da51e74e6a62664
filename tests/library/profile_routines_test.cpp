// The profile routines: UTF-8 in memory, code page in the file, the 253
// character read limit, argument checks and their message box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QJ_Language/Codepage.h"
#include "QJ_Language/Profile.h"
#include "profile_test_support.h"

using namespace QJ_Language;
using profile_test::get_File;
using profile_test::put_File;
using profile_test::TempDir;

namespace {

struct Shown {
    std::string text, title;
    MessageIcon icon;
};

// Captures the message boxes for one test and puts the old handler back.
class CapturedMessages {
public:
    CapturedMessages()
        : previous_(
              set_MessageHandler([this](const std::string& text, const std::string& title, MessageIcon icon) {
                  shown.push_back({text, title, icon});
              })) {}
    ~CapturedMessages() { set_MessageHandler(previous_); }
    std::vector<Shown> shown;

private:
    MessageHandler previous_;
};

TEST(ProfileRoutines, ReadWriteDeleteThroughTheCodePage) {
    TempDir dir;
    const std::string file = dir.file("config.ini");
    EXPECT_EQ(write_Key(file, "Preferences", "Caf\u00e9", "\u00e9t\u00e9 \u20ac"), True);
    EXPECT_EQ(get_File(file), "[Preferences]\r\nCaf\xE9=\xE9t\xE9 \x80\r\n");
    EXPECT_EQ(read_Key(file, "preferences", "CAF\u00c9"), "\u00e9t\u00e9 \u20ac");
    EXPECT_EQ(read_Key(file, "Preferences", "missing"), "");
    EXPECT_EQ(delete_Key(file, "[Preferences]", "caf\u00e9"), True);
    EXPECT_EQ(get_File(file), "[Preferences]\r\n");
    EXPECT_EQ(write_Key(dir.file("missing/config.ini"), "s", "k", "v"), False);
}

TEST(ProfileRoutines, ReadStopsAt253Characters) {
    TempDir dir;
    const std::string file = dir.file("long.ini");
    const std::string value(300, 'x');
    write_Key(file, "s", "k", value);
    EXPECT_EQ(read_Key(file, "s", "k"), value.substr(0, 253));
    // The limit counts code-page characters, not UTF-8 bytes.
    const std::string accented = std::string(252, 'a') + "\u00e9\u00e9";
    write_Key(file, "s", "e", accented);
    EXPECT_EQ(read_Key(file, "s", "e"), std::string(252, 'a') + "\u00e9");
}

// A text its code page cannot hold is refused whole: nothing written, False,
// and the reason names the characters; a lookup by such a name finds nothing
// (no key of the file can be spelled so) rather than a key spelled with "?".
TEST(ProfileRoutines, CharactersTheCodePageLacksAreRefused) {
    TempDir dir;
    const std::string file = dir.file("config.ini");
    put_File(file, "[s]\r\n?=question\r\nk=v\r\n");
    struct Case {
        const char* what;
        Flag (*call)(const std::string& file);
        const char* message;
    };
    const Case cases[] = {
        {"value", [](const std::string& f) { return write_Key(f, "s", "k", "\u0421\u0447\u0451\u0442 x"); },
         "the value of key \"k\" holds characters the code page windows-1252 cannot store: \u0421, \u0447, "
         "\u0451, \u0442"},
        {"key", [](const std::string& f) { return write_Key(f, "s", "\u0436", "v"); },
         "the key name holds characters the code page windows-1252 cannot store: \u0436"},
        {"section", [](const std::string& f) { return write_Key(f, "\u65e5", "k", "v"); },
         "the section name holds characters the code page windows-1252 cannot store: \u65e5"},
        {"delete", [](const std::string& f) { return delete_Key(f, "s", "\u0436"); },
         "the key name holds characters the code page windows-1252 cannot store: \u0436"},
        {"many",
         [](const std::string& f) {
             return write_Parameters(f, "s", {{"a", "1"}, {"b", "\u0436"}});
         },
         "the value of key \"b\" holds characters the code page windows-1252 cannot store: \u0436"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(file), False) << c.what;
        EXPECT_EQ(profile_LastWriteError(), file + ": " + c.message) << c.what;
        EXPECT_EQ(get_File(file), "[s]\r\n?=question\r\nk=v\r\n") << c.what;
    }
    EXPECT_EQ(read_Key(file, "s", "\u0436"), "");
    EXPECT_EQ(write_Key(file, "s", "k", "w"), True);
    EXPECT_EQ(profile_LastWriteError(), "");
}

// A read cut at the buffer's end keeps each double-byte character whole: one
// that would lose its trail byte is left out, lead byte and all.
TEST(ProfileRoutines, ReadCutKeepsDoubleByteCharactersWhole) {
    TempDir dir;
    const std::string file = dir.file("sjis.ini");
    const std::string kanji = "\x93\xfa";     // 日 in 932
    const std::string trail_5c = "\x95\x5c";  // 表: its trail byte is "\\"
    struct Case {
        std::string stored;  // bytes of the value
        std::string read;    // bytes read back (at most 253)
    };
    const Case cases[] = {
        {std::string(252, 'a') + kanji, std::string(252, 'a')},
        {std::string(251, 'a') + kanji + "b", std::string(251, 'a') + kanji},
        {std::string(250, 'a') + kanji + kanji, std::string(250, 'a') + kanji},
        {std::string(1, 'a') +
             [&] {
                 std::string s;
                 for (int i = 0; i < 130; ++i) s += trail_5c;
                 return s;
             }(),
         "a" +
             [&] {
                 std::string s;
                 for (int i = 0; i < 126; ++i) s += trail_5c;
                 return s;
             }()},
    };
    struct DefaultCodepage {
        std::string before = Codepage::current()->name();
        DefaultCodepage() { Codepage::set_Default("932"); }
        ~DefaultCodepage() { Codepage::set_Default(before); }
    } shift_jis;
    for (const Case& c : cases) {
        put_File(file, "[s]\r\nk=" + c.stored + "\r\n");
        char buffer[kProfileBufferSize];
        const std::uint32_t n = profile_GetString("s", "k", "", buffer, sizeof buffer, file);
        EXPECT_EQ(std::string(buffer, n), c.read) << c.stored.size();
        EXPECT_EQ(buffer[n], '\0');
        EXPECT_EQ(read_Key(file, "s", "k"), Codepage::current()->decode(c.read)) << c.stored.size();
    }
}

TEST(ProfileRoutines, StripSectionBrackets) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"[Preferences]", "Preferences"},
        {"[Preferences", "Preferences"},
        {"Preferences]", "Preferences"},
        {"Preferences", "Preferences"},
        {"[", ""},
        {"]", ""},
        {"[[a]]", "[a]"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(strip_SectionBrackets(in), out) << in;
}

TEST(ProfileRoutines, BlankFileOrSectionShowsTheMessage) {
    TempDir dir;
    const std::string file = dir.file("config.ini");
    EXPECT_EQ(check_Parameters(file, "s", ""), "");  // the key is not checked
    EXPECT_EQ(check_Parameters(file, "   ", "Delete"),
              "Some parameter has been modified!\r\nIniFileName : " + file +
                  "\r\nApplication :    \r\nParameter   : Delete\r\n");
    EXPECT_EQ(
        check_Parameters(" ", "s", "k"),
        "Some parameter has been modified!\r\nIniFileName :  \r\nApplication : s\r\nParameter   : k\r\n");

    CapturedMessages messages;
    EXPECT_EQ(write_Parameter(file, "", "k", "v"), False);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(read_Parameter(file, " ", "k"), "");
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].title, "Writing IniFileName");
    EXPECT_EQ(messages.shown[1].title, "Reading IniFileName");
    EXPECT_EQ(messages.shown[1].text, check_Parameters(file, " ", "k"));
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Critical);

    EXPECT_EQ(write_Parameter(file, "s", "", "v"), True);  // a blank key is written
    EXPECT_EQ(read_Parameter(file, "s", ""), "v");
    EXPECT_EQ(messages.shown.size(), 2u);
}

TEST(ProfileRoutines, ByteLevelFunctionsMirrorTheWindowsOnes) {
    TempDir dir;
    const std::string file = dir.file("p.ini");
    EXPECT_TRUE(profile_WriteString("a", "k", "v", file));
    EXPECT_TRUE(profile_WriteString("b", "k", "v", file));
    char buffer[8];
    EXPECT_EQ(profile_GetString(nullptr, nullptr, nullptr, buffer, sizeof buffer, file), 4u);
    EXPECT_EQ(std::string(buffer, 5), std::string("a\0b\0\0", 5));
    EXPECT_TRUE(profile_WriteString("a", nullptr, nullptr, file));
    EXPECT_EQ(get_File(file), "[b]\r\nk=v\r\n");
    EXPECT_FALSE(profile_WriteString(nullptr, "k", "v", file));
}

}  // namespace

TEST(ProfileRoutines, ManyKeysOneSave) {
    TempDir dir;
    const std::string file = dir.file("many.ini");
    profile_test::put_File(file, "; kept\r\n[List]\r\nNumber=2\r\n1=a\r\n2=b\r\n3=stale\r\n");
    QJ_Language::KeyValues values = {{"Number", "3"}, {"1", "x"}, {"2", "b"}, {"3", "\xC3\xA9"}, {"4", "y"}};
    EXPECT_EQ(QJ_Language::write_Parameters(file, "List", values), QJ_Language::True);
    EXPECT_EQ(profile_test::get_File(file),
              "; kept\r\n[List]\r\nNumber=3\r\n1=x\r\n2=b\r\n3=\xE9\r\n4=y\r\n");
    // A blank section name writes nothing and says so, once.
    CapturedMessages messages;
    EXPECT_EQ(QJ_Language::write_Parameters(file, " ", values), QJ_Language::False);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Writing IniFileName");
    // A file that cannot be saved is a failure, not a success.
    EXPECT_EQ(QJ_Language::write_Parameters(dir.path.string(), "List", values), QJ_Language::False);
}
