// The .vbp/.vbg line reader on the key forms real project files use: which
// lines are members, what their names and paths are, and that every byte
// comes back unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "environment/vb6/ProjectFile.h"
#include "environment/vb6/VbPath.h"

using namespace QJ_Language_AddIn::vb6;

TEST(ProjectFileLines, MembersOfEveryKindAndOtherKeysKept) {
    const std::string vbp =
        "Type=Exe\r\n"
        "Reference=*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#..\\..\\stdole2.tlb#OLE Automation\r\n"
        "Reference=*\\G{D486E66A-0000-0000-0000-000000000000}#2b.0#0#..\\bin\\Fp.dll#Form=Fp 2.0\r\n"
        "Object={F9043C88-F6F2-101A-A3C9-08002B2F49FB}#1.2#0; comdlg32.ocx\r\n"
        "Object=*\\A..\\control-source\\NewTabCtl.vbp\r\n"
        "Form=Main Editor.frm\r\n"
        "Module=mdMST; Shared\\mdMST.bas\r\n"
        "Class=cAsyncSocket; ..\\..\\src\\cAsyncSocket.cls\r\n"
        "UserControl=Shared\\AlphaBlendLabel.ctl\r\n"
        "PropertyPage=pag\\pagNewTabGeneral.pag\r\n"
        "UserDocument=ActvDoc1.dob\r\n"
        "Designer=DataRpt.Dsr\r\n"
        "RelatedDoc=ChessBrainVB.ini\r\n"
        "ResFile32=\"Resources\\Resources.res\"\r\n"
        "Module=NoName.bas\r\n"
        "Startup=\"Sub Main\"\r\n"
        "Name=\"tsEDIT\"\r\n"
        "FavorPentiumPro(tm)=0\r\n"
        "\r\n"
        "[MS Transaction Server]\r\n"
        "AutoRefresh=1\r\n"
        "[VBCompiler]\r\n"
        "Form=not a member.frm\r\n"
        "Name=\"not the project\"\r\n";
    const ProjectFile f = ProjectFile::parse(vbp);
    std::vector<std::string> got;
    for (const ProjectMember& m : f.members())
        got.push_back(m.key + "|" + m.name + "|" + m.path + "@" + std::to_string(m.line));
    EXPECT_EQ(got, (std::vector<std::string>{
                       "Form||Main Editor.frm@5",
                       "Module|mdMST|Shared\\mdMST.bas@6",
                       "Class|cAsyncSocket|..\\..\\src\\cAsyncSocket.cls@7",
                       "UserControl||Shared\\AlphaBlendLabel.ctl@8",
                       "PropertyPage||pag\\pagNewTabGeneral.pag@9",
                       "UserDocument||ActvDoc1.dob@10",
                       "Designer||DataRpt.Dsr@11",
                       "RelatedDoc||ChessBrainVB.ini@12",
                       "ResFile32||Resources\\Resources.res@13",
                       "Module||NoName.bas@14",
                   }));
    EXPECT_EQ(f.value("Name"), "\"tsEDIT\"");
    EXPECT_EQ(unquote(*f.value("startup")), "Sub Main");
    EXPECT_EQ(f.value("FavorPentiumPro(tm)"), "0");
    EXPECT_EQ(f.values("Object").size(), 2u);
    EXPECT_EQ(f.value("AutoRefresh"), std::nullopt);
    EXPECT_EQ(f.write(), vbp);
    for (const std::string& variant :
         {std::string("Type=Exe\nForm=a.frm\n[X]\nY=1"), std::string("Form=a.frm")}) {
        const ProjectFile g = ProjectFile::parse(variant);
        EXPECT_EQ(g.write(), variant);
        ASSERT_EQ(g.members().size(), 1u);
        EXPECT_EQ(g.members()[0].path, "a.frm");
    }
}

TEST(ProjectFileLines, GroupFile) {
    const std::string vbg =
        "VBGROUP 5.0\r\n"
        "Project=control-source\\NewTabCtl.vbp\r\n"
        "StartupProject=test in source code\\Test.vbp\r\n"
        "Project=test in source code\\TDIForms test\\TDIFormsTest.vbp\r\n";
    const ProjectFile g = ProjectFile::parse(vbg);
    EXPECT_TRUE(g.members().empty());
    EXPECT_EQ(g.values("Project"),
              (std::vector<std::string>{"control-source\\NewTabCtl.vbp",
                                        "test in source code\\TDIForms test\\TDIFormsTest.vbp"}));
    EXPECT_EQ(g.value("StartupProject"), "test in source code\\Test.vbp");
    EXPECT_EQ(g.write(), vbg);
}

