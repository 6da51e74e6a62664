// A processed project refers to the translation library's type library, so
// that the declarations module's New QJ_Language.Main compiles: the run adds
// the reference through the project's References, once, where the IDE writes
// it, and the save writes it into the project file and nothing else.
#include <gtest/gtest.h>

#include "../environment/ErrorNumber.h"
#include "EngineTestSupport.h"
#include "environment/FileEnvironment.h"

using namespace engine_test;

namespace {

const std::string kLibrary =
    "Reference=*\\G{6050F1CF-2F6A-427C-910A-7A8EE5F69102}#1.0#0#QJ_Language.dll#QJ_Language";
const std::string kStdole =
    "Reference=*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#..\\..\\stdole2.tlb#OLE Automation";
const std::string kModule = "Module=Module1; Module1.bas";
const std::string kDeclarations = "Module=QJ_Language_shared; QJ_Language_shared.bas";

std::string joined(const std::vector<std::string>& lines, const std::string& eol, bool final_eol = true) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        out += lines[i] + (i + 1 < lines.size() || final_eol ? eol : "");
    return out;
}

struct Processed {
    RunReport report;
    std::string vbp;  // the project file after the run and a save
};

// Runs the window over App/App.vbp holding `vbp` (a module with one literal),
// `runs` times, then saves the project as the developer would.
Processed run_Over(const std::string& vbp, bool simulation = false, int runs = 1) {
    TempDir tmp;
    write_Text(tmp.file("App/App.vbp"), vbp);
    write_Text(tmp.file("App/Module1.bas"), "Attribute VB_Name = \"Module1\"\r\nx = \"Hello\"\r\n");
    write_Text(tmp.file("config.ini"), keyword_Config({"zzqq-none"}, {"zzqq-none"}));
    auto env = FileEnvironment::open(tmp.file("App/App.vbp"));
    ScriptedPort port;
    frmAddIn window(port, tmp.file("config.ini"));
    window.set_VBInstance(env.get());
    window.Show();
    window.Check_simulation = simulation ? 1 : 0;
    for (int i = 0; i < runs; ++i) window.cmdProcessProject();
    VBProject& project = *env->ActiveVBProject();
    project.SaveAs(project.FileName());
    return {window.last_Run(), read_Text(tmp.file("App/App.vbp"))};
}

}  // namespace

TEST(LibraryReference, AddedOnceWhereTheIdeWritesReferences) {
    struct Case {
        const char* name;
        std::string vbp;
        std::string expected;  // after the run and a save
        bool simulation = false;
        bool present = false;  // the project referred to the library before
    };
    const std::string name = "Name=\"App\"";
    const std::string object = "Object={F9043C88-F6F2-101A-A3C9-08002B2F49FB}#1.2#0; comdlg32.ocx";
    const std::string elsewhere =
        "Reference=*\\G{6050f1cf-2f6a-427c-910a-7a8ee5f69102}#1.1#0#C:\\Program "
        "Files\\QJ\\QJ_Language.dll#QJ "
        "Language";
    const Case cases[] = {
        {"no references", joined({"Type=Exe", kModule, name}, "\r\n"),
         joined({"Type=Exe", kLibrary, kModule, kDeclarations, name}, "\r\n")},
        {"after other references, before objects",
         joined({"Type=Exe", kStdole, object, kModule, name}, "\r\n"),
         joined({"Type=Exe", kStdole, kLibrary, object, kModule, kDeclarations, name}, "\r\n")},
        {"there already, at another path and version",
         joined({"Type=Exe", elsewhere, kModule, name, "", "[MS Transaction Server]", "AutoRefresh=1"},
                "\r\n"),
         joined({"Type=Exe", elsewhere, kModule, kDeclarations, name, "", "[MS Transaction Server]",
                 "AutoRefresh=1"},
                "\r\n"),
         false, true},
        {"line feeds, no final line end", joined({"Type=Exe", kModule, name}, "\n", false),
         joined({"Type=Exe", kLibrary, kModule, kDeclarations, name}, "\n", false)},
        // The declarations module is added in memory in a simulation too, but
        // no reference: the run changes nothing the developer keeps.
        {"simulation", joined({"Type=Exe", kModule, name}, "\r\n"),
         joined({"Type=Exe", kModule, kDeclarations, name}, "\r\n"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Processed run = run_Over(c.vbp, c.simulation);
        EXPECT_TRUE(run.report.language_file_saved);
        EXPECT_EQ(run.vbp, c.expected);
        EXPECT_EQ(run.report.reference_present, c.present);
        EXPECT_EQ(run.report.reference_added, !c.present && !c.simulation);
    }
}

TEST(LibraryReference, ASecondRunFindsItAndAddsNothing) {
    const Processed run = run_Over(joined({"Type=Exe", kModule}, "\r\n"), false, 2);
    EXPECT_EQ(run.vbp, joined({"Type=Exe", kLibrary, kModule, kDeclarations}, "\r\n"));
    EXPECT_TRUE(run.report.reference_present);
    EXPECT_FALSE(run.report.reference_added);
}

TEST(LibraryReference, AddFromGuidRefusesWhatItCannotAdd) {
    MemoryEnvironment env;
    MemoryProject& project = env.add_Project("App");
    References& refs = project.References();
    const std::string guid = "{6050F1CF-2F6A-427C-910A-7A8EE5F69102}";
    EXPECT_EQ(error_Number([&] { refs.AddFromGuid("{00000000-0000-0000-0000-000000000000}", 1, 0); }),
              kErrLibraryNotRegistered);
    EXPECT_EQ(error_Number([&] { refs.AddFromGuid(guid, 2, 0); }), kErrLibraryNotRegistered);
    EXPECT_EQ(error_Number([&] { refs.AddFromGuid(guid, 1, 1); }), kErrLibraryNotRegistered);
    EXPECT_EQ(refs.Count(), 0u);
    EXPECT_TRUE(project.Saved());

    Reference& added = refs.AddFromGuid("{6050f1cf-2f6a-427c-910a-7a8ee5f69102}", 1, 0);
    EXPECT_EQ(added.Guid(), guid);
    EXPECT_EQ(added.FullPath(), "QJ_Language.dll");
    EXPECT_FALSE(project.Saved());
    EXPECT_EQ(error_Number([&] { refs.AddFromGuid(guid, 1, 0); }), kErrNameConflict);
    EXPECT_EQ(refs.Count(), 1u);
}
