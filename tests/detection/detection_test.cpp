// Code page detection on small VB6 files of several scripts, as saved by a
// Windows system of that language, and its answers where it must not guess.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "qj_detection/CodepageDetection.h"

namespace {

std::string fixture(const std::string& name) {
    std::ifstream in(std::string(QJ_TEST_DATA_DIR) + "/detection/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(CodepageDetection, FindsTheScriptOfAFilesTexts) {
    struct Case {
        const char* file;
        const char* expected;  // "" for no answer
    };
    const Case cases[] = {
        {"bulgarian-1251.frm", "windows-1251"},
        {"greek-1253.frm",
         "windows-1253"},             // the detector says ISO-8859-7: the Windows page is what VB wrote
        {"japanese-932.bas", "932"},  // trail bytes 0x5C in 表 and ソ
        {"chinese-936.frm", "936"},
        // Read alike by windows-1250 (the detector's guess) and the default:
        // the default stays, as the user's setting.
        {"spanish-1252.frm", "windows-1252"},
        {"english-ascii.frm", ""},  // nothing beyond ASCII: nothing to detect
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        const std::string bytes = fixture(k.file);
        ASSERT_FALSE(bytes.empty());
        qj::detection::Sample sample;
        sample.add_Text(bytes);
        EXPECT_EQ(qj::detection::detect_Codepage(sample.bytes(), "windows-1252").value_or(""), k.expected);
    }
}

TEST(CodepageDetection, TheSampleKeepsOnlyLinesBeyondAsciiUpToItsLimit) {
    qj::detection::Sample sample;
    sample.add_Text("Dim a As Long\r\nCaption = \"\xcd\xe0\xf1\"\r\nEnd\r\n");
    EXPECT_EQ(sample.bytes(), "Caption = \"\xcd\xe0\xf1\"\r\n");
    const std::string line = "x = \"\xe9\"\n";
    std::string many;
    for (std::size_t i = 0; i < qj::detection::Sample::kLimit / line.size() + 100; ++i) many += line;
    sample.add_Text(many);
    EXPECT_TRUE(sample.full());
    EXPECT_LT(sample.bytes().size(), qj::detection::Sample::kLimit + line.size());
    EXPECT_EQ(qj::detection::describe_Choice("windows-1251", true, "--codepage to choose"),
              "windows-1251 (detected; --codepage to choose)");
}

}  // namespace
