// The designer block of form-like files and the records of their side files,
// on fixtures written by tests/data/vb6/forms/make_fixtures.py.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "FormsTestSupport.h"
#include "QJ_Language/Codepage.h"
#include "environment/vb6/Vb6Designer.h"
#include "environment/vb6/forms/FormDesigner.h"
#include "qj/FileIO.h"

using namespace QJ_Language_AddIn::vb6;
using QJ_Language_AddIn::PropertyValue;
namespace fs = std::filesystem;

using namespace forms_test;

namespace {

const fs::path kDir = fs::path(QJ_TEST_DATA_DIR) / "vb6" / "forms";

std::string read_Fixture(const std::string& name) {
    auto r = qj::read_File((kDir / name).string());
    EXPECT_TRUE(r.ok()) << name;
    return r.ok() ? r.value() : std::string();
}

// Side files from the fixture folder, the name matched case-insensitively.
SideFileLoader fixture_Loader(int* calls = nullptr) {
    return [calls](const std::string& name) -> qj::Result<std::string> {
        if (calls) ++*calls;
        for (const auto& e : fs::directory_iterator(kDir)) {
            std::string a = e.path().filename().string(), b = name;
            for (char& c : a) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            for (char& c : b) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (a == b) return qj::read_File(e.path().string()).value();
        }
        qj::Failure f = qj::fail(qj::ErrorCategory::Io, "file not found");
        f.file = name;
        return f;
    };
}

FormDesigner parse_Ok(std::string_view bytes, const SideFileLoader& loader,
                      const std::string& name = "test.frm") {
    auto r = parse_FormDesigner(bytes, cp1252(), loader, name);
    if (!r) ADD_FAILURE() << r.error().describe();
    return r ? std::move(r.value()) : FormDesigner();
}

// One line per control and property; indexed elements and block members
// indented below their property. Used to compare line-end variants.
std::string value_Text(const DesignerValue& v) {
    const char* kinds[] = {"str", "num", "colour", "token", "object", "binary", "unreadable"};
    std::string s = std::string(kinds[static_cast<int>(v.kind)]) + ":" + std::string(v.text());
    if (v.comment_size) s += " '" + std::string(v.comment());
    return s;
}
void dump_Properties(const FormDesigner& f, std::span<const DesignerProperty> props, int depth,
                     std::string& out) {
    for (const DesignerProperty& p : props) {
        out += std::string(depth * 2, ' ') + std::string(p.name()) + "@" + std::to_string(p.line);
        if (p.indexed) {
            out += " indexed\n";
            for (const DesignerValue& e : f.elements(p))
                out += std::string(depth * 2 + 2, ' ') + value_Text(e) + "\n";
        } else {
            out += " = " + value_Text(p.value) + "\n";
            dump_Properties(f, f.members(p), depth + 1, out);
        }
    }
}
std::string dump(const FormDesigner& f) {
    std::string out;
    for (const DesignerControl& c : f.controls()) {
        out += std::string(c.depth * 2, ' ') + std::string(c.type()) + " " + std::string(c.name()) + "\n";
        dump_Properties(f, f.properties(c), static_cast<int>(c.depth) + 1, out);
    }
    return out;
}

const DesignerControl& control(const FormDesigner& f, std::string_view name, int nth = 0) {
    for (const DesignerControl& c : f.controls())
        if (c.name() == name && nth-- == 0) return c;
    ADD_FAILURE() << "no control " << name;
    return f.root();
}

std::string text_Of(const FormDesigner& f, const DesignerControl& c, std::string_view prop) {
    const DesignerProperty* p = f.find(c, prop);
    EXPECT_NE(p, nullptr) << prop;
    if (!p) return {};
    EXPECT_EQ(p->value.kind, ValueKind::String) << prop << " " << value_Text(p->value);
    return std::string(p->value.text());
}

std::vector<std::string> elements_Of(const FormDesigner& f, const DesignerControl& c, std::string_view prop) {
    std::vector<std::string> out;
    const DesignerProperty* p = f.find(c, prop);
    EXPECT_NE(p, nullptr) << prop;
    if (!p) return out;
    EXPECT_TRUE(p->indexed) << prop;
    for (const DesignerValue& v : f.elements(*p)) out.push_back(value_Text(v));
    return out;
}

using Strings = std::vector<std::string>;

}  // namespace

