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
