// Property-line and side-file constructs of real designer files, one row each:
// the value as the designer block writes it and what the reader makes of it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "FormsTestSupport.h"
#include "QJ_Language/Codepage.h"
#include "environment/vb6/forms/FormDesigner.h"

using namespace QJ_Language_AddIn::vb6;

using namespace forms_test;

namespace {

std::string shown(const DesignerValue& v) {
    const char* kinds[] = {"str", "num", "colour", "token", "object", "binary", "unreadable"};
    std::string s = std::string(kinds[static_cast<int>(v.kind)]) + ":" + std::string(v.text());
    if (v.comment_size) s += " '" + std::string(v.comment());
    return s;
}

std::string shown(const FormDesigner& f, const DesignerProperty& p) {
    if (!p.indexed) return shown(p.value);
    std::string s = "[";
    for (const DesignerValue& e : f.elements(p)) s += (s.size() > 1 ? "," : "") + shown(e);
    return s + "]";
}

// The last control of the form is the one under test.
std::string parse_Last(const std::string& control, const std::string& body, std::string_view prop,
                       const SideFileLoader& loader) {
    const std::string bytes = "VERSION 5.00\r\nBegin VB.Form Form1 \r\n   Begin " + control + " \r\n" + body +
                              "   End\r\nEnd\r\nAttribute VB_Name = \"Form1\"\r\n";
    auto r = parse_FormDesigner(bytes, cp1252(), loader, "f.frm");
    if (!r) return "error: " + r.error().describe();
    const DesignerControl& c = r->controls().back();
    const DesignerProperty* p = r->find(c, prop);
    if (!p) return "absent";
    std::string out = shown(*r, *p);
    for (const qj::Failure& w : r->warnings()) out += " | warning: " + w.describe();
    return out.substr(0, 200);
}

}  // namespace

