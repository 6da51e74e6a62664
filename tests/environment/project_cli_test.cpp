// qjlang project commands through the real program: the round trip users
// run (`project save` leaves every file byte-identical), listings, errors
// and exit codes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <map>

#include "project_support.h"

namespace {

using project_test::FixtureCopy;
using project_test::slurp;
namespace fs = std::filesystem;

struct CliRun {
    int status = -1;
    std::string out;
};

// Runs qjlang with the arguments (each single-quoted); stderr to /dev/null
// unless asked for.
CliRun qjlang(const std::string& args, bool with_stderr = false) {
    const std::string cmd =
        std::string("'") + QJLANG_EXE + "' " + args + (with_stderr ? " 2>&1" : " 2>/dev/null");
    CliRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

std::string q(const fs::path& p) {
    return "'" + p.string() + "'";
}

// Every regular file under `dir`, by path relative to it, with its bytes.
std::map<std::string, std::string> files_Under(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) out[fs::relative(e.path(), dir).generic_string()] = slurp(e.path());
    return out;
}

TEST(ProjectCli, SaveWithoutEditsWritesNothingAndTheCopyIsByteIdentical) {
    struct Case {
        const char* fixture;
        const char* project;
        const char* options;
        std::size_t copied;  // files in the copy
    } cases[] = {
        {"group", "Group.vbg", "", 0},
        {"cyrillic", "Cyr.vbp", "--codepage windows-1251", 3},
        {"broken", "Broken.vbp", "", 6},
        {"edit", "Edit.vbp", "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        FixtureCopy copy(c.fixture);
        const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
        for (const auto& e : fs::recursive_directory_iterator(copy.dir()))
            if (e.is_regular_file()) fs::last_write_time(e.path(), past);
        const auto before = files_Under(copy.dir());

        CliRun r = qjlang(std::string("project save ") + c.options + " " + q(copy / c.project));
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find(": 0 files written"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find(": 1 files written"), std::string::npos) << r.out;
        EXPECT_EQ(files_Under(copy.dir()), before);
        for (const auto& e : fs::recursive_directory_iterator(copy.dir()))
            if (e.is_regular_file()) EXPECT_EQ(fs::last_write_time(e.path()), past) << e.path();

        const fs::path to = copy.dir().parent_path() / "copy";
        r = qjlang(std::string("project save ") + c.options + " " + q(copy / c.project) + " --to " + q(to));
        EXPECT_EQ(r.status, 0);
        const auto copied = files_Under(to);
        if (c.copied) EXPECT_EQ(copied.size(), c.copied) << r.out;
        EXPECT_GT(copied.size(), 1u);
        for (const auto& [rel, bytes] : copied) EXPECT_EQ(bytes, before.at(rel)) << rel;
        EXPECT_EQ(files_Under(copy.dir()), before);
    }
}

TEST(ProjectCli, CopyRefusesAProjectWithFilesOutsideItsFolder) {
    // Demo.vbp names ..\Shared\Shared.bas.
    FixtureCopy copy("demo");
    const fs::path to = copy.dir().parent_path() / "copy";
    const CliRun r = qjlang("project save " + q(copy / "App/Demo.vbp") + " --to " + q(to), true);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("Shared.bas: outside the folder"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(to / "Demo.vbp"));
    EXPECT_EQ(qjlang("project save " + q(copy / "App/Demo.vbp") + " --to " + q(copy / "App"), true).status,
              1);
}

TEST(ProjectCli, ListShowsComponentsThenWarnings) {
    const CliRun r = qjlang(q(project_test::fixtures() / "demo/App/Demo.vbp").insert(0, "project list "));
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("frmMain\t5\tFORMS\\FRMMAIN.FRM\t19\t18\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Declaration_Module\t1\tSubs.bas\t3\t0\n"), std::string::npos);
    EXPECT_NE(r.out.find("frmMdi\t6\t"), std::string::npos);
    EXPECT_NE(r.out.find("Demo.res\t4\t"), std::string::npos);
    EXPECT_NE(r.out.find("warning: "), std::string::npos);
    EXPECT_NE(r.out.find("Form=Missing.frm: file not found"), std::string::npos);
}

TEST(ProjectCli, ControlsAndLines) {
    const std::string vbp = q(project_test::fixtures() / "demo/App/Demo.vbp");
    const CliRun c = qjlang("project controls " + vbp + " frmMain");
    EXPECT_EQ(c.status, 0);
    for (const char* line :
         {"   Caption = \"Main \"\"window\"\" \xc3\xa9t\xc3\xa9\"\n", "Label1(2) (VB.Label)\n",
          "   List(1) = \"Green\"\n", "   TabCaption(2) = \"About\"\n", "   Shortcut = ^{F12}\n",
          "   Text = \"Line one\" & vbCrLf & \"Line two, \"\"quoted\"\"\" & vbCrLf & Chr(9) & "
          "\"Tabbed\"\n",
          "      Buttons.Button1.Object.ToolTipText = \"New file\"\n"})
        EXPECT_NE(c.out.find(line), std::string::npos) << line << "\n--\n" << c.out;
    const CliRun l = qjlang("project lines " + vbp + " NewTabTheme");
    EXPECT_EQ(l.status, 0);
    EXPECT_EQ(l.out.substr(0, 36), "1\tOption Explicit\n2\tPrivate mName As");
    EXPECT_NE(l.out.find("14\tEnd Function\n"), std::string::npos);
}

TEST(ProjectCli, ErrorsAndExitCodes) {
    const std::string vbp = q(project_test::fixtures() / "demo/App/Demo.vbp");
    CliRun r = qjlang("project lines " + vbp + " NoSuchComponent", true);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("qjlang: component 'NoSuchComponent' not found"), std::string::npos) << r.out;
    r = qjlang("project list " + q(project_test::fixtures() / "nothing.vbp"), true);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("nothing.vbp"), std::string::npos) << r.out;
    r = qjlang("project controls " + q(project_test::fixtures() / "broken/Broken.vbp") + " truncated", true);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("truncated.frm:2: Begin has no matching End"), std::string::npos) << r.out;
    EXPECT_EQ(qjlang("project list").status, 2);
    EXPECT_EQ(qjlang("project list --help").status, 0);
    EXPECT_EQ(qjlang("project list --codepage no-such-page " + vbp).status, 2);
}

}  // namespace
