// The code page the window's user chose for the language file: its texts
// are written in it, a name no code page answers stops the run before it
// starts, and the project's own code page is guessed from its files.
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/ProjectCodepage.h"
#include "environment/FileEnvironment.h"

using namespace engine_test;

TEST(LanguageFileCodepage, TheRunWritesTheTextsInTheChosenCodePage) {
    struct Case {
        const char* name;
        const char* chosen;
        bool saved;
        const char* bytes;  // the caption as the file holds it
    };
    const std::vector<Case> cases = {
        {"none chosen: the default cannot hold Cyrillic", "", false, nullptr},
        {"windows-1251", "windows-1251", true, "\xcd\xe0\xf1\xf2\xf0\xee\xe9\xea\xe8"},
        {"a name no code page has", "cp-nonesuch", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.project.add_Component("frmMain", ComponentType::VBForm).with_Property("Caption", "Настройки");
        f.open();
        f.window->Combo_Codepage = c.chosen;
        f.run();
        const RunReport& report = f.window->last_Run();
        EXPECT_EQ(report.language_file_saved, c.saved);
        if (c.bytes) EXPECT_NE(read_Text(f.lan()).find(c.bytes), std::string::npos);
        if (std::string_view(c.chosen) == "cp-nonesuch") {
            EXPECT_FALSE(report.ran);
            ASSERT_TRUE(report.stop_reason);
            EXPECT_NE(report.stop_reason->message.find("code page"), std::string::npos)
                << report.stop_reason->message;
        }
    }
}

TEST(LanguageFileCodepage, TheWindowShowsTheCodePageGuessedFromTheProjectsFiles) {
    // A Bulgarian project in windows-1251; a project of plain ASCII gives no guess.
    const std::string cyrillic = std::string(QJ_TEST_DATA_DIR) + "/process/cyrillic/input/Schet.vbp";
    auto env = FileEnvironment::open(cyrillic);
    EXPECT_EQ(detect_ProjectCodepage(*env, "windows-1252"), "windows-1251");
    // qjlang guesses before it opens the project, from the files' raw bytes.
    EXPECT_EQ(detect_ProjectCodepage(cyrillic, "windows-1252"), "windows-1251");
    ScriptedPort port;
    TempDir tmp;
    frmAddIn window(port, tmp.file("config.ini"));
    window.set_VBInstance(env.get());
    window.Form_Load();
    EXPECT_EQ(window.Label_DetectedCodepage, "");  // a headless caller reads no file for it
    window.guess_ProjectCodepage();
    EXPECT_EQ(window.Label_DetectedCodepage, "windows-1251");

    Fixture ascii;
    ascii.project.add_Component("Module1", ComponentType::StdModule).with_Code("Sub Main()\nEnd Sub");
    ascii.open().guess_ProjectCodepage();
    EXPECT_EQ(ascii.window->Label_DetectedCodepage, "");
}