TEST(ProjectFileLines, ParentFoldersFromARelativeOrSlashEndedBase) {
    namespace fs = std::filesystem;
    const fs::path app = (fs::path(QJ_TEST_DATA_DIR) / "vb6/projects/demo/App").lexically_normal();
    const fs::path shared = app.parent_path() / "Shared" / "Shared.bas";
    std::error_code ec;
    const fs::path relative_app = fs::relative(app, fs::current_path(), ec);
    ASSERT_FALSE(ec);
    const fs::path bases[] = {app, relative_app, app.string() + "/"};
    for (const fs::path& base : bases)
        for (const char* path : {"..\\SHARED\\shared.bas", "FORMS\\..\\..\\shared\\Shared.bas"}) {
            SCOPED_TRACE(base.string() + " + " + path);
            PathResolver r;
            const auto got = r.resolve(base, path);
            ASSERT_TRUE(got);
            EXPECT_TRUE(fs::equivalent(*got, shared));
        }
}

// Keys and values padded with blanks: spaces and tabs both count, as the
// shared trim of the text formats takes them (a space-only trim would drop
// the tab-padded members).
TEST(ProjectFileLines, BlanksAroundKeysAndValuesAreSpacesAndTabs) {
    const struct {
        const char* line;
        const char* key;
        const char* name;
        const char* path;
    } cases[] = {
        {"Form=A.frm", "Form", "", "A.frm"},
        {" Form =A.frm", "Form", "", "A.frm"},
        {"\tModule\t=\tM;\tM.bas\t", "Module", "M", "M.bas"},
        {"ResFile32=\t\"R.res\" ", "ResFile32", "", "R.res"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string bytes = std::string(c.line) + "\r\n";
        const ProjectFile f = ProjectFile::parse(bytes);
        ASSERT_EQ(f.members().size(), 1u);
        EXPECT_EQ(f.members()[0].key, c.key);
        EXPECT_EQ(f.members()[0].name, c.name);
        EXPECT_EQ(f.members()[0].path, c.path);
        EXPECT_EQ(f.write(), bytes);
    }
}

TEST(ProjectFileLines, AReferenceGoesAfterTypeAndTheOtherReferences) {
    const std::string ref = "*\\G{6050F1CF-2F6A-427C-910A-7A8EE5F69102}#1.0#0#QJ_Language.dll#QJ_Language";
    const std::string line = "Reference=" + ref;
    struct Case {
        std::string vbp, expected;
    };
    const std::string bom = "\xEF\xBB\xBF";
    const Case cases[] = {
        {"Type=Exe\r\nObject=*\\A..\\c.vbp\r\nForm=a.frm\r\n",
         "Type=Exe\r\n" + line + "\r\nObject=*\\A..\\c.vbp\r\nForm=a.frm\r\n"},
        {"Type=Exe\nReference=*\\Gx#1.0#0#a#b\nName=\"A\"\n[X]\nReference=no\n",
         "Type=Exe\nReference=*\\Gx#1.0#0#a#b\n" + line + "\nName=\"A\"\n[X]\nReference=no\n"},
        // Last in the file, which ends without a line end; before sections.
        {"Type=Exe", "Type=Exe\r\n" + line},
        {"Type=Exe\r\n[X]\r\n", "Type=Exe\r\n" + line + "\r\n[X]\r\n"},
        // No Type= line: first, after a byte order mark.
        {bom + "Form=a.frm\r\n", bom + line + "\r\nForm=a.frm\r\n"},
        {"", line + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vbp);
        ProjectFile f = ProjectFile::parse(c.vbp);
        const std::size_t members = f.members().size();
        f.add_Reference(ref);
        EXPECT_TRUE(f.changed());
        EXPECT_EQ(f.write(), c.expected);
        // Member lines still point at their lines.
        ASSERT_EQ(f.members().size(), members);
        for (const ProjectMember& m : f.members()) EXPECT_EQ(f.line(m.line).substr(0, 5), "Form=");
    }
}

TEST(ProjectFileLines, ReferenceValuesReadAndWrittenAsTheIdeDoes) {
    const ReferenceFields fp =
        parse_Reference("*\\G{D486E66A-0000-0000-0000-000000000000}#2b.0#409#..\\bin\\Fp.dll#Fp #2");
    EXPECT_EQ(fp.guid, "{D486E66A-0000-0000-0000-000000000000}");
    EXPECT_EQ(fp.major, 43);
    EXPECT_EQ(fp.minor, 0);
    EXPECT_EQ(fp.locale, 1033);
    EXPECT_EQ(fp.path, "..\\bin\\Fp.dll");
    EXPECT_EQ(fp.description, "Fp #2");
    EXPECT_EQ(reference_Value(fp),
              "*\\G{D486E66A-0000-0000-0000-000000000000}#2b.0#409#..\\bin\\Fp.dll#Fp #2");
    const ReferenceFields project = parse_Reference("*\\A..\\Other\\Other.vbp");
    EXPECT_EQ(project.guid, "");
    EXPECT_EQ(project.path, "..\\Other\\Other.vbp");
    EXPECT_EQ(reference_Value(project), "*\\A..\\Other\\Other.vbp");
    // Damaged values give what they hold, never more.
    for (const char* bad : {"", "*\\G", "*\\G{x}#zz.-1", "#.#"}) {
        SCOPED_TRACE(bad);
        const ReferenceFields f = parse_Reference(bad);
        EXPECT_EQ(f.major, 0);
        EXPECT_EQ(f.minor, 0);
        EXPECT_TRUE(f.path.empty());
    }
}