TEST(FormsParser, MainFormTreeInFileOrder) {
    const std::string bytes = read_Fixture("main.frm");
    int loads = 0;
    FormDesigner f = parse_Ok(bytes, fixture_Loader(&loads), "main.frm");
    EXPECT_EQ(loads, 1);  // one side file, read once for all its records
    EXPECT_EQ(f.version(), "5.00");
    ASSERT_EQ(f.objects().size(), 2u);
    EXPECT_EQ(f.objects()[0].reference, "{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0");
    EXPECT_EQ(f.objects()[0].file, "MSCOMCTL.OCX");
    EXPECT_EQ(f.objects()[1].reference, "*\\A..\\Controls\\MyControls.vbp");
    EXPECT_EQ(f.objects()[1].file, "");

    Strings shape;
    for (const DesignerControl& c : f.controls())
        shape.push_back(std::string(c.depth, '.') + std::string(c.type()) + " " + std::string(c.name()));
    EXPECT_EQ(shape, (Strings{
                         "VB.Form frmMain",
                         ".MSComctlLib.Toolbar tbrMain",
                         ".VB.Frame fraOuter",
                         "..VB.PictureBox picInner",
                         "...VB.TextBox txtHelp",
                         "..VB.TextBox txtLong",
                         ".VB.ListBox lstTypes",
                         ".VB.ComboBox cboEmpty",
                         ".VB.Label lblItem",
                         ".VB.Label lblItem",
                         ".VB.Label lblItem",
                         ".TabDlg.SSTab tabMain",
                         ".MyControls.Gauge ctlGauge",
                         ".VB.Menu mnuFile",
                         "..VB.Menu mnuFileNew",
                         "..VB.Menu mnuSep1",
                         "..VB.Menu mnuFileExit",
                     }));
    // Sibling links and parents.
    const auto controls = f.controls();
    const DesignerControl& frame = control(f, "fraOuter");
    const auto frame_at = static_cast<std::uint32_t>(&frame - controls.data());
    EXPECT_EQ(frame.end - frame_at, 4u);
    EXPECT_EQ(controls[frame.end].name(), "lstTypes");
    EXPECT_EQ(control(f, "txtHelp").parent, frame_at + 1);
    EXPECT_EQ(f.root().end, controls.size());
    EXPECT_EQ(f.root().line, 4u);
    EXPECT_EQ(control(f, "tbrMain").line, 12u);

    // The designer ends before the Attribute block.
    EXPECT_EQ(f.designer_EndLine(), 92u);
    EXPECT_EQ(bytes.substr(f.designer_EndOffset(), 28), "Attribute VB_Name = \"frmMain");
    EXPECT_TRUE(f.warnings().empty()) << f.warnings()[0].describe();
}

