// Texts of component and control properties: what is stored under which
// name, what is logged as ignored and why.
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/ControlTexts.h"

using namespace engine_test;

namespace {

// The names of the window's database entries, in database order.
std::vector<std::string> names(const frmAddIn& window) {
    std::vector<std::string> out;
    for (const auto& entry : window.database().indexes) out.push_back(entry.Name);
    return out;
}

// Whether the log contains the text anywhere.
bool logged(std::string_view log, const std::string& text) {
    return log.find(text) != std::string_view::npos;
}

}  // namespace

// The expected names follow the order the texts are stored in, so "   OK" in Text1.Text is entry
// 6, after the caption, cmdOK, Label1(2) and the two list elements. Its leading blanks are kept.
// Empty Tags, the one-letter ToolTipText, the Font object and Label2's numeric values are logged
// as ignored. DataField is never considered, so it is never logged.
TEST(PropertyExtraction, StoresControlTextsUnderTheirParameterNames) {
    Fixture f;
    auto& form = f.project.add_Component("frmMain", ComponentType::VBForm)
                     .with_Property("Caption", "Main window")
                     .with_Property("Tag", "");
    form.add_Control("cmdOK").with_Property("Caption", "OK").with_Property("Tag", "");
    form.add_Control("Label1", 2, "VB.Label").with_Property("Caption", "Hello");
    form.add_Control("lstColors", -1, "VB.ListBox").with_IndexedProperty("List", {"Red", "Green"});
    form.add_Control("Text1", -1, "VB.TextBox")
        .with_Property("Text", "   OK")
        .with_Property("ToolTipText", "A")
        .with_Property("DataField", "Customer")  // never a text
        .with_Property("Font", PropertyValue::Object("Font"));
    form.add_Control("Label2", -1, "VB.Label").with_Property("Caption", "12").with_Property("Tag", 12);
    f.project.add_Component("PropertyPage1", ComponentType::PropPage).with_Property("Caption", "Page");
    // PropertyPage1's own caption is stored, but its control Check1 gets no entry.
    f.project.component("PropertyPage1").add_Control("Check1").with_Property("Caption", "Never visited");
    f.open();
    f.run();

    const std::vector<std::string> expected = {
        "Project1.frmMain.Caption",           "Project1.frmMain.cmdOK.Caption",
        "Project1.frmMain.Label1(2).Caption", "Project1.frmMain.lstColors.List(0)",
        "Project1.frmMain.lstColors.List(1)", "Project1.frmMain.Text1.Text",
        "Project1.PropertyPage1.Caption",
    };
    EXPECT_EQ(names(*f.window), expected);
    EXPECT_EQ(f.window->indexed_Database().get_Translated("English", 6), "   OK");
    const std::string_view ignored = f.window->IgnoredLog();
    EXPECT_TRUE(logged(ignored, "Project1.frmMain.cmdOK.Tag ignored because doesn't contain a valid value"));
    EXPECT_TRUE(logged(ignored, "Project1.frmMain.Text1.ToolTipText ignored because too short"));
    EXPECT_TRUE(logged(ignored,
                       "Project1.frmMain.Text1.Font ignored because doesn't contain a valid property value"));
    EXPECT_TRUE(
        logged(ignored, "Project1.frmMain.Label2.Caption ignored because doesn't contain a valid value"));
    EXPECT_TRUE(logged(ignored, "Project1.frmMain.Label2.Tag ignored because doesn't contain a valid value"));
    EXPECT_FALSE(logged(ignored, "DataField"));
    // The list ends at its last element: no entries for elements past it.
    EXPECT_FALSE(logged(ignored, "lstColors"));
    EXPECT_TRUE(logged(f.window->ReplacedLog(), "Project1.frmMain.Label1(2).Caption"));
    // Seven properties stored: the seven names in expected.
    EXPECT_EQ(f.window->last_Run().properties_stored, 7);
}

// A second run over an unchanged form must store nothing new and replace nothing. Command1's
// caption and both list elements are logged as already stored, so the count is 3. The form's
// caption is not counted among them.
TEST(PropertyExtraction, ASecondRunFindsEveryControlTextStoredElementsIncluded) {
    Fixture f;
    auto& form = f.project.add_Component("Form1", ComponentType::VBForm).with_Property("Caption", "Main");
    form.add_Control("Command1").with_Property("Caption", "OK");
    form.add_Control("List1", -1, "VB.ListBox").with_IndexedProperty("List", {"Red", "Green"});
    f.open();
    f.run();
    const auto first = f.window->database();
    f.run();
    EXPECT_EQ(f.window->database().indexes, first.indexes);
    EXPECT_EQ(f.window->Label_ReplacedCount(), 0);
    const std::string_view ignored = f.window->IgnoredLog();
    for (const char* key : {"Project1.Form1.Command1.Caption", "Project1.Form1.List1.List"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(logged(ignored, std::string(key) + " ignored because already stored into .lan file"));
    }
    EXPECT_EQ(f.window->Label_IgnoredCount(), 3);
    EXPECT_EQ(f.window->last_Run().properties_stored, 0);  // the form's caption is written again, not new
}

// List1 has 31 empty elements and then "Too late": all 31 are counted as ignored and "Too late" is
// never stored. List2's gap of 5 blanks does not stop it, so List(6) is stored. The ignored count
// is 31 plus 5.
TEST(PropertyExtraction, AnIndexedPropertyStopsAfterThirtyInvalidElementsInARow) {
    Fixture f;
    std::vector<PropertyValue> values(31, PropertyValue(""));
    values.push_back("Too late");
    auto& form = f.project.add_Component("Form1", ComponentType::VBForm);
    form.add_Control("List1", -1, "VB.ListBox").with_IndexedProperty("List", values);
    std::vector<PropertyValue> gap = {"First"};
    for (int i = 0; i < 5; ++i) gap.emplace_back("");
    gap.emplace_back("After gap");
    form.add_Control("List2", -1, "VB.ListBox").with_IndexedProperty("List", gap);
    f.open();
    f.run();
    EXPECT_EQ(names(*f.window),
              (std::vector<std::string>{"Project1.Form1.List2.List(0)", "Project1.Form1.List2.List(6)"}));
    EXPECT_EQ(f.window->Label_IgnoredCount(), 31 + 5);
}

TEST(PropertyExtraction, ControlNamesAndValueTests) {
    MemoryEnvironment env;
    auto& form = env.add_Project("P").add_Component("Form1", ComponentType::VBForm);
    // An index is written in parentheses after the name; a control added with no index gets the
    // bare name.
    EXPECT_EQ(get_ControlName(form.add_Control("Label1", 2)), "Label1(2)");
    EXPECT_EQ(get_ControlName(form.add_Control("Label3")), "Label3");
    EXPECT_EQ(count_Controls(form), 2);
    // Leading blanks and non-Latin letters are accepted. A numeric string, a number and blank-only
    // text are not. "#1" is accepted although it ends in a digit.
    EXPECT_TRUE(is_ValidValue("   OK"));
    EXPECT_TRUE(is_ValidValue("Ωμέγα"));
    EXPECT_FALSE(is_ValidValue("12"));
    EXPECT_FALSE(is_ValidValue(12));
    EXPECT_FALSE(is_ValidValue("   "));
    EXPECT_TRUE(is_ValidValue("#1"));
}
