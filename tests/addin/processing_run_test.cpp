// The processing run: its checks and questions, the language file it
// prepares and saves, the declarations module, and a project on disk.
#include <gtest/gtest.h>

#include <QJ_Language/Admin.h>

#include <QJ_Language/Codepage.h>
#include <QJ_Language/LanguageFile.h>
#include "EngineTestSupport.h"

#include "environment/FileEnvironment.h"

using namespace engine_test;

// Each case starts a fresh fixture and breaks one input before running. Every refusal must leave
// Module1's code as it was, write no .lan file and report that the run did not happen.
TEST(ProcessingRun, ChecksStopTheRunWithTheirNotice) {
    struct Case {
        std::string name;
        // Sets up one broken input on an already opened window.
        std::function<void(Fixture&)> setup;
        std::string popup;  // "" = the run stops silently (answered No)
    };
    const Case cases[] = {
        {"language", [](Fixture& f) { f.window->Text_ProjectLanguage = "  "; },
         "Please type the language for your project!"},
        {"project name", [](Fixture& f) { f.window->Text_ProjectName = ""; },
         "Please type the project name!"},
        {"no to the confirmation", [](Fixture& f) { f.port.yes_no = {false}; }, ""},
        {"no component", [](Fixture& f) { f.window->cmdUnSelectAll(); },
         "Please select one or more components you want to process strings from"},
        {"no file", [](Fixture& f) { f.window->Text_LanguageFile = " "; },
         "Please type the language file to be used for current language"},
        {"a source file", [](Fixture& f) { f.window->Text_LanguageFile = "Module1.BAS"; },
         "Module1.BAS is not a language file: .bas is a VB6 file of a project"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        auto& m = f.project.add_Component("Module1", ComponentType::StdModule)
                      .with_Code(std::string_view("x = \"Hello\""));
        f.open();
        c.setup(f);
        f.run();
        // An empty popup means the run must show no pop-up at all: answering No ends it silently.
        EXPECT_EQ(f.port.popup_Messages(),
                  c.popup.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.popup});
        EXPECT_EQ(m.code().lines()[0], "x = \"Hello\"");
        EXPECT_FALSE(fs::exists(f.lan()));
        EXPECT_FALSE(f.window->last_Run().ran);
    }
}

// set_Saved(false) makes the run ask a second question, whether to save the project, before it
// proceeds. Both questions are answered Yes, so the project is saved once, to Project1.vbp in the
// temporary folder.
TEST(ProcessingRun, AsksToSaveAModifiedProjectAndReportsSuccess) {
    Fixture f;
    f.project.add_Component("Form1", ComponentType::VBForm).with_Property("Caption", "Main");
    f.project.set_Saved(false);
    f.open();
    f.port.yes_no = {true, true};
    f.run();
    ASSERT_EQ(f.port.questions.size(), 2u);
    EXPECT_EQ(f.port.questions[0].title, "Confirmation request");
    EXPECT_EQ(f.port.questions[1].prompt, "Would you like to save your VB project before proceding?");
    EXPECT_EQ(f.project.saves(), std::vector<std::string>{f.tmp.file("Project1.vbp")});
    EXPECT_EQ(f.port.popup_Messages(),
              (std::vector<std::string>{
                  "Language file created successfully",
                  "The project now refers to the QJ_Language type library (QJ_Language.dll)"}));
    ASSERT_EQ(f.port.messages.size(), 1u);
    EXPECT_EQ(f.port.messages[0].title, "QJ Language");
    // After success the status bar reads "Process finished", the process button is enabled again
    // and the fourth tab is selected.
    EXPECT_EQ(f.window->StatusBar_Main_Panel1, "Process finished");
    EXPECT_TRUE(f.window->cmdProcessProject_Enabled);
    EXPECT_EQ(f.window->SSTab_Main_Tab, 4);

    // The file holds the caption, stamped with the injected clock.
    QJ_Language::Admin admin;
    const auto saved = admin.get_ConfigurationFile(f.lan());
    ASSERT_EQ(saved.indexes.size(), 1u);
    EXPECT_EQ(saved.indexes[0].Name, "Project1.Form1.Caption");
    EXPECT_EQ(saved.UpdateDate, 46000.5);
    // No QJ_Language_shared module existed, so the run adds one as a standard module whose code
    // ends with "End Sub".
    EXPECT_TRUE(f.window->last_Run().declarations_added);
    auto& declarations = f.project.component("QJ_Language_shared");
    EXPECT_EQ(declarations.Type(), ComponentType::StdModule);
    EXPECT_EQ(declarations.code().lines().back(), "End Sub");
}

