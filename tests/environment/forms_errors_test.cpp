// Malformed designer blocks and side files: which problems fail the whole
// file (with file and line) and which only make one value unreadable (with
// side file and byte offset).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "FormsTestSupport.h"
#include "QJ_Language/Codepage.h"
#include "environment/vb6/forms/FormDesigner.h"

using namespace QJ_Language_AddIn::vb6;

using namespace forms_test;

namespace {

std::string form(const std::string& body) {
    return "VERSION 5.00\r\nBegin VB.Form Form1 \r\n" + body + "End\r\nAttribute VB_Name = \"Form1\"\r\n";
}

}  // namespace

TEST(FormsErrors, MalformedDesignerBlockFailsWithFileAndLine) {
    struct Case {
        const char* name;
        std::string bytes;
        qj::ErrorCategory category;
        std::string expected;
    };
    const Case cases[] = {
        {"empty file", "", qj::ErrorCategory::Malformed, "f.frm:1: no Begin line: not a form-like file"},
        {"code module", "Attribute VB_Name = \"Module1\"\r\nOption Explicit\r\n",
         qj::ErrorCategory::Malformed, "f.frm:2: no Begin line: not a form-like file"},
        {"truncated in a control",
         "VERSION 5.00\r\nBegin VB.Form Form1 \r\n   Begin VB.Label Label1 \r\n      Caption = \"x\"\r\n",
         qj::ErrorCategory::Truncated, "f.frm:3: file ends before the End of Begin VB.Label Label1"},
        {"truncated mid-line", "VERSION 5.00\r\nBegin VB.Form Form1 \r\n   Caption         =   \"Hel",
         qj::ErrorCategory::Truncated, "f.frm:2: file ends before the End of Begin VB.Form Form1"},
        {"truncated in a block",
         "VERSION 5.00\nBegin VB.Form Form1\n   BeginProperty Font\n      Name = \"Arial\"\n",
         qj::ErrorCategory::Truncated, "f.frm:3: file ends before the EndProperty of BeginProperty Font"},
        {"End inside a block", form("   BeginProperty Font \r\n      Size = 8\r\n   End\r\n"),
         qj::ErrorCategory::Malformed,
         "f.frm:5: End inside BeginProperty Font (line 3) before its EndProperty"},
        {"EndProperty without BeginProperty", form("   Caption = \"x\"\r\n   EndProperty\r\n"),
         qj::ErrorCategory::Malformed,
         "f.frm:4: EndProperty without BeginProperty inside Begin VB.Form Form1 (line 2)"},
        {"End before Begin", "VERSION 5.00\r\nEnd\r\nBegin VB.Form Form1\r\nEnd\r\n",
         qj::ErrorCategory::Malformed, "f.frm:2: End before the designer's Begin"},
        {"Begin without type", form("   Begin \r\n   End\r\n"), qj::ErrorCategory::Malformed,
         "f.frm:3: Begin without a control type"},
        {"Begin inside a block", form("   BeginProperty Font \r\n   Begin VB.Label L \r\n"),
         qj::ErrorCategory::Malformed,
         "f.frm:4: Begin inside BeginProperty Font (line 3) before its EndProperty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = parse_FormDesigner(c.bytes, cp1252(), memory_Loader({}), "f.frm");
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().describe(), c.expected);
        EXPECT_EQ(r.error().category, c.category);
    }
}