TEST(FormsConstructs, InlineValues) {
    struct Case {
        const char* line;
        const char* expected;
    };
    const Case cases[] = {
        {"Caption         =   \"It's \"\"here\"\"\"   'x", "str:It's \"here\" 'x"},
        {"Caption         =   \"a\"   ", "str:a"},
        {"Left            =   -1200   ", "num:-1200"},
        {"BackColor       =   -2147483643", "num:-2147483643"},
        {"Size            =   8.25", "num:8.25"},
        {"Interval        =   1.5E+3", "num:1.5E+3"},
        {"Visible         =   0   'False", "num:0 'False"},
        {"ForeColor       =   &H00C0C0C0&", "colour:&H00C0C0C0&"},
        {"Shortcut        =   ^{F12}", "token:^{F12}"},
        {"Shortcut        =   +{DEL}", "token:+{DEL}"},
        {"ControlContainer=   -1  'True", "num:-1 'True"},
        {"Tag             =   \"\"", "str:"},
        {"\tCaption=\"tabs\"\t", "str:tabs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string line = c.line;
        const std::string name(line.substr(line.find_first_not_of('\t'),
                                           line.find_first_of(" =") - line.find_first_not_of('\t')));
        EXPECT_EQ(parse_Last("VB.Label Label1", "      " + line + "\r\n", name, memory_Loader({})),
                  c.expected);
    }
}

TEST(FormsConstructs, SideFileReferences) {
    // One side file: a $-string at 0, a short Text at 9, List at 0x10, an
    // empty list, a picture, and a $-string past 0xFFFF.
    std::string frx = le32(5) + "Hello";  // 0x00
    frx +=
        "\x06"
        "a\r\nb\r\n";                                                              // 0x09
    frx += le16(2) + le16(3) + le16(3) + "one" + le16(1) + "2";                    // 0x10
    frx += le16(0);                                                                // 0x1C
    frx += le32(12) + "lt" + std::string(2, '\0') + le32(4) + "\x00\x00\x01\x00";  // 0x1E
    frx.resize(0x10213E, '\0');
    frx += le32(4) + "Long";
    const auto loader = memory_Loader({{"F.frx", frx}});
    struct Case {
        const char* control;
        const char* line;
        const char* prop;
        const char* expected;
    };
    const Case cases[] = {
        {"VB.Label L", "Caption = $\"F.frx\":0000", "Caption", "str:Hello"},
        {"VB.Label L", "Caption         =   $\"F.frx\":0000   'long", "Caption", "str:Hello"},
        {"VB.Label L", "Caption = $\"F.frx\":10213E", "Caption", "str:Long"},
        {"VB.Label L", "Caption = $\"F.frx\":10213e", "Caption", "str:Long"},
        {"VB.TextBox T", "Text = \"F.frx\":0009", "Text", "str:a\r\nb\r\n"},
        {"VB.TextBox T", "Text = $\"F.frx\":0000", "Text", "str:Hello"},
        {"VB.ListBox L", "List = \"F.frx\":0010", "List", "[str:one,str:2]"},
        {"VB.ListBox L", "ItemData = \"F.frx\":0010", "ItemData", "[str:one,num:2]"},
        {"VB.ComboBox C", "List = \"F.frx\":001C", "List", "[]"},
        {"VB.PictureBox P", "Picture = \"F.frx\":001E", "Picture", "binary:\"F.frx\":001E"},
        // A record of an OCX or user control property without $ is that
        // control's own stream, not one of the intrinsic layouts.
        {"Project1.MyText M", "Text = \"F.frx\":0000", "Text", "binary:\"F.frx\":0000"},
        {"MSComctlLib.ImageCombo I", "List = \"F.frx\":0000", "List", "binary:\"F.frx\":0000"},
        {"Project1.MyText M", "Text = $\"F.frx\":0000", "Text", "str:Hello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(parse_Last(c.control, std::string("      ") + c.line + "\r\n", c.prop, loader), c.expected);
    }
}

TEST(FormsConstructs, HeaderObjectLinesAndBeginLineSpacing) {
    const std::string bytes =
        "\xEF\xBB\xBFVERSION 5.00\r\n"
        "Object = \"{F9043C88-F6F2-101A-A3C9-08002B2F49FB}#1.2#0\"; \"comdlg32.ocx\"\r\n"
        "Object = {831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0; MSCOMCTL.OCX\r\n"
        "Object = \"*\\A..\\Ctl Source\\Ctl.vbp\"\r\n"
        "Begin VB.MDIForm   mdiMain   \r\n"
        "\tBegin Project1.MyCtl ctl1\t\r\n"
        "\tEnd \r\n"
        "   Begin VB.Menu mnuWindow \r\n"
        "      Caption         =   \"&Window\"\r\n"
        "      WindowList      =   -1  'True\r\n"
        "      Begin VB.Menu mnuWin \r\n"
        "         Caption         =   \"-\"\r\n"
        "         Index           =   1\r\n"
        "      End\r\n"
        "   End\r\n"
        "End\r\n";
    auto r = parse_FormDesigner(bytes, cp1252(), memory_Loader({}), "m.frm");
    ASSERT_TRUE(r.ok()) << r.error().describe();
    std::vector<std::string> objects;
    for (const ObjectLine& o : r->objects()) objects.push_back(o.reference + "|" + o.file);
    EXPECT_EQ(objects, (std::vector<std::string>{"{F9043C88-F6F2-101A-A3C9-08002B2F49FB}#1.2#0|comdlg32.ocx",
                                                 "{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0|MSCOMCTL.OCX",
                                                 "*\\A..\\Ctl Source\\Ctl.vbp|"}));
    std::vector<std::string> shape;
    for (const DesignerControl& c : r->controls())
        shape.push_back(std::to_string(c.depth) + " " + std::string(c.type()) + "|" + std::string(c.name()));
    EXPECT_EQ(shape, (std::vector<std::string>{"0 VB.MDIForm|mdiMain", "1 Project1.MyCtl|ctl1",
                                               "1 VB.Menu|mnuWindow", "2 VB.Menu|mnuWin"}));
    EXPECT_EQ(r->version(), "5.00");
    EXPECT_TRUE(r->warnings().empty());
}