// The language file lies in a folder that does not exist, so saving it fails with NotFound. The
// run still counts as ran, but it shows one error pop-up instead of the success notice. The
// failure text is put on the clipboard, with one exclamation message.
TEST(ProcessingRun, AFailedSaveIsReportedNotCelebrated) {
    Fixture f;
    f.project.add_Component("Form1", ComponentType::VBForm).with_Property("Caption", "Main");
    f.open();
    f.window->Text_LanguageFile = f.tmp.file("missing-folder/Project1.lan");
    f.run();
    const RunReport& report = f.window->last_Run();
    EXPECT_TRUE(report.ran);
    EXPECT_FALSE(report.language_file_saved);
    ASSERT_TRUE(report.save_failure);
    EXPECT_EQ(report.save_failure->category, QJ_Language::Category::NotFound);
    EXPECT_EQ(report.save_failure->file, f.tmp.file("missing-folder/Project1.lan"));
    // The window keeps the last save error in the same words the failure describes itself with.
    EXPECT_EQ(f.window->last_SaveError(), report.save_failure->describe());
    ASSERT_EQ(f.port.popups.size(), 1u);
    EXPECT_EQ(f.port.popups[0].kind, kPopUpError);
    // The report carries the error it showed, for a caller that shows none.
    EXPECT_EQ(report.errors, std::vector<std::string>{f.port.popups[0].message});
    EXPECT_NE(f.port.clipboard.find("could not be saved"), std::string::npos);
    ASSERT_EQ(f.port.messages.size(), 1u);
    EXPECT_EQ(f.port.messages[0].icon, MessageIcon::Exclamation);
    for (const auto& p : f.port.popups) EXPECT_NE(p.message, "Language file created successfully");
}

// The first run writes Project1.lan. Three stages then use that file: reopening it, deleting it on
// request, and finding it unreadable.
TEST(ProcessingRun, TheExistingFileIsLoadedOrBegunAfreshOrLeftAloneWhenUnreadable) {
    Fixture f;
    f.project.add_Component("Form1", ComponentType::VBForm).with_Property("Caption", "Main");
    f.open();
    f.run();  // writes Project1.lan with the caption
    {
        SCOPED_TRACE("loaded: the second run keeps the entry");
        // Dropping the window and opening a new one makes the second run read Project1.lan from
        // disk; its single entry is not duplicated.
        f.window = nullptr;
        f.open();
        f.run();
        EXPECT_EQ(f.window->database().indexes.size(), 1u);
    }
    {
        SCOPED_TRACE("delete: begun afresh, the old entries gone after the save");
        // Entry 99 is added to the file on disk, so the delete stage can show that the old entries
        // do not survive.
        QJ_Language::ConfigurationFile extra = f.window->database();
        extra.indexes.push_back({99, "Old.Entry", QJ_Language::False});
        QJ_Language::Admin admin;
        admin.save_LanguageFile(extra);
        f.window->Check_deletelan = 1;
        // Yes to the run's confirmation and Yes to the delete question, so the file is begun
        // afresh and only the caption is stored again.
        f.port.yes_no = {true, true};
        f.run();
        EXPECT_EQ(f.port.questions.back().title, "Lan deleting confirmation");
        EXPECT_EQ(f.port.questions.back().prompt,
                  "Would you like to delete existing .lan file " + f.lan() + "?");
        EXPECT_EQ(admin.get_ConfigurationFile(f.lan()).indexes.size(), 1u);
    }
    {
        SCOPED_TRACE("unreadable: the run stops and the file stays");
        // The file is overwritten with text that is not a language file. The run must stop with a
        // warning, leave the file untouched and re-enable the process button.
        write_Text(f.lan(), "not a language file");
        f.window->Check_deletelan = 0;
        f.port.popups.clear();
        f.run();
        EXPECT_EQ(read_Text(f.lan()), "not a language file");
        EXPECT_FALSE(f.window->last_Run().ran);
        ASSERT_FALSE(f.port.popups.empty());
        EXPECT_EQ(f.port.popups.back().kind, kPopUpWarning);
        EXPECT_TRUE(f.window->cmdProcessProject_Enabled);
    }
}