TEST(FormsErrors, SideFileRecordReaders) {
    const std::string five = le32(5) + "Hello";
    struct Case {
        const char* name;
        int layout;  // 0 $-string, 1 multi-line Text, 2 List
        std::string bytes;
        std::uint64_t offset;
        std::string expected;  // value, items joined with "|", or the failure
    };
    const Case cases[] = {
        {"string", 0, "xx" + five, 2, "Hello"},
        {"empty string", 0, le32(0), 0, ""},
        {"string offset past end", 0, five, 9,
         "x.frx: at byte 9: record offset past the end of the side file (size 9)"},
        {"string length past end", 0, "zz" + le32(6) + "Hello", 2,
         "x.frx: at byte 2: length 6 runs past the end of the side file (5 bytes left)"},
        {"string length cut", 0, std::string("\x05\x00", 2), 0,
         "x.frx: at byte 0: side file ends inside the 4-byte length of a string record"},
        {"huge length", 0, le32(0xFFFFFFFF) + "ab", 0,
         "x.frx: at byte 0: length 4294967295 runs past the end of the side file (2 bytes left)"},
        {"text 1-byte", 1, "\x05Hello", 0, "Hello"},
        {"text FF", 1,
         std::string("\xFF\x03\x00"
                     "abc",
                     6),
         0, "abc"},
        {"text FF cut", 1, std::string("\xFF\x03", 2), 0,
         "x.frx: at byte 1: side file ends inside the 2-byte length of a text record"},
        {"text length past end", 1, "\x09Hello", 0,
         "x.frx: at byte 0: length 9 runs past the end of the side file (5 bytes left)"},
        {"list", 2,
         std::string("\x02\x00\x03\x00\x01\x00"
                     "a\x03\x00"
                     "bcd",
                     12),
         0, "a|bcd"},
        {"empty list", 2, std::string("\x00\x00\x00\x00", 4), 2, ""},
        {"list count past end", 2,
         std::string("\x09\x00\x03\x00\x01\x00"
                     "a",
                     7),
         0, "x.frx: at byte 0: list of 9 items runs past the end of the side file"},
        {"list item past end", 2,
         std::string("\x02\x00\x03\x00\x01\x00"
                     "a\x07\x00"
                     "bcd",
                     12),
         0, "x.frx: at byte 7: length 7 runs past the end of the side file (3 bytes left)"},
        {"list width cut", 2, std::string("\x02\x00\x03", 3), 0,
         "x.frx: at byte 2: side file ends inside the width word of a list record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string got;
        if (c.layout == 2) {
            auto r = read_SideFileList(c.bytes, c.offset, "x.frx");
            if (r) {
                for (std::size_t i = 0; i < r.value().size(); ++i) got += (i ? "|" : "") + r.value()[i];
            } else {
                got = r.error().describe();
            }
        } else {
            auto r = c.layout == 0 ? read_SideFileString(c.bytes, c.offset, "x.frx")
                                   : read_SideFileText(c.bytes, c.offset, "x.frx");
            got = r ? r.value() : r.error().describe();
        }
        EXPECT_EQ(got, c.expected);
    }
}

TEST(FormsErrors, UnreadableSideFileRecordsOnlyAffectTheirProperty) {
    const std::string bytes = form(
        "   Caption         =   $\"Form1.frx\":0000\r\n"         // line 3: fine
        "   Icon            =   \"Form1.frx\":0100\r\n"          // line 4: past the end
        "   Tag             =   $\"Form1.frx\":0009\r\n"         // line 5: length past the end
        "   Picture         =   \"Gone.frx\":0000\r\n"           // line 6: no such side file
        "   ToolTipText     =   $\"gone.FRX\":0004\r\n"          // line 7: same file, other case
        "   HelpContextID   =   $\"Form1.frx\":123456789\r\n");  // line 8: offset too large
    const std::string frx = le32(5) + "Title" + le32(50) + "short";
    int calls = 0;
    auto r = parse_FormDesigner(bytes, cp1252(), memory_Loader({{"Form1.frx", frx}}, &calls), "Form1.frm");
    ASSERT_TRUE(r.ok()) << r.error().describe();
    const FormDesigner& f = r.value();
    EXPECT_EQ(calls, 2);  // each side file asked for once, names matched without case
    EXPECT_EQ(f.find(f.root(), "Caption")->value.text(), "Title");
    struct Expect {
        const char* property;
        std::string failure;
    };
    const Expect expected[] = {
        {"Icon",
         "Form1.frx: at byte 256: record offset past the end of the side file (size 18) (Icon at "
         "Form1.frm:4)"},
        {"Tag",
         "Form1.frx: at byte 9: length 50 runs past the end of the side file (5 bytes left) (Tag at "
         "Form1.frm:5)"},
        {"Picture", "Gone.frx: side file not readable (file not found), referenced at Form1.frm:6"},
        {"ToolTipText", "Gone.frx: side file not readable (file not found), referenced at Form1.frm:7"},
        {"HelpContextID", "Form1.frx: side-file offset 123456789 too large (HelpContextID at Form1.frm:8)"},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.property);
        const DesignerProperty* p = f.find(f.root(), e.property);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->value.kind, ValueKind::Unreadable);
        EXPECT_FALSE(p->value.is_Text());
        ASSERT_NE(f.failure(p->value), nullptr);
        EXPECT_EQ(f.failure(p->value)->describe(), e.failure);
    }
    EXPECT_EQ(f.warnings().size(), 5u);

    // Strict: the first unreadable record fails the file.
    FormParseOptions strict;
    strict.strict_SideFiles = true;
    auto s = parse_FormDesigner(bytes, cp1252(), memory_Loader({{"Form1.frx", frx}}), "Form1.frm", strict);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().describe(), expected[0].failure);
}

