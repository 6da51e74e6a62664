// What a save may write and what a read accepts, over small projects made in
// a temporary folder: only files whose bytes change, never a file that did
// not read as a file of its kind, never a new file outside the project's
// folder; pipes, devices, UTF-16 project files, deep block nesting and
// byte order marks.
#include <QJ_Language/Codepage.h>
#include <QJ_Language/Error.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <random>
#include <vector>

#include "ErrorNumber.h"
#include "environment/FileEnvironment.h"
#include "environment/vb6/ModuleText.h"
#include "project_support.h"

namespace {

using namespace QJ_Language_AddIn;
namespace fs = std::filesystem;
using project_test::slurp;
using project_test::spill;

// Makes a uniquely named folder under the system temporary folder, with a prj subfolder for the
// project so a test can place files both inside and outside it; the destructor removes everything
// and ignores errors.
struct TempTree {
    fs::path root;
    TempTree() {
        std::random_device rd;
        // Two random numbers in the name keep concurrent runs from sharing a folder.
        root = fs::temp_directory_path() / ("qj_safety_" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(root / "prj");
    }
    ~TempTree() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path prj() const { return root / "prj"; }
};

// Opens through the generic FileEnvironment interface, always decoding as windows-1252.
std::unique_ptr<FileEnvironment> open(const fs::path& vbp) {
    return FileEnvironment::open(vbp.string(), QJ_Language::Codepage::get("windows-1252"));
}

// The smallest module text: its name attribute and one line of code, with CR LF line ends.
const std::string kModule = "Attribute VB_Name = \"M\"\r\nOption Explicit\r\n";

// Builds a form whose designer holds a caption plus body inside Begin and End, followed by its
// name attribute and one code line; each body line must end in CR LF.
std::string form(const std::string& name, const std::string& body = {}) {
    return "VERSION 5.00\r\nBegin VB.Form " + name + " \r\n   Caption = \"x\"\r\n" + body +
           "End\r\nAttribute VB_Name = \"" + name + "\"\r\nOption Explicit\r\n";
}

// Joins the warnings with newlines so one find searches them all and a failed check prints the
// lot.
std::string warnings_Of(FileEnvironment& env) {
    std::string all;
    for (const std::string& w : env.warnings()) all += w + "\n";
    return all;
}

TEST(ProjectSafety, SaveWritesOnlyWhatChangedAndNothingItShouldNot) {
    // Each case builds a project with a single component and checks exactly which files a save
    // touches.
    struct Case {
        const char* name;
        const char* member;  // the .vbp line of the component under test
        const char* file;    // its path, relative to the temporary root
        std::string bytes;   // its contents
        bool edit;           // edit its code through the model first
        long edit_error;     // what the edit raises (0: it works)
        bool written;        // the save writes it
    } cases[] = {
        {"unchanged module", "Module=M; M.bas", "prj/M.bas", kModule, false, 0, false},
        {"edited module", "Module=M; M.bas", "prj/M.bas", kModule, true, 0, true},
        {"unchanged, outside by ..", "Module=M; ..\\outside.bas", "outside.bas", kModule, false, 0, false},
        {"edited, outside by ..", "Module=M; ..\\outside.bas", "outside.bas", kModule, true, 0, true},
        {"form that is no form", "Form=NoForm.frm", "prj/NoForm.frm", kModule, true, kErrLoadingFile, false},
        {"binary named as a module", "Module=B; B.bas", "prj/B.bas", std::string("MZ\0\0\x90", 5), true,
         kErrLoadingFile, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempTree t;
        // The component's file is written before the project file that names it.
        spill(t.root / c.file, c.bytes);
        const std::string vbp = std::string("Type=Exe\r\n") + c.member + "\r\nName=\"P\"\r\n";
        spill(t.prj() / "P.vbp", vbp);
        // Both files are dated an hour back, so any rewrite, even of equal bytes, shows as a
        // changed time.
        const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
        fs::last_write_time(t.root / c.file, past);
        fs::last_write_time(t.prj() / "P.vbp", past);

        auto env = open(t.prj() / "P.vbp");
        // Designers are parsed first, so a file that is no form has already failed before the edit
        // is tried.
        env->load_Designers();
        VBComponent& comp = env->ActiveVBProject()->VBComponents().at(0);
        if (c.edit)
            EXPECT_EQ(error_Number([&] { comp.CodeModule().InsertLines(1, "' edited"); }), c.edit_error);
        const auto saved = env->save();
        ASSERT_EQ(saved.size(), 1u);
        // files_written counts only files whose bytes changed; the project file is never one of
        // them here.
        EXPECT_EQ(saved[0].files_written, c.written ? 1u : 0u);
        // The project file is neither rewritten nor touched.
        EXPECT_EQ(fs::last_write_time(t.prj() / "P.vbp"), past);
        EXPECT_EQ(slurp(t.prj() / "P.vbp"), vbp);
        if (c.written) {
            EXPECT_EQ(slurp(t.root / c.file),
                      c.bytes.substr(0, c.bytes.find("Option")) + "' edited\r\nOption Explicit\r\n");
        } else {
            EXPECT_EQ(slurp(t.root / c.file), c.bytes);
            // An unchanged file keeps its old time, so the save did not write it at all.
            EXPECT_EQ(fs::last_write_time(t.root / c.file), past);
        }
        if (c.edit_error) {
            // A component whose file could not be edited is reported as not written, with a
            // message and the file's name.
            ASSERT_EQ(saved[0].not_written.size(), 1u);
            EXPECT_NE(saved[0].not_written[0].message.find("not rewritten"), std::string::npos);
            EXPECT_FALSE(saved[0].not_written[0].file.empty());
        }
    }
}

TEST(ProjectSafety, AFileOutsideTheFolderIsNeverCreated) {
    TempTree t;
    spill(t.root / "outside.bas", kModule);
    // The module lies outside the project folder; its file is removed after the edit, so writing
    // it would create a new file there.
    spill(t.prj() / "P.vbp", "Type=Exe\r\nModule=M; ..\\outside.bas\r\n");
    auto env = open(t.prj() / "P.vbp");
    env->ActiveVBProject()->VBComponents().at(0).CodeModule().InsertLines(1, "' edited");
    fs::remove(t.root / "outside.bas");
    // The save raises a path access error instead of creating that file.
    EXPECT_EQ(error_Number([&] { (void)env->save(); }), QJ_Language::kErrPathAccess);
    EXPECT_FALSE(fs::exists(t.root / "outside.bas"));
}

TEST(ProjectSafety, RoundTripAfterASaveComparesWithTheFileAsSaved) {
    TempTree t;
    spill(t.prj() / "M.bas", kModule);
    spill(t.prj() / "P.vbp", "Type=Exe\r\nModule=M; M.bas\r\n");
    auto env = open(t.prj() / "P.vbp");
    CodeModule& code = env->ActiveVBProject()->VBComponents().at(0).CodeModule();
    code.InsertLines(1, "' one");
    EXPECT_EQ(env->save()[0].files_written, 1u);
    // The saved bytes are the new baseline, so undoing the edit is a change and the file is
    // written again.
    code.DeleteLines(1);  // back to the bytes first read: the file changes again
    EXPECT_EQ(env->save()[0].files_written, 1u);
    EXPECT_EQ(slurp(t.prj() / "M.bas"), kModule);
    // A third save finds the text equal to the file and writes nothing.
    EXPECT_EQ(env->save()[0].files_written, 0u);
}

TEST(ProjectSafety, ASaveThatFailedIsWrittenWholeByTheNextOne) {
    TempTree t;
    spill(t.prj() / "A.bas", kModule);
    spill(t.prj() / "B.bas", kModule);
    spill(t.prj() / "P.vbp", "Type=Exe\r\nModule=A; A.bas\r\nModule=B; B.bas\r\n");
    auto env = open(t.prj() / "P.vbp");
    for (VBComponent& c : env->ActiveVBProject()->VBComponents()) c.CodeModule().InsertLines(1, "' edited");
    // B's file cannot be replaced: the save fails after its texts were prepared.
    fs::remove(t.prj() / "B.bas");
    // A folder in B's place makes replacing B's file fail.
    fs::create_directory(t.prj() / "B.bas");
    // The save reports failure; the next one must still write B, whose edit the failed save left
    // pending.
    EXPECT_NE(error_Number([&] { (void)env->save(); }), 0);
    fs::remove(t.prj() / "B.bas");
    spill(t.prj() / "B.bas", kModule);
    (void)env->save();
    const std::string edited = "Attribute VB_Name = \"M\"\r\n' edited\r\nOption Explicit\r\n";
    EXPECT_EQ(slurp(t.prj() / "A.bas"), edited);
    EXPECT_EQ(slurp(t.prj() / "B.bas"), edited);
}

// Module text carrying the given name in its attribute.
std::string module(const std::string& name) {
    return "Attribute VB_Name = \"" + name + "\"\r\nOption Explicit\r\n";
}

// The files a folder holds, temporaries included.
std::vector<std::string> listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // Sorted, since directory iteration order is unspecified.
    std::sort(names.begin(), names.end());
    return names;
}

// A component set aside (a headless run's way through a large project) reads
// back as it was, takes more edits, and is written by the next save with the
// rest, or not at all when it is unchanged; its file is untouched until then.
TEST(ProjectSafety, AComponentSetAsideReadsBackAndIsSavedWithTheRest) {
    TempTree t;
    spill(t.prj() / "A.bas", module("A"));
    spill(t.prj() / "B.bas", module("B"));
    spill(t.prj() / "F.frm", form("F"));
    spill(t.prj() / "P.vbp", "Type=Exe\r\nModule=A; A.bas\r\nModule=B; B.bas\r\nForm=F.frm\r\n");
    auto env = open(t.prj() / "P.vbp");
    VBComponents& all = env->ActiveVBProject()->VBComponents();
    all.Item("A").CodeModule().InsertLines(1, "' first");
    // Each component is set aside, yet the real file must stay as it was.
    for (VBComponent& c : all) env->set_Aside(c);
    EXPECT_EQ(slurp(t.prj() / "A.bas"), module("A"));

    // Touching a component set aside reads it back with its unsaved edit, and a form's designer
    // reads back as well.
    EXPECT_EQ(all.Item("A").CodeModule().Lines(1, 1), "' first");
    EXPECT_EQ(all.Item("F").Properties().Item("Caption").Value().as_Text(), "x");
    all.Item("A").CodeModule().InsertLines(2, "' second");
    // A component can take further edits and be set aside again.
    env->set_Aside(all.Item("A"));
    const auto saved = env->save();
    ASSERT_EQ(saved.size(), 1u);
    // Only A changed, so only its file is written; B and F stay as they were.
    EXPECT_EQ(saved[0].files_written, 1u);
    EXPECT_EQ(slurp(t.prj() / "A.bas"),
              "Attribute VB_Name = \"A\"\r\n' first\r\n' second\r\nOption Explicit\r\n");
    EXPECT_EQ(slurp(t.prj() / "B.bas"), module("B"));
    // No temporary remains in the folder after the save.
    EXPECT_EQ(listing(t.prj()), (std::vector<std::string>{"A.bas", "B.bas", "F.frm", "P.vbp"}));
    EXPECT_EQ(env->save()[0].files_written, 0u);
}

// A save that fails after components were set aside loses none of their
// edits (the next save writes them), and a project closed unsaved leaves its
// files as they were, with no temporary file behind.
TEST(ProjectSafety, WhatWasSetAsideSurvivesAFailedSaveAndLeavesNothingUnsaved) {
    TempTree t;
    spill(t.prj() / "A.bas", module("A"));
    spill(t.prj() / "B.bas", module("B"));
    spill(t.prj() / "P.vbp", "Type=Exe\r\nModule=A; A.bas\r\nModule=B; B.bas\r\n");
    const std::string a_edited = "Attribute VB_Name = \"A\"\r\n' edited\r\nOption Explicit\r\n";
    const std::string b_edited = "Attribute VB_Name = \"B\"\r\n' edited\r\nOption Explicit\r\n";
    {
        auto env = open(t.prj() / "P.vbp");
        for (VBComponent& c : env->ActiveVBProject()->VBComponents()) {
            c.CodeModule().InsertLines(1, "' edited");
            env->set_Aside(c);
        }
    }
    // Closing unsaved leaves the files as they were and removes every temporary.
    EXPECT_EQ(slurp(t.prj() / "A.bas"), module("A"));
    EXPECT_EQ(listing(t.prj()), (std::vector<std::string>{"A.bas", "B.bas", "P.vbp"}));

    auto env = open(t.prj() / "P.vbp");
    for (VBComponent& c : env->ActiveVBProject()->VBComponents()) {
        c.CodeModule().InsertLines(1, "' edited");
        env->set_Aside(c);
    }
    // B's file cannot be replaced: A's rename goes through, B's fails.
    fs::remove(t.prj() / "B.bas");
    fs::create_directory(t.prj() / "B.bas");
    EXPECT_NE(error_Number([&] { (void)env->save(); }), 0);
    fs::remove(t.prj() / "B.bas");
    spill(t.prj() / "B.bas", module("B"));
    // After the failed save, B still reads back its edit.
    EXPECT_EQ(env->ActiveVBProject()->VBComponents().Item("B").CodeModule().Lines(1, 1), "' edited");
    (void)env->save();
    EXPECT_EQ(slurp(t.prj() / "A.bas"), a_edited);
    EXPECT_EQ(slurp(t.prj() / "B.bas"), b_edited);
    // The successful save leaves no temporary behind.
    EXPECT_EQ(listing(t.prj()), (std::vector<std::string>{"A.bas", "B.bas", "P.vbp"}));
}

// The temporary of a component set aside vanished (removed by hand): the
// component says so when touched, and the save fails; neither ever takes the
// file's older text for the edited one.
TEST(ProjectSafety, AComponentWhoseTemporaryVanishedNeverReadsAsItsOlderText) {
    TempTree t;
    spill(t.prj() / "A.bas", module("A"));
    spill(t.prj() / "P.vbp", "Type=Exe\r\nModule=A; A.bas\r\n");
    auto env = open(t.prj() / "P.vbp");
    VBComponent& a = env->ActiveVBProject()->VBComponents().Item("A");
    a.CodeModule().InsertLines(1, "' edited");
    env->set_Aside(a);
    for (const std::string& name : listing(t.prj()))
        if (name.front() == '.') fs::remove(t.prj() / name);
    // Reading the component now fails rather than falling back to A.bas, which still holds the
    // older text.
    EXPECT_NE(error_Number([&] { (void)a.CodeModule().Lines(1, 1); }), 0);
    EXPECT_NE(error_Number([&] { (void)env->save(); }), 0);
    // The real file stays as first written.
    EXPECT_EQ(slurp(t.prj() / "A.bas"), module("A"));
}

TEST(ProjectSafety, CopyTakesEveryFileEvenOfABrokenForm) {
    TempTree t;
    // The form has no End, so it does not parse, yet the copy must still take it.
    const std::string broken = "VERSION 5.00\r\nBegin VB.Form B \r\n   Icon = \"B.frx\":0000\r\n";  // no End
    spill(t.prj() / "B.frm", broken);
    spill(t.prj() / "B.frx", std::string("\0\1\2", 3));
    fs::create_directories(t.prj() / "sub");
    spill(t.prj() / "sub/M.bas", kModule);
    // The project names P.RES while the file on disk is p.res; the case-blind lookup still finds
    // it.
    spill(t.prj() / "P.vbp", "Type=Exe\r\nForm=B.frm\r\nModule=M; sub\\M.bas\r\nResFile32=\"P.RES\"\r\n");
    spill(t.prj() / "p.res", "resource");
    auto env = open(t.prj() / "P.vbp");
    const auto copied = env->save_Copy((t.root / "copy").string());
    ASSERT_EQ(copied.size(), 1u);
    // Five files: the project file, the form and its side file, the module in its subfolder, and
    // the resource file.
    EXPECT_EQ(copied[0].files_written, 5u);
    // Each copy is byte for byte the same, and the subfolder is kept.
    for (const char* rel : {"P.vbp", "B.frm", "B.frx", "sub/M.bas", "p.res"})
        EXPECT_EQ(slurp(t.root / "copy" / rel), slurp(t.prj() / rel)) << rel;
}

TEST(ProjectSafety, ReadsRefuseWhatIsNoProjectFile) {
    TempTree t;
    // A pipe as the project, as a member and as a side file; /dev/zero as a
    // side file reached through ..; a UTF-16 project file.
    ASSERT_EQ(::mkfifo((t.prj() / "Pipe.vbp").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((t.prj() / "Pipe.bas").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((t.prj() / "Pipe.frx").c_str(), 0600), 0);
    std::string up;
    for (const fs::path& part : t.prj()) (void)part, up += "..\\";
    spill(t.prj() / "F.frm",
          form("F", "   Tag = $\"Pipe.frx\":0000\r\n   ToolTipText = $\"" + up + "dev\\zero\":0000\r\n"));
    spill(t.prj() / "P.vbp", "Type=Exe\r\nModule=Pipe; Pipe.bas\r\nForm=F.frm\r\n");
    // This file begins with a mark followed by two-byte characters, and is refused as UTF-16 text.
    spill(t.prj() / "Wide.vbp", std::string("\xFF\xFET\0y\0p\0e\0=\0E\0x\0e\0", 16));
    // With no mark, the NUL byte at offset 1 is what gives the file away.
    spill(t.prj() / "Plain16.vbp", std::string("T\0y\0p\0e\0", 8));

    const struct {
        const char* file;
        const char* reason;
    } refused[] = {
        {"Pipe.vbp", "refused: a pipe"},
        {"Wide.vbp", "UTF-16 text"},
        {"Plain16.vbp", "NUL byte at offset 1"},
    };
    // Each open must raise the loading error with the reason in its description.
    for (const auto& r : refused) {
        SCOPED_TRACE(r.file);
        try {
            (void)open(t.prj() / r.file);
            ADD_FAILURE() << "opened";
        } catch (const QJ_Language::Error& e) {
            EXPECT_EQ(e.number(), kErrLoadingFile);
            EXPECT_NE(e.description().find(r.reason), std::string::npos) << e.description();
        }
    }

    // A refused member or side file does not stop the project opening; each becomes a warning.
    auto env = open(t.prj() / "P.vbp");
    env->load_Designers();
    const std::string w = warnings_Of(*env);
    EXPECT_NE(w.find("Pipe.bas: refused: a pipe"), std::string::npos) << w;
    Properties& props = env->ActiveVBProject()->VBComponents().Item("F").Properties();
    // Properties whose side file was refused read as objects.
    EXPECT_TRUE(props.Item("Tag").Value().is_Object());
    EXPECT_TRUE(props.Item("ToolTipText").Value().is_Object());
    EXPECT_NE(w.find("Pipe.frx: side file not readable (refused: a pipe"), std::string::npos) << w;
    EXPECT_NE(w.find("/dev/zero: side file not readable (refused: a character device"), std::string::npos)
        << w;
}

TEST(ProjectSafety, DeepBlockNestingIsRefusedPastALimitNoFormReaches) {
    // Wraps a single X = 1 line in depth nested BeginProperty blocks, then closes them all.
    auto nested = [](int depth) {
        std::string body;
        for (int i = 0; i < depth; ++i) body += "BeginProperty B" + std::to_string(i) + "\r\n";
        body += "X = 1\r\n";
        for (int i = 0; i < depth; ++i) body += "EndProperty\r\n";
        return body;
    };
    // 900 levels lie within the 1000-level limit and must parse; 30000 lie past it and must fail.
    for (const int depth : {900, 30000}) {
        SCOPED_TRACE(depth);
        TempTree t;
        spill(t.prj() / "F.frm", form("F", nested(depth)));
        spill(t.prj() / "P.vbp", "Type=Exe\r\nForm=F.frm\r\n");
        auto env = open(t.prj() / "P.vbp");
        VBComponent& f = env->ActiveVBProject()->VBComponents().Item("F");
        if (depth > 1000) {
            // Past the limit, the properties raise the loading error and a warning names the
            // limit.
            EXPECT_EQ(error_Number([&] { f.Properties(); }), kErrLoadingFile);
            EXPECT_NE(warnings_Of(*env).find("blocks nested deeper than 1000 levels"), std::string::npos);
            continue;
        }
        Properties* level = &f.Properties();
        Property* p = &level->Item("B0");
        // Walks down B0 to B(depth-1) through Members(), one level per block, to reach the
        // innermost X.
        for (int i = 1; i < depth; ++i) p = &p->Members()->Item("B" + std::to_string(i));
        EXPECT_EQ(p->Members()->Item("X").Value().as_Text(), "1");
    }
}

TEST(ProjectSafety, ByteOrderMarkSurvivesLoadSaveAndRename) {
    // Each text must come back byte for byte through parse and write: the mark alone, then
    // followed by a word, by a line, by a bare line end, by an attribute, and by a form header.
    const char* round_trips[] = {
        "\xEF\xBB\xBF",
        "\xEF\xBB\xBFm",
        "\xEF\xBB\xBFm\r\n",
        "\xEF\xBB\xBF\r\nx",
        "\xEF\xBB\xBF"
        "Attribute VB_Name = \"A\"\r\nx",
        "\xEF\xBB\xBFVERSION 5.00\r\nBegin VB.Form F\r\nEnd\r\nx",
    };
    for (const char* bytes : round_trips) {
        SCOPED_TRACE(::testing::PrintToString(std::string(bytes)));
        // ModuleText is parsed from memory under the given file name, with no file on disk.
        EXPECT_EQ(vb6::ModuleText::parse(bytes, "m.bas").write(), bytes);
    }
    auto m = vb6::ModuleText::parse("\xEF\xBB\xBFOption Explicit\r\n", "m.bas");
    // Setting the name adds an attribute line, and it goes after the mark, not before it.
    m.set_Name("M");
    EXPECT_EQ(m.write(),
              "\xEF\xBB\xBF"
              "Attribute VB_Name = \"M\"\r\nOption Explicit\r\n");
}

}  // namespace