// The window already holds the caption from Project1.lan. Pointing the run at New.lan with
// component extraction off must give New.lan no entries.
TEST(ProcessingRun, TheTextsOfARunNeverGoIntoAnotherFilesDatabase) {
    Fixture f;
    f.project.add_Component("Form1", ComponentType::VBForm).with_Property("Caption", "Main");
    f.open();
    f.run();  // Project1.lan holds the caption, and so does the window
    {
        SCOPED_TRACE("a new file begins empty");
        f.window->Text_LanguageFile = f.tmp.file("New.lan");
        f.window->Check_process_Components = 0;
        f.run();
        EXPECT_TRUE(QJ_Language::Admin().get_ConfigurationFile(f.tmp.file("New.lan")).indexes.empty());
    }
    {
        SCOPED_TRACE("No to the delete question keeps the file of the box");
        f.window->Text_LanguageFile = f.lan();
        f.window->Check_deletelan = 1;
        // Yes to the run but No to deleting, so the database stays Project1.lan's, with its one
        // entry.
        f.port.yes_no = {true, false};
        f.run();
        EXPECT_EQ(f.window->database().LanguageFileName, f.lan());
        EXPECT_EQ(f.window->database().indexes.size(), 1u);
    }
}

// A module named QJ_Language_shared already exists. With both extractions off, the run adds no
// module, changes Module1 not at all and still writes the .lan file.
TEST(ProcessingRun, OnlyTheDeclarationsWithBothExtractionsOff) {
    Fixture f;
    f.project.add_Component("QJ_Language_shared", ComponentType::StdModule)
        .with_Code(std::string_view("' mine"));
    auto& m = f.project.add_Component("Module1", ComponentType::StdModule)
                  .with_Code(std::string_view("x = \"Hello\""));
    f.open();
    f.window->Check_process_Components = 0;
    f.window->Check_process_SourceCode = 0;
    f.run();
    EXPECT_TRUE(f.window->last_Run().declarations_present);
    EXPECT_FALSE(f.window->last_Run().declarations_added);
    EXPECT_EQ(f.project.Count(), 2u);
    EXPECT_EQ(m.code().lines()[0], "x = \"Hello\"");
    EXPECT_TRUE(fs::exists(f.lan()));
}

namespace {

// A window loaded over App/App.vbp of `tmp`, with keyword lists that exclude nothing.
struct DiskWindow {
    // env, port and window are declared in this order, so window is destroyed first, before the
    // port and the environment it was given.
    std::unique_ptr<FileEnvironment> env;
    ScriptedPort port;
    std::unique_ptr<frmAddIn> window;
    explicit DiskWindow(const TempDir& tmp) : env(FileEnvironment::open(tmp.file("App/App.vbp"))) {
        // Both keyword lists hold only "zzqq-none", which none of the test texts contain.
        write_Text(tmp.file("config.ini"), keyword_Config({"zzqq-none"}, {"zzqq-none"}));
        window = std::make_unique<frmAddIn>(port, tmp.file("config.ini"));
        window->set_VBInstance(env.get());
        window->Show();
    }
};

}  // namespace