TEST(FormsParser, ValuesAsTheFileWritesThem) {
    FormDesigner f = parse_Ok(read_Fixture("main.frm"), fixture_Loader(), "main.frm");
    const DesignerControl& form = f.root();
    std::vector<std::string> props;
    for (const DesignerProperty& p : f.properties(form)) props.push_back(std::string(p.name()));
    EXPECT_EQ(props, (Strings{"BackColor", "Caption", "ClientHeight", "Icon", "LinkTopic", "StartUpPosition",
                              "Tag"}));

    // Doubled quotes undone, windows-1252 decoded.
    EXPECT_EQ(text_Of(f, form, "caption"), "T\xC3\xADtulo \"principal\"");
    EXPECT_EQ(text_Of(f, form, "Tag"), "Acerca de");
    const DesignerProperty* back = f.find(form, "BackColor");
    EXPECT_EQ(back->value.kind, ValueKind::Colour);
    EXPECT_EQ(back->value.text(), "&H8000000F&");
    EXPECT_EQ(back->value.number(), -2147483633.0);
    const DesignerProperty* pos = f.find(form, "StartUpPosition");
    EXPECT_EQ(pos->value.kind, ValueKind::Number);
    EXPECT_EQ(pos->value.number(), 3.0);
    EXPECT_EQ(pos->value.comment(), "Windows Default");
    EXPECT_EQ(f.find(form, "Icon")->value.kind, ValueKind::Binary);
    EXPECT_EQ(f.find(form, "Icon")->value.text(), "\"main.frx\":0000");
    EXPECT_EQ(f.find(form, "Missing"), nullptr);

    // Blocks are objects whose members keep their own names and values.
    const DesignerProperty* buttons = f.find(control(f, "tbrMain"), "Buttons");
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->value.kind, ValueKind::Object);
    EXPECT_EQ(buttons->value.text(), "{66833FE8-8583-11D1-B16A-00C0F0283628}");
    ASSERT_EQ(f.members(*buttons).size(), 3u);
    const DesignerProperty* b1 = f.find_Member(*buttons, "Button1");
    ASSERT_NE(b1, nullptr);
    EXPECT_EQ(f.find_Member(*b1, "Key")->value.text(), "New");
    EXPECT_EQ(f.find_Member(*b1, "Object.ToolTipText")->value.text(), "New file");
    EXPECT_EQ(f.find_Member(*f.find_Member(*buttons, "Button2"), "Object.ToolTipText")->value.text(),
              "Open file");
    const DesignerProperty* font = f.find(control(f, "fraOuter"), "Font");
    EXPECT_EQ(font->value.kind, ValueKind::Object);
    EXPECT_EQ(f.find_Member(*font, "Name")->value.text(), "MS Sans Serif");
    EXPECT_EQ(f.find_Member(*font, "Size")->value.number(), 8.25);

    // Side-file records: $ string, 1-byte and FF-length Text, lists.
    EXPECT_EQ(text_Of(f, control(f, "fraOuter"), "Caption"),
              "Programado por el individuo de la izquierda, quien se qued\xC3\xB3 despierto");
    EXPECT_EQ(text_Of(f, control(f, "txtHelp"), "Text"),
              "Help\r\n1 - Select a database\r\n2 - Select a table");
    EXPECT_EQ(text_Of(f, control(f, "txtLong"), "Text"), std::string(300, 'x'));
    EXPECT_EQ(elements_Of(f, control(f, "lstTypes"), "List"),
              (Strings{"str:BIT", "str:BYTE", "str:COUNTER"}));
    EXPECT_EQ(elements_Of(f, control(f, "lstTypes"), "ItemData"), (Strings{"num:0", "num:10", "num:-5"}));
    EXPECT_EQ(elements_Of(f, control(f, "cboEmpty"), "List"), Strings{});
    const DesignerProperty* img = f.find(control(f, "ctlGauge"), "ListImage1");
    EXPECT_EQ(f.find_Member(*img, "Picture")->value.kind, ValueKind::Binary);

    // DesignerControl arrays: one control per element, in file order, with Index.
    Strings array;
    for (int i = 0; i < 3; ++i) {
        const DesignerControl& c = control(f, "lblItem", i);
        array.push_back(value_Text(f.find(c, "Index")->value) + "=" + text_Of(f, c, "Caption"));
    }
    EXPECT_EQ(array, (Strings{"num:2=Two", "num:0=Zero", "num:1=One"}));

    // Name(i) lines: one indexed property at the place of the first.
    const DesignerControl& tab = control(f, "tabMain");
    Strings tab_props;
    for (const DesignerProperty& p : f.properties(tab))
        tab_props.push_back(std::string(p.name()) + (p.indexed ? "[]" : "") + "@" + std::to_string(p.line));
    EXPECT_EQ(tab_props, (Strings{"TabCaption[]@64", "Tab(0).ControlEnabled@65", "Tab(0).Control[]@66",
                                  "Tab(1).ControlEnabled@69"}));
    EXPECT_EQ(elements_Of(f, tab, "TabCaption"), (Strings{"str:First", "str:Second", "str:Third"}));
    EXPECT_EQ(elements_Of(f, tab, "Tab(0).Control"), (Strings{"str:lblItem(0)", "str:lblItem(1)"}));
    EXPECT_EQ(f.find(tab, "TabCaption(0)"), nullptr);

    // Menus: shortcuts are tokens, separators plain captions.
    EXPECT_EQ(value_Text(f.find(control(f, "mnuFileNew"), "Shortcut")->value), "token:^N");
    EXPECT_EQ(value_Text(f.find(control(f, "mnuFileExit"), "Shortcut")->value), "token:^{F12}");
    EXPECT_EQ(text_Of(f, control(f, "mnuSep1"), "Caption"), "-");
    EXPECT_EQ(value_Text(f.find(control(f, "txtHelp"), "MultiLine")->value), "num:-1 'True");
}

TEST(FormsParser, LineEndsIndentationAndFinalLineEndDoNotMatter) {
    const std::string crlf = read_Fixture("main.frm");
    const std::string expected = dump(parse_Ok(crlf, fixture_Loader()));
    std::string lf, tabs, cr;
    for (std::size_t i = 0; i < crlf.size(); ++i) {
        if (crlf[i] == '\r') continue;
        lf += crlf[i];
    }
    bool at_start = true;
    for (char c : lf) {  // leading 3-space steps to tabs
        if (at_start && c == ' ') continue;
        if (at_start && c != ' ') at_start = false;
        tabs += c;
        if (c == '\n') at_start = true;
    }
    for (char c : lf) cr += c == '\n' ? '\r' : c;
    const std::string designer_only = lf.substr(0, lf.find("Attribute VB_Name") - 1);  // no final line end
    for (const std::string* variant : std::vector<const std::string*>{&lf, &tabs, &cr, &designer_only}) {
        FormDesigner f = parse_Ok(*variant, fixture_Loader());
        EXPECT_EQ(dump(f), expected);
        EXPECT_EQ(f.designer_EndLine(), 92u);
    }
    FormDesigner f = parse_Ok(designer_only, fixture_Loader());
    EXPECT_EQ(f.designer_EndOffset(), designer_only.size());
}