TEST(FormsErrors, OffsetsBeyondFourHexDigits) {
    std::string frx(0x10213E, '\0');
    frx += le32(4) + "Deep";
    const std::string bytes = form("   Caption         =   $\"Big.frx\":10213E\r\n");
    auto r = parse_FormDesigner(bytes, cp1252(), memory_Loader({{"Big.frx", frx}}), "Big.frm");
    ASSERT_TRUE(r.ok()) << r.error().describe();
    EXPECT_EQ(r.value().find(r.value().root(), "Caption")->value.text(), "Deep");
}

TEST(FormsErrors, OddLinesAreWarningsNotFailures) {
    const std::string bytes =
        "\xEF\xBB\xBFVERSION 5.00\r\n"
        "Something odd\r\n"  // line 2
        "Begin VB.Form Form1 \r\n"
        "   Caption         =   \"no end\r\n"    // line 4: string not closed
        "   garbage without equals\r\n"          // line 5
        "   Tag             =   \"x\" junk\r\n"  // line 6
        "   Huge(99999)     =   \"y\"\r\n"       // line 7: index beyond what the file can hold
        "   End             =   5\r\n"           // a property that looks like a keyword
        "End\r\n";
    auto r = parse_FormDesigner(bytes, cp1252(), memory_Loader({}), "w.frm");
    ASSERT_TRUE(r.ok()) << r.error().describe();
    const FormDesigner& f = r.value();
    std::vector<std::string> warnings;
    for (const auto& w : f.warnings()) warnings.push_back(w.describe());
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "w.frm:2: line before the designer block not understood",
                            "w.frm:4: string value without its closing quote",
                            "w.frm:5: line in the designer block not understood",
                            "w.frm:6: text after the value ignored",
                            "w.frm:7: index of Huge(99999) too large; kept as a plain property",
                        }));
    EXPECT_EQ(f.find(f.root(), "Caption")->value.text(), "no end");
    EXPECT_EQ(f.find(f.root(), "Huge(99999)")->value.text(), "y");
    EXPECT_EQ(f.find(f.root(), "End")->value.number(), 5.0);
    EXPECT_EQ(f.designer_EndLine(), 9u);
}

TEST(FormsErrors, SkippedAndRepeatedIndicesOfIndexedProperties) {
    const std::string bytes = form(
        "   TabCaption(2)   =   \"Two\"\r\n"
        "   TabCaption(0)   =   \"Zero\"\r\n"
        "   TabCaption(2)   =   \"Two again\"\r\n");
    auto r = parse_FormDesigner(bytes, cp1252(), memory_Loader({}), "i.frm");
    ASSERT_TRUE(r.ok());
    const FormDesigner& f = r.value();
    const DesignerProperty* p = f.find(f.root(), "TabCaption");
    ASSERT_NE(p, nullptr);
    std::vector<std::string> got;
    for (const DesignerValue& v : f.elements(*p))
        got.push_back(std::string(v.text()) + (v.is_Text() ? "" : "?"));
    EXPECT_EQ(got, (std::vector<std::string>{"Zero", "", "Two again"}));
    EXPECT_EQ(p->line, 3u);
}

TEST(FormsErrors, ManyIndexedElementsInASmallFileAreKept) {
    // 400 elements in about 12 KB: the sum of the indices is far above the
    // file size, yet no index is skipped.
    std::string body;
    for (int i = 0; i < 400; ++i)
        body += "Tab(0).Control(" + std::to_string(i) + ")=\"c" + std::to_string(i) + "\"\n";
    auto r = parse_FormDesigner(form(body), cp1252(), memory_Loader({}), "t.frm");
    ASSERT_TRUE(r.ok());
    const DesignerProperty* p = r.value().find(r.value().root(), "Tab(0).Control");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(r.value().elements(*p).size(), 400u);
    EXPECT_EQ(r.value().elements(*p)[399].text(), "c399");
    EXPECT_TRUE(r.value().warnings().empty());
}