// A real project is written to disk: a form with a caption and an indexed button, and a module
// with a constant and a continued line. It is processed, saved back with SaveAs, and the rewritten
// files are read from disk.
TEST(ProcessingRun, AProjectOnDisk) {
    TempDir tmp;
    write_Text(tmp.file("App/App.vbp"),
               "Type=Exe\r\nForm=frmMain.frm\r\nModule=Module1; Module1.bas\r\nName=\"App\"\r\n");
    write_Text(
        tmp.file("App/frmMain.frm"),
        "VERSION 5.00\r\nBegin VB.Form frmMain \r\n   Caption         =   \"Main window\"\r\n"
        "   Begin VB.CommandButton cmdOK \r\n      Caption         =   \"OK\"\r\n      Index           =   "
        "0\r\n"
        "   End\r\nEnd\r\nAttribute VB_Name = \"frmMain\"\r\nPrivate Sub cmdOK_Click(Index As Integer)\r\n"
        "    MsgBox \"\xcf\xf0\xe8\xe2\xe5\xf2\" ' greeting\r\nEnd Sub\r\n");
    write_Text(tmp.file("App/Module1.bas"),
               "Attribute VB_Name = \"Module1\"\r\nPublic Const Title = \"Invoice\"\r\n"
               "Public Function Hello() As String\r\n    Hello = \"Hello \" & _\r\n        \"world\"\r\nEnd "
               "Function\r\n");
    // The default codepage is changed for the run and set back after it. The form's non-ASCII
    // literal must come back byte for byte inside the added comment.
    QJ_Language::Codepage::set_Default("windows-1251");
    DiskWindow disk(tmp);
    auto& env = disk.env;
    frmAddIn& window = *disk.window;
    // With no language file named, the window proposes App.lan beside App.vbp.
    EXPECT_EQ(window.Text_LanguageFile, tmp.file("App/App.lan"));
    window.cmdProcessProject();
    // Saving the active project writes the rewritten code back into the files read below.
    env->ActiveVBProject()->SaveAs(env->ActiveVBProject()->FileName());
    QJ_Language::Codepage::set_Default("windows-1252");

    EXPECT_TRUE(window.last_Run().language_file_saved);
    const std::string form = read_Text(tmp.file("App/frmMain.frm"));
    // The caption takes index 1 and cmdOK(0).Caption index 2, so the MsgBox literal gets 3. The
    // original literal is appended after the existing comment.
    EXPECT_NE(form.find("    MsgBox MyQJ_Language.Translate(\"3\") ' greeting ' QJ_Language-> "
                        "\"\xcf\xf0\xe8\xe2\xe5\xf2\"\r\n"),
              std::string::npos)
        << form;
    const std::string module = read_Text(tmp.file("App/Module1.bas"));
    // The constant's literal is left as it was.
    EXPECT_NE(module.find("Public Const Title = \"Invoice\"\r\n"), std::string::npos);
    // Both literals of the continued statement are replaced, by 4 and 5. Their original texts go
    // on separate comment lines after the statement.
    EXPECT_NE(
        module.find(
            "    Hello = MyQJ_Language.Translate(\"4\") & _\r\n        MyQJ_Language.Translate(\"5\")\r\n"
            "'QJ_Language->\"Hello \"\r\n'QJ_Language->\"world\"\r\nEnd Function"),
        std::string::npos)
        << module;
    // The project file now lists the added declarations module's file.
    EXPECT_NE(read_Text(tmp.file("App/App.vbp")).find("QJ_Language_shared.bas"), std::string::npos);
    const auto& names = window.database().indexes;
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0].Name, "App.frmMain.Caption");
    EXPECT_EQ(names[1].Name, "App.frmMain.cmdOK(0).Caption");
}

// The first run stores "Hello" at 1. share_Indexes then sets a floor of 10 and shares three texts.
// The shared "Hello" at 1 matches what is stored, "Other" at 1 does not, and "Say "Shared"" is
// stored at 4. The new "World" takes 10, the floor.
TEST(ProcessingRun, SharedIndexesStartAtTheFloorAndTheSharedTextsAreStored) {
    Fixture f;
    auto& m = f.project.add_Component("Module1", ComponentType::StdModule)
                  .with_Code(std::string_view("x = \"Hello\""));
    f.open();
    f.run();  // Project1.lan: 1 = Hello
    m.code().ReplaceLine(1, "y = \"World\"");
    f.window->share_Indexes(10, {{1, "Hello"}, {1, "Other"}, {4, "Say \"Shared\""}});
    f.run();
    const QJ_Language::Database& db = f.window->indexed_Database();
    EXPECT_EQ(db.get_Translated("English", 4, QJ_Language::False), "Say \"Shared\"");  // quotes kept
    EXPECT_EQ(db.get_Translated("English", 10, QJ_Language::False), "World");
    EXPECT_EQ(m.code().lines()[0], "y = MyQJ_Language.Translate(\"10\") ' QJ_Language-> \"World\"");
    // The same text is no conflict; another is.
    EXPECT_EQ(f.window->last_Run().conflicting_indexes, std::vector<std::int32_t>{1});
    // One run only: the next numbers as the database says.
    m.code().ReplaceLine(1, "z = \"Again\"");
    f.run();
    // With no shares given, "Again" gets 11, the number after the highest index the database
    // holds.
    EXPECT_EQ(m.code().lines()[0], "z = MyQJ_Language.Translate(\"11\") ' QJ_Language-> \"Again\"");
}

