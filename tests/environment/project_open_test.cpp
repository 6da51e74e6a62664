// Opening the VB6 project fixtures: components, types, names, paths, the
// designer's controls and properties, side-file records, code lines,
// warnings, groups and code pages.
#include <QJ_Language/Codepage.h>
#include <QJ_Language/Error.h>
#include <gtest/gtest.h>

#include "ErrorNumber.h"

#include <algorithm>

#include "environment/Errors.h"
#include "environment/vb6/Vb6Environment.h"
#include "project_support.h"

namespace {

using namespace QJ_Language_AddIn;
using project_test::fixtures;

// Builds the fixture path under fixtures() and opens it with the named code page. The default
// suits every fixture here except the Cyrillic one, which passes its own.
std::unique_ptr<vb6::Vb6Environment> open_Fixture(const std::string& rel,
                                                  const char* codepage = "windows-1252") {
    return vb6::Vb6Environment::open((fixtures() / rel).string(), QJ_Language::Codepage::get(codepage));
}

// True when any warning contains part as a substring, so a test can match a file-and-message
// fragment without depending on the rest of the warning text.
bool has_Warning(const std::vector<std::string>& warnings, const std::string& part) {
    return std::any_of(warnings.begin(), warnings.end(),
                       [&](const std::string& w) { return w.find(part) != std::string::npos; });
}

// Opens the demo project afresh for each test, so lookups or edits made in one test cannot leak
// into another.
class DemoProject : public ::testing::Test {
protected:
    void SetUp() override {
        env = open_Fixture("demo/App/Demo.vbp");
        // The project pointer is owned by env and stays valid only while env lives, which is why
        // both are kept as members.
        project = env->ActiveVBProject();
        // Asserting in SetUp stops the test before any helper dereferences a null project.
        ASSERT_NE(project, nullptr);
    }
    // Item raises for an unknown name rather than returning null (see LookupsAndTheirErrors), so
    // this helper can return a reference.
    VBComponent& component(std::string_view name) { return project->VBComponents().Item(name); }
    // Goes through the component's designer, so callers must name a component that has one; a
    // plain module's Designer() is null.
    VBControl& control(std::string_view form, std::string_view name) {
        return component(form).Designer()->VBControls().Item(name);
    }
    std::unique_ptr<vb6::Vb6Environment> env;
    VBProject* project = nullptr;
};

TEST_F(DemoProject, ComponentsInProjectFileOrderWithNamesFromTheFilesAndTypes) {
    // Paths in other letter case (folders too), with spaces, ..\, names
    // swapped against the file names, MDI form, designers and resource file.
    const std::vector<std::pair<std::string, int>> expected = {
        {"frmMain", 5},      {"Declaration_Module", 1},
        {"Sub_Module", 1},   {"NewTabTheme", 2},
        {"frmMdi", 6},       {"Gtxt", 8},
        {"frmDialog", 5},    {"SharedCode", 1},
        {"pagGeneral", 7},   {"UserDocument1", 9},
        {"DataReport1", 11}, {"Demo.res", 4},
    };
    // Twelve entries: Missing.frm is skipped with a warning while the resource file still counts
    // as a component, so this count checks both.
    ASSERT_EQ(project->VBComponents().Count(), expected.size());
    std::size_t i = 0;
    // Iteration must follow the project file's order; i pairs each component with the expected
    // entry at the same position.
    for (VBComponent& c : project->VBComponents()) {
        EXPECT_EQ(c.Name(), expected[i].first);
        // The type is compared as a number so a mismatch prints both values, with the component's
        // name attached.
        EXPECT_EQ(type_Number(c.Type()), expected[i].second) << c.Name();
        ++i;
    }
    EXPECT_EQ(project->Name(), "Demo");
    // The stored file name is normalized, so the expected path is normalized too; a raw join could
    // differ in dot segments or separators.
    EXPECT_EQ(project->FileName(), (fixtures() / "demo/App/Demo.vbp").lexically_normal().string());
    // A project that has just been opened counts as saved.
    EXPECT_TRUE(project->Saved());
    // The component is named Declaration_Module but its file is Subs.bas: the name comes from the
    // file's contents, not from its file name.
    auto& subs = static_cast<vb6::Vb6Component&>(component("Declaration_Module"));
    EXPECT_EQ(subs.path().filename(), "Subs.bas");
    // SharedCode lies outside the project folder, reached through ..\, and its stored path is
    // resolved and normalized.
    EXPECT_EQ(static_cast<vb6::Vb6Component&>(component("SharedCode")).path(),
              (fixtures() / "demo/Shared/Shared.bas").lexically_normal());
}

TEST_F(DemoProject, MissingFileIsAWarningAndTheRestOpens) {
    // Warnings are read from the vb6 project type, so the interface pointer is downcast; this
    // relies on the environment's projects being Vb6Project objects.
    const auto& w = static_cast<vb6::Vb6Project*>(project)->warnings();
    // Exactly one warning, the missing form, so nothing else in the demo fixture may produce one.
    ASSERT_EQ(w.size(), 1u);
    EXPECT_NE(w[0].find("Form=Missing.frm: file not found"), std::string::npos);
    // A [Section] line that looks like a member is not one.
    EXPECT_EQ(project->VBComponents().Find("not a member"), nullptr);
}

TEST_F(DemoProject, LookupsAndTheirErrors) {
    // Name lookup ignores letter case, and both spellings give the very same object, compared by
    // address.
    EXPECT_EQ(&component("FRMMAIN"), &component("frmMain"));
    // error_Number runs the lambda and returns the number of the error it raised; an unknown name
    // raises the subscript error.
    EXPECT_EQ(error_Number([&] { component("NoSuchThing"); }), QJ_Language::kErrSubscript);
    // A module has no designer, and its Properties() is an empty collection rather than an error.
    EXPECT_EQ(component("Sub_Module").Designer(), nullptr);
    EXPECT_EQ(component("Sub_Module").Properties().Count(), 0u);
    // A resource file has no code module; asking for one raises object-not-set instead of
    // returning null.
    EXPECT_EQ(error_Number([&] { component("Demo.res").CodeModule(); }), kErrObjectNotSet);
    EXPECT_EQ(error_Number([&] { control("frmMain", "NoSuchControl"); }), QJ_Language::kErrSubscript);
    // Unknown property names raise as well, so Item never yields a null.
    EXPECT_EQ(error_Number([&] { control("frmMain", "cmdOK").Properties().Item("Nope"); }),
              QJ_Language::kErrSubscript);
}

TEST_F(DemoProject, ComponentPropertiesAreTheDesignersOwn) {
    // The component's properties are the ones from the form's own designer block.
    Properties& p = component("frmMain").Properties();
    // Quotes and non-ASCII letters survive decoding from the project's code page into UTF-8 text.
    EXPECT_EQ(p.Item("Caption").Value().as_Text(), "Main \"window\" \u00e9t\u00e9");
    EXPECT_EQ(p.Item("Tag").Value().as_Text(), "main-tag");
    EXPECT_EQ(p.Item("Name").Value().as_Text(), "frmMain");
    // Font and Icon are not plain values, so both read as objects.
    EXPECT_TRUE(p.Item("Font").Value().is_Object());
    EXPECT_TRUE(p.Item("Icon").Value().is_Object());
    // Asking an object value for text raises a type mismatch instead of converting it.
    EXPECT_EQ(error_Number([&] { (void)p.Item("Icon").Value().as_Text(); }), QJ_Language::kErrTypeMismatch);
    // Numeric properties read back as numbers, not as text.
    EXPECT_EQ(p.Item("ClientHeight").Value().as_Number(), 3195);
    // A caption far into a large side file (offset with five hex digits).
    EXPECT_EQ(component("frmMdi").Properties().Item("Caption").Value().as_Text().substr(0, 12),
              "MDI caption ");
}

TEST_F(DemoProject, ControlsInDesignerOrderWithNestingArraysAndMenus) {
    VBControls& controls = component("frmMain").Designer()->VBControls();
    std::vector<std::string> names;
    for (VBControl& c : controls) {
        std::string n = c.Properties().Item("Name").Value().as_Text();
        const double index = c.Properties().Item("Index").Value().as_Number();
        // Index is negative for controls outside an array, so only array members get the "(n)"
        // suffix; an index of 2.0 gives "Label1(2)".
        if (index >= 0) n += "(" + std::to_string(static_cast<int>(index)) + ")";
        names.push_back(n);
    }
    // Designer order: containers before their children, array members as they appear in the file
    // (2, 0, 1, unsorted), and menus last.
    const std::vector<std::string> expected = {
        "Toolbar1",  "Frame1",   "Picture1", "cmdOK",      "Label1(2)",  "Label1(0)",
        "Label1(1)", "txtNotes", "txtLong",  "lblAbout",   "lstColours", "cboEmpty",
        "SSTab1",    "Gtxt1",    "mnuFile",  "mnuFileNew", "mnuSep1",    "mnuFileDebug"};
    EXPECT_EQ(names, expected);
    // A user control from the same project gets a class name qualified with the project's name.
    EXPECT_EQ(control("frmMain", "Gtxt1").ClassName(), "Demo.Gtxt");
    // The bare array name resolves to a single member of the Label1 array, whose caption is
    // checked here.
    EXPECT_EQ(control("frmMain", "Label1").Properties().Item("Caption").Value().as_Text(), "Third");
    // Menu shortcuts read back as text in their ^ notation, braced key names included.
    EXPECT_EQ(control("frmMain", "mnuFileNew").Properties().Item("Shortcut").Value().as_Text(), "^N");
    EXPECT_EQ(control("frmMain", "mnuFileDebug").Properties().Item("Shortcut").Value().as_Text(), "^{F12}");
    EXPECT_EQ(control("frmMain", "mnuSep1").Properties().Item("Caption").Value().as_Text(), "-");
    // A boolean compares equal only to PropertyValue::Boolean, not to a number or text.
    EXPECT_EQ(control("frmMain", "cmdOK").Properties().Item("Default").Value(), PropertyValue::Boolean(true));
}

TEST_F(DemoProject, SideFileRecordsAndIndexedProperties) {
    auto text = [&](std::string_view ctl, std::string_view prop) {
        return control("frmMain", ctl).Properties().Item(prop).Value().as_Text();
    };
    // Side-file records store their length in one of three widths; the trailing comments note
    // which width each fixture uses.
    EXPECT_EQ(text("txtNotes", "Text"), "Line one\r\nLine two, \"quoted\"\r\n\tTabbed");  // 1-byte length
    std::string long_text;
    // Forty copies of an 11-byte phrase make 440 bytes, too long for a 1-byte length, so this
    // record needs the FF-prefixed 2-byte form.
    for (int i = 0; i < 40; ++i) long_text += "Long text. ";
    EXPECT_EQ(text("txtLong", "Text"), long_text);  // FF + 2-byte length
    // Only 25 bytes are compared: 23 ASCII characters plus the two UTF-8 bytes of the accented
    // letter.
    EXPECT_EQ(text("lblAbout", "Caption").substr(0, 25), "About this program: caf\u00e9");  // 4-byte length

    Property& list = control("frmMain", "lstColours").Properties().Item("List");
    // List has one index dimension, and its entries are read by a zero-based index.
    ASSERT_EQ(list.NumIndices(), 1);
    EXPECT_EQ(list.IndexedValue(0).as_Text(), "Red");
    EXPECT_EQ(list.IndexedValue(2).as_Text(), "Blue \u00e9");
    // The list holds entries 0 to 2, so index 3 raises the subscript error.
    EXPECT_EQ(error_Number([&] { (void)list.IndexedValue(3); }), QJ_Language::kErrSubscript);
    // Value() on an indexed property raises wrong-arguments, since an index is required.
    EXPECT_EQ(error_Number([&] { (void)list.Value(); }), kErrWrongArguments);
    Property& data = control("frmMain", "lstColours").Properties().Item("ItemData");
    // ItemData entries are numbers, one for each List entry.
    EXPECT_EQ(data.IndexedValue(2).as_Number(), 200);
    Property& empty = control("frmMain", "cboEmpty").Properties().Item("List");
    // An empty list has no index 0; reading it raises instead of giving an empty value.
    EXPECT_EQ(error_Number([&] { (void)empty.IndexedValue(0); }), QJ_Language::kErrSubscript);

    Property& tabs = control("frmMain", "SSTab1").Properties().Item("TabCaption");
    EXPECT_EQ(tabs.NumIndices(), 1);
    EXPECT_EQ(tabs.IndexedValue(1).as_Text(), "Advanced");
    // Tabs is a plain value while TabCaption is indexed; with three tabs, index 1 is the second
    // caption.
    EXPECT_EQ(control("frmMain", "SSTab1").Properties().Item("Tabs").Value().as_Number(), 3);

    // Opaque control streams are objects, not text.
    EXPECT_TRUE(control("frmMain", "Gtxt1").Properties().Item("Settings").Value().is_Object());
    // Property pages have designers and controls too, and their indexed lists read the same way.
    Property& pages =
        component("pagGeneral").Designer()->VBControls().Item("lstModes").Properties().Item("List");
    EXPECT_EQ(pages.IndexedValue(1).as_Text(), "Two");
}

TEST_F(DemoProject, CodeModuleShowsTheCodeWindowLines) {
    CodeModule& code = component("frmMain").CodeModule();
    ASSERT_EQ(code.CountOfLines(), 19);
    EXPECT_EQ(code.Lines(1, 1), "Option Explicit");
    // Lines(start, count) is one-based and joins several lines with CR LF, leaving no line end
    // after the last one.
    EXPECT_EQ(code.Lines(5, 3),
              "Public Property Get Title() As String\r\n    Title = Me.Caption\r\nEnd Property");
    EXPECT_EQ(code.Lines(11, 1), "    Me.Caption = \"Hello, \" & _");
    EXPECT_EQ(code.Lines(17, 1), "errorhandler:");
    EXPECT_EQ(code.Lines(18, 1), "    MsgBox \"Caf\u00e9 failed\"");
    EXPECT_EQ(error_Number([&] { (void)code.Lines(20, 1); }), QJ_Language::kErrSubscript);

    CodeModule& cls = component("NewTabTheme").CodeModule();
    EXPECT_EQ(cls.CountOfLines(), 14);
    // No visible line may contain Attribute, since a class's attribute lines are hidden from the
    // code window.
    for (long i = 1; i <= cls.CountOfLines(); ++i)
        EXPECT_EQ(cls.Lines(i, 1).find("Attribute"), std::string::npos) << i;
    EXPECT_EQ(component("Gtxt").CodeModule().Lines(2, 1), "Event Click()");
    // A form without code has zero lines, not one empty line.
    EXPECT_EQ(component("frmDialog").CodeModule().CountOfLines(), 0);  // a form without code
    // LF-only file without a final line end.
    EXPECT_EQ(component("Declaration_Module").CodeModule().Lines(3, 1), "Public gCount As Long");
    EXPECT_EQ(component("frmMdi").CodeModule().CountOfLines(), 4);
}

TEST(ProjectOpen, GroupOpensEveryProjectAndTheStartupOneIsActive) {
    auto env = open_Fixture("group/Group.vbg");
    // Two projects: the group's missing project is skipped with a warning, and at(0) is the first
    // project in group order.
    ASSERT_EQ(env->Count(), 2u);
    EXPECT_EQ(env->at(0).Name(), "CtlLib");
    ASSERT_NE(env->ActiveVBProject(), nullptr);
    // The active project is the group's startup project, not the first one listed.
    EXPECT_EQ(env->ActiveVBProject()->Name(), "TestProject");
    EXPECT_TRUE(has_Warning(env->warnings(), "Project=gone\\Gone.vbp: file not found"));
    VBComponent& form = env->ActiveVBProject()->VBComponents().Item("frmTest");
    VBControl& tab = form.Designer()->VBControls().Item("NewTab1");
    // A control from another project in the group is qualified with that project's name, and its
    // indexed TabCaption comes from the form file.
    EXPECT_EQ(tab.ClassName(), "CtlLib.NewTab");
    EXPECT_EQ(tab.Properties().Item("TabCaption").IndexedValue(0).as_Text(), "Tab 0");
    // Project lookup by name ignores letter case too.
    EXPECT_EQ(env->Item("ctllib").VBComponents().Item("NewTab").Type(), ComponentType::UserControl);
}

TEST(ProjectOpen, TextIsDecodedInTheProjectsCodePage) {
    // The code page is passed to the open; it decodes the project file, the designers, the side
    // files and the code alike.
    auto env = open_Fixture("cyrillic/Cyr.vbp", "windows-1251");
    VBProject& p = *env->ActiveVBProject();
    EXPECT_EQ(p.Name(), "\u041f\u0440\u043e\u0435\u043a\u0442");
    VBComponent& f = p.VBComponents().Item("frmCyr");
    EXPECT_EQ(f.Properties().Item("Caption").Value().as_Text(),
              "\u041d\u0430\u0441\u0442\u0440\u043e\u0439\u043a\u0438...");
    VBControls& c = f.Designer()->VBControls();
    EXPECT_EQ(c.Item("lstNames").Properties().Item("List").IndexedValue(0).as_Text(),
              "\u041e\u0434\u0438\u043d");
    // Fourteen bytes are seven Cyrillic letters, each taking two bytes in UTF-8.
    EXPECT_EQ(c.Item("lblLong").Properties().Item("Caption").Value().as_Text().substr(0, 14),
              "\u0414\u043b\u0438\u043d\u043d\u044b\u0439");
    // Code lines are decoded in the same code page as the designer.
    EXPECT_NE(f.CodeModule().Lines(2, 1).find("\u041e\u043f\u0430\u0448\u043a\u0430"), std::string::npos);
}

TEST(ProjectOpen, MalformedComponentsAreReportedAndTheRestOpens) {
    auto env = open_Fixture("broken/Broken.vbp");
    auto& p = static_cast<vb6::Vb6Project&>(*env->ActiveVBProject());
    // Structure problems are found on opening, side-file ones when the designer is parsed.
    EXPECT_EQ(p.warnings().size(), 2u);
    env->load_Designers();
    const auto& w = p.warnings();
    EXPECT_TRUE(has_Warning(w, "truncated.frm:2: Begin has no matching End")) << ::testing::PrintToString(w);
    EXPECT_TRUE(has_Warning(w, "unbalanced.frm:2: End without Begin"));
    // Side-file problems name the .frx and the byte offset within it where reading failed.
    EXPECT_TRUE(has_Warning(w, "badside.frx: at byte 4096: record offset past the end"));
    EXPECT_TRUE(has_Warning(w, "badside.frx: at byte 0: length 500 runs past the end"));
    // All four components are listed despite the problems, the broken ones included.
    ASSERT_EQ(p.Count(), 4u);
    EXPECT_EQ(p.Item("Good").CodeModule().Lines(2, 1), "Public X As Long");

    VBComponent& cut = p.Item("truncated");
    // Touching a broken designer raises, with the file name and line in the message so the caller
    // sees where the structure broke.
    try {
        cut.Designer();
        FAIL() << "a truncated designer must raise";
    } catch (const QJ_Language::Error& e) {
        EXPECT_EQ(e.number(), QJ_Language_AddIn::kErrLoadingFile);
        EXPECT_NE(std::string(e.what()).find("truncated.frm:2"), std::string::npos) << e.what();
    }
    // Every way into the broken component raises the same loading error, edits and renames
    // included, so it cannot be changed.
    EXPECT_EQ(error_Number([&] { cut.Properties(); }), QJ_Language_AddIn::kErrLoadingFile);
    EXPECT_EQ(error_Number([&] { cut.CodeModule().AddFromString("x"); }), QJ_Language_AddIn::kErrLoadingFile);
    EXPECT_EQ(error_Number([&] { cut.set_Name("Fixed"); }), QJ_Language_AddIn::kErrLoadingFile);

    // Unreadable side-file records read as objects, not as text.
    VBControls& bad = p.Item("frmBadSide").Designer()->VBControls();
    // A record whose offset lies past the end reads as an object; a record whose length overruns
    // the file does too, so asking it for text is a type mismatch.
    EXPECT_TRUE(bad.Item("lblFar").Properties().Item("Caption").Value().is_Object());
    EXPECT_EQ(error_Number([&] { (void)bad.Item("lblLong").Properties().Item("Caption").Value().as_Text(); }),
              QJ_Language::kErrTypeMismatch);
}

TEST(ProjectOpen, UnreadableProjectFileRaisesNamingIt) {
    try {
        // FAIL() is reached only if the open returns normally.
        open_Fixture("demo/App/NoSuch.vbp");
        FAIL();
    } catch (const QJ_Language::Error& e) {
        EXPECT_EQ(e.number(), QJ_Language_AddIn::kErrLoadingFile);
        // The message names the project file that could not be read.
        EXPECT_NE(std::string(e.what()).find("NoSuch.vbp"), std::string::npos);
    }
}

TEST(ProjectOpen, TextFilesAreTheSourceFilesTheOpenReads) {
    // Before a project is opened, its source files are found from the project
    // files alone: the same files as the model's components with a code
    // module, in the same order (a resource file, a missing file and a
    // missing project of a group left out).
    for (const char* rel : {"demo/App/Demo.vbp", "group/Group.vbg", "broken/Broken.vbp"}) {
        SCOPED_TRACE(rel);
        const std::string file = (fixtures() / rel).string();
        const auto cp = QJ_Language::Codepage::get("windows-1252");
        // Opens the project the ordinary way to build the expected list from the model.
        auto env = vb6::Vb6Environment::open(file, cp);
        std::vector<std::string> expected;
        // Only components with a code module have a text file, and FileNames(1) is the first file
        // name of each.
        for (VBProject& p : env->VBProjects())
            for (VBComponent& c : p.VBComponents())
                if (has_CodeModuleType(c.Type())) expected.push_back(c.FileNames(1));
        // text_Files reads only the project or group files, yet must give the same files in the
        // same order.
        const std::vector<std::string> listed = FileEnvironment::text_Files(file, cp);
        EXPECT_EQ(listed, expected);
        EXPECT_FALSE(listed.empty());
        // A resource file never appears, even though it is a component.
        for (const std::string& f : listed) EXPECT_NE(std::filesystem::path(f).extension(), ".res") << f;
    }
    // An unreadable project file gives an empty list here rather than raising as open does.
    EXPECT_TRUE(FileEnvironment::text_Files((fixtures() / "demo/App/NoSuch.vbp").string()).empty());
}

TEST(ProjectPaths, ResolvedWithoutRegardToCase) {
    // Resolves a project-style path against a base folder, matching each segment to the names on
    // disk without regard to letter case; the result is empty when nothing matches.
    vb6::PathResolver r;
    const auto base = fixtures() / "demo/App";
    // Backslash paths in any letter case resolve to the real names on disk; . and .. segments are
    // honoured and a folder resolves too, while a drive-letter path and the empty path do not.
    struct Case {
        const char* path;
        const char* expected;  // relative to demo/, empty: not found
    } cases[] = {
        {"FORMS\\FRMMAIN.FRM", "App/Forms/frmMain.frm"},
        {"my forms\\DIALOG BOX.frm", "App/My Forms/Dialog Box.frm"},
        {"..\\SHARED\\shared.bas", "Shared/Shared.bas"},
        {".\\pag\\..\\Subs.bas", "App/Subs.bas"},
        {"Forms", "App/Forms"},
        {"Missing.frm", ""},
        {"C:\\Windows\\x.bas", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        const auto got = r.resolve(base, c.path);
        // An empty expected string means the resolve must fail.
        if (*c.expected == 0) {
            EXPECT_FALSE(got) << c.path;
        } else {
            ASSERT_TRUE(got) << c.path;
            // Both sides are normalized, so only a difference in the resolved target can fail the
            // comparison.
            EXPECT_EQ(*got, (fixtures() / "demo" / c.expected).lexically_normal()) << c.path;
        }
    }
}

}  // namespace