TEST(FormsParser, OtherFormLikeFiles) {
    struct Case {
        const char* file;
        const char* root;
        Strings expected;  // a few "control.property = value" facts
    };
    const Case cases[] = {
        {"Gauge.ctl",
         "VB.UserControl Gauge",
         {"Gauge.ControlContainer = num:-1 'True", "Gauge.PropertyPages = binary:\"Gauge.ctx\":0000",
          "Gauge.ToolboxBitmap = binary:\"Gauge.ctx\":001D", "lblValue.Caption = str:0 %"}},
        {"pagGeneral.pag",
         "VB.PropertyPage pagGeneral",
         {"pagGeneral.Caption = str:General", "lstA.ItemData = []", "lstA.List = []"}},
        {"docMain.dob",
         "VB.UserDocument docMain",
         {"docMain.HScrollSmallChange = num:225", "cmdGo.Caption = str:Go"}},
        {"DataReport1.dsr",
         "{78E93846-85FD-11D0-8487-00A0C90DC8A9} DataReport1",
         {"DataReport1.Caption = str:Report", "Section4._Version = num:393216"}},
        {"mdiMain.frm",
         "VB.MDIForm mdiMain",
         {"mdiMain.Caption = str:Main", "picBar.Align = num:1 'Align Top"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        FormDesigner f = parse_Ok(read_Fixture(c.file), fixture_Loader(), c.file);
        EXPECT_EQ(std::string(f.root().type()) + " " + std::string(f.root().name()), c.root);
        Strings facts;
        for (const DesignerControl& ctl : f.controls())
            for (const DesignerProperty& p : f.properties(ctl)) {
                std::string v;
                if (p.indexed) {
                    v = "[";
                    for (const DesignerValue& e : f.elements(p)) v += value_Text(e) + ",";
                    v += "]";
                } else {
                    v = value_Text(p.value);
                }
                const std::string fact = std::string(ctl.name()) + "." + std::string(p.name()) + " = " + v;
                if (std::find(c.expected.begin(), c.expected.end(), fact) != c.expected.end())
                    facts.push_back(fact);
            }
        EXPECT_EQ(facts, c.expected);
        EXPECT_TRUE(f.warnings().empty());
    }
}

TEST(FormsParser, ValuesAsTheModelsVariant) {
    const std::string bytes =
        "VERSION 5.00\nBegin VB.Form F\n"
        "   Caption = \"Hi\"\n   Visible = 0   'False\n   MDIChild = -1  'True\n"
        "   WindowState = 0  'Normal\n   BackColor = &H8000000F&\n   Shortcut = ^N\n"
        "   BeginProperty Font \n   EndProperty\n   Icon = \"F.frx\":0000\nEnd\n";
    FormDesigner f = parse_Ok(bytes, memory_Loader({{"F.frx", "x"}}));
    struct Case {
        const char* name;
        PropertyValue::Kind kind;
        std::string text;
    };
    const Case cases[] = {
        {"Caption", PropertyValue::Kind::Text, "Hi"},
        {"Visible", PropertyValue::Kind::Boolean, "False"},
        {"MDIChild", PropertyValue::Kind::Boolean, "True"},
        {"WindowState", PropertyValue::Kind::Number, "0"},
        {"BackColor", PropertyValue::Kind::Number, "-2147483633"},
        {"Shortcut", PropertyValue::Kind::Token, "^N"},
        {"Font", PropertyValue::Kind::Object, ""},
        {"Icon", PropertyValue::Kind::Object, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DesignerProperty* p = f.find(f.root(), c.name);
        ASSERT_NE(p, nullptr);
        const PropertyValue v = to_PropertyValue(p->value, p->name());
        EXPECT_EQ(v.kind(), c.kind);
        if (v.reads_AsText()) {
            EXPECT_EQ(v.as_Text(), c.text);
        }
    }
    EXPECT_EQ(to_PropertyValue(f.find(f.root(), "BackColor")->value).spelling(), "&H8000000F&");
}