TEST(ProcessingRun, TextsTheLanguageFileCannotTakeOrTheFormCannotReadAreLeftOutAndNamed) {
    TempDir tmp;
    // The four-byte header holds 70000 in little-endian order: the low byte, then the second byte,
    // then 1 and 0.
    const std::string caption(70000, 'c');
    std::string frx = {static_cast<char>(70000 & 0xFF), static_cast<char>((70000 >> 8) & 0xFF), 1, 0};
    frx += caption;
    write_Text(tmp.file("App/frmBig.frx"), frx);
    // The literal's text is 66000 bytes without its quotes, past the 65535 limit in the expected
    // warning.
    const std::string literal = "\"" + std::string(66000, 'w') + "\"";
    write_Text(tmp.file("App/App.vbp"), "Type=Exe\r\nForm=frmBig.frm\r\nName=\"App\"\r\n");
    write_Text(tmp.file("App/frmBig.frm"),
               "VERSION 5.00\r\nBegin VB.Form frmBig \r\n   Caption         =   \"Big form\"\r\n"
               "   Begin VB.Label lblLong \r\n      Caption         =   $\"frmBig.frx\":0000\r\n   End\r\n"
               "   Begin VB.TextBox txtBad \r\n      Text            =   \"frmBig.frx\":FFFF0\r\n   End\r\n"
               "End\r\nAttribute VB_Name = \"frmBig\"\r\nPrivate Sub Form_Load()\r\n    MsgBox " +
                   literal + "\r\n    MsgBox \"After the long one\"\r\nEnd Sub\r\n");
    DiskWindow disk(tmp);
    auto& env = disk.env;
    frmAddIn& window = *disk.window;
    window.cmdProcessProject();

    // Only those texts are left out: the rest of the run is saved.
    const RunReport& report = window.last_Run();
    EXPECT_TRUE(report.language_file_saved);
    EXPECT_EQ(report.literals_replaced, 1);
    ASSERT_EQ(report.warnings.size(), 3u);
    EXPECT_EQ(report.warnings[0],
              "App.frmBig.lblLong.Caption ignored because it takes 70000 bytes, more than the 65535 a "
              "language file holds");
    EXPECT_EQ(
        report.warnings[1].rfind("App.frmBig.txtBad.Text ignored because its side-file record cannot be "
                                 "read: frmBig.frx: at byte 1048560: record offset past the end",
                                 0),
        0u)
        << report.warnings[1];
    EXPECT_EQ(report.warnings[2],
              "App.frmBig.line(2) ignored because it takes 66000 bytes, more than the 65535 a language file "
              "holds");
    EXPECT_NE(
        window.IgnoredLog().find("App.frmBig.line(2):     MsgBox " + literal + " ignored because it takes"),
        std::string::npos);
    // The skipped line is left exactly as written in the code module.
    EXPECT_EQ(env->ActiveVBProject()->VBComponents().Item("frmBig").CodeModule().Lines(2, 1),
              "    MsgBox " + literal);
    const auto saved = QJ_Language::read_LanguageFile(tmp.file("App/App.lan"));
    ASSERT_TRUE(saved) << saved.error().describe();
    std::vector<std::string> names;
    for (const auto& e : saved->indexes) names.push_back(e.Name);
    // Only the form caption and the one replaced literal reach the saved file; the three texts in
    // the warnings are absent.
    EXPECT_EQ(names, (std::vector<std::string>{"App.frmBig.Caption", "#reserved"}));
}
