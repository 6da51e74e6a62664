// The add-in as the IDE uses it, against a stand-in IDE that serves an
// in-memory project over IDispatch: the model over the IDE's objects gives
// the same run as the model over the project itself; the DLL registers
// itself, is created by its ProgID, connects in each mode through
// IDTExtensibility2, is clicked through the advised sink and stores its
// flag where the runtime keeps settings.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "../../addin/EngineTestSupport.h"
#include "IdeStandIn.h"
#include "QJ_Language_AddIn_h.h"
#include "environment/IdeEnvironment.h"
#include "qj_dialogs/WinSettingsStore.h"

namespace {

using namespace engine_test;

// One form and one module, with texts in properties and in code.
void build(MemoryProject& project) {
    auto& form = project.add_Component("Form1", ComponentType::VBForm)
                     .with_Property("Caption", "Main window")
                     .with_Code({"Option Explicit", "Private Sub Form_Load()", "    MsgBox \"Hello there\"",
                                 "    Caption = \"Ready\" & \"Go on\"", "End Sub"});
    form.add_Control("Command1").with_Property("Caption", "OK");
    form.add_Control("List1", -1, "VB.ListBox").with_IndexedProperty("List", {"Red", "Green"});
    project.add_Component("Module1", ComponentType::StdModule)
        .with_Code({"Public Sub Greet()", "    Debug.Print \"Good morning\"", "End Sub"});
}

struct ProjectRun {
    Fixture f;
    std::unique_ptr<VBE> ide;  // the model over the stand-in, or none
    explicit ProjectRun(bool through_ide) {
        build(f.project);
        f.window = std::make_unique<frmAddIn>(f.port, f.config, [] { return 46000.5; });
        if (through_ide) {
            IDispatch* application = standin::make_Ide(f.env);
            ide = ide_Environment(application);
            application->Release();
            f.window->set_VBInstance(ide.get());
        } else {
            f.window->set_VBInstance(&f.env);
        }
        f.window->Show();
        f.run();
    }
    std::vector<std::string> code(const std::string& component) {
        return f.project.component(component).code().lines();
    }
};

TEST(IdeModel, RunThroughTheIdeObjectsMatchesTheRunOnTheProject) {
    standin::fail_Member(L"", 0);
    ProjectRun direct(false), ide(true);
    ASSERT_TRUE(ide.f.window->last_Run().ran);
    for (const char* name : {"Form1", "Module1"}) EXPECT_EQ(ide.code(name), direct.code(name)) << name;
    EXPECT_NE(ide.code("Form1")[2], "    MsgBox \"Hello there\"");  // rewritten
    const auto& a = direct.f.window->database();
    const auto& b = ide.f.window->database();
    ASSERT_EQ(a.indexes.size(), b.indexes.size());
    for (std::size_t i = 0; i < a.indexes.size(); ++i) {
        EXPECT_EQ(a.indexes[i].iniID, b.indexes[i].iniID);
        EXPECT_EQ(a.indexes[i].Name, b.indexes[i].Name);
    }
    ASSERT_EQ(a.Translations.size(), b.Translations.size());
    for (std::size_t i = 0; i < a.Translations.size(); ++i)
        EXPECT_EQ(a.Translations[i].value, b.Translations[i].value);
    // The declarations module and the library's reference, added through the IDE's objects.
    EXPECT_EQ(ide.f.project.VBComponents().Count(), direct.f.project.VBComponents().Count());
    const std::string module = direct.f.project.VBComponents().at(2).Name();
    EXPECT_EQ(ide.code(module), direct.code(module));
    EXPECT_EQ(ide.f.project.References().Count(), direct.f.project.References().Count());
    EXPECT_EQ(direct.f.window->Label_ReplacedCount(), ide.f.window->Label_ReplacedCount());
}

TEST(IdeModel, AnIdeCallThatRaisesMidRunIsSkippedAndTheRunEnds) {
    standin::fail_Member(L"ReplaceLine", 2);
    ProjectRun ide(true);
    standin::fail_Member(L"", 0);
    EXPECT_TRUE(ide.f.window->last_Run().ran);
    EXPECT_TRUE(fs::exists(ide.f.lan()))
        << ide.f.window->last_SaveError() << " | " << ide.f.window->Text_LanguageFile;
    // The first rewrite went through; the ones refused left their lines.
    EXPECT_NE(ide.code("Form1")[2], "    MsgBox \"Hello there\"");
    EXPECT_EQ(ide.code("Module1")[1], "    Debug.Print \"Good morning\"");
}

TEST(IdeModel, ErrorsNameTheObjectAndTheCall) {
    MemoryEnvironment env;
    build(env.add_Project("Project1", "C:\\P\\Project1.vbp"));
    IDispatch* application = standin::make_Ide(env);
    auto ide = ide_Environment(application);
    application->Release();
    VBComponent& form = ide->ActiveVBProject()->VBComponents().Item("form1");  // IDE names ignore case
    try {
        form.CodeModule().ReplaceLine(99, "x");
        ADD_FAILURE() << "no error";
    } catch (const QJ_Language::Error& e) {
        EXPECT_EQ(e.number(), 9);
    }
    standin::fail_Member(L"InsertLines", 1);
    try {
        form.CodeModule().InsertLines(1, "' x");
        ADD_FAILURE() << "no error";
    } catch (const QJ_Language::Error& e) {
        EXPECT_EQ(e.number(), 40001);
        EXPECT_NE(e.description().find("component 'Form1'"), std::string::npos) << e.description();
        EXPECT_NE(e.description().find("InsertLines"), std::string::npos) << e.description();
    }
    standin::fail_Member(L"", 0);
}

// A module's size is the lines its text holds: the IDE's count is checked
// against them, never taken as room for that many lines.
TEST(IdeModel, ACountOfLinesTheTextDoesNotHoldIsRefused) {
    MemoryEnvironment env;
    MemoryProject& project = env.add_Project("Project1", "C:\\P\\Project1.vbp");
    project.add_Component("Module1", ComponentType::StdModule).with_Code({"Sub A()", "End Sub", ""});
    IDispatch* application = standin::make_Ide(env);
    auto ide = ide_Environment(application);
    application->Release();
    // The last line empty: its text ends with the break before it, and it still counts.
    CodeModule& code = ide->ActiveVBProject()->VBComponents().Item("Module1").CodeModule();
    EXPECT_EQ(code.CountOfLines(), 3);
    EXPECT_EQ(code.Lines(3, 1), "");

    for (const long extra : {2L, 0x3FFFFFFFL}) {
        standin::skew_CountOfLines(extra);
        IDispatch* skewed_ide = standin::make_Ide(env);
        auto again = ide_Environment(skewed_ide);
        skewed_ide->Release();
        CodeModule& skewed = again->ActiveVBProject()->VBComponents().Item("Module1").CodeModule();
        try {
            (void)skewed.CountOfLines();
            ADD_FAILURE() << "a count of " << extra << " more lines was taken";
        } catch (const QJ_Language::Error& e) {
            EXPECT_EQ(e.number(), QJ_Language::kErrInvalidCall);
            EXPECT_NE(e.description().find("Module1"), std::string::npos) << e.description();
        }
    }
    standin::skew_CountOfLines(0);
}

// ---- the DLL, through its registration ------------------------------------------

struct Com {
    Com() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~Com() { CoUninitialize(); }
};

_IDTExtensibility2* create_AddIn() {
    CLSID clsid;
    if (FAILED(CLSIDFromProgID(L"TKLanguagesSupport.Connect", &clsid))) return nullptr;
    _IDTExtensibility2* addin = nullptr;
    CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, __uuidof(_IDTExtensibility2),
                     reinterpret_cast<void**>(&addin));
    return addin;
}

bool form_Displayed(_IDTExtensibility2* addin) {
    _Connect* connect = nullptr;
    EXPECT_EQ(addin->QueryInterface(__uuidof(_Connect), reinterpret_cast<void**>(&connect)), S_OK);
    VARIANT_BOOL shown = VARIANT_FALSE;
    if (connect) {
        connect->get_FormDisplayed(&shown);
        connect->Release();
    }
    return shown != VARIANT_FALSE;
}

std::string display_Flag() {
    return qj_dialogs::WinSettingsStore().GetSetting("QJ_Language_AddIn", "Settings", "DisplayOnConnect",
                                                     "(none)");
}

TEST(AddInDll, ConnectsInEachModeAndKeepsItsFlag) {
    Com com;
    MemoryEnvironment env;
    build(env.add_Project("Project1", "C:\\P\\Project1.vbp"));
    IDispatch* application = standin::make_Ide(env);
    CommandBarControls& addins = env.CommandBars().Item("Add-Ins").Controls();

    // Loaded while the IDE starts: an entry, no window; its click shows it.
    _IDTExtensibility2* addin = create_AddIn();
    ASSERT_NE(addin, nullptr) << "TKLanguagesSupport.Connect is not registered";
    ASSERT_EQ(addin->OnConnection(application, ext_cm_Startup, nullptr, nullptr), S_OK);
    ASSERT_EQ(addins.Count(), 1u);
    EXPECT_EQ(addins.at(0).Caption(), "QJ_Language");
    EXPECT_EQ(standin::advised_Sinks(), 1);
    EXPECT_FALSE(form_Displayed(addin));
    standin::click(addins.at(0));
    EXPECT_TRUE(form_Displayed(addin));
    // Closing the IDE with the window open: entry gone, sink unadvised, flag "1".
    ASSERT_EQ(addin->OnDisconnection(ext_dm_HostShutdown, nullptr), S_OK);
    EXPECT_EQ(addins.Count(), 0u);
    EXPECT_EQ(standin::advised_Sinks(), 0);
    EXPECT_EQ(display_Flag(), "1");
    addin->Release();

    // Loaded after start with the flag set: the window opens by itself.
    addin = create_AddIn();
    ASSERT_EQ(addin->OnConnection(application, ext_cm_AfterStartup, nullptr, nullptr), S_OK);
    EXPECT_TRUE(form_Displayed(addin));
    _Connect* connect = nullptr;
    addin->QueryInterface(__uuidof(_Connect), reinterpret_cast<void**>(&connect));
    ASSERT_NE(connect, nullptr);
    connect->Hide();
    connect->Release();
    ASSERT_EQ(addin->OnDisconnection(ext_dm_UserClosed, nullptr), S_OK);
    EXPECT_EQ(display_Flag(), "0");
    addin->Release();

    // Started from outside: the window at once, no entry to add or delete.
    addin = create_AddIn();
    ASSERT_EQ(addin->OnConnection(application, ext_cm_External, nullptr, nullptr), S_OK);
    EXPECT_TRUE(form_Displayed(addin));
    EXPECT_EQ(addins.Count(), 0u);
    EXPECT_EQ(addin->OnDisconnection(ext_dm_HostShutdown, nullptr), S_OK);
    addin->Release();
    application->Release();
}

TEST(AddInDll, RegistrationCarriesTheIdesAddInEntry) {
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER,
                            L"Software\\Microsoft\\Visual Basic\\6.0\\Addins\\TKLanguagesSupport.Connect", 0,
                            KEY_READ, &key),
              ERROR_SUCCESS);
    wchar_t text[512] = {};
    DWORD bytes = sizeof(text);
    EXPECT_EQ(RegGetValueW(key, nullptr, L"FriendlyName", RRF_RT_REG_SZ, nullptr, text, &bytes),
              ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(text), L"QJ_Language AddIn");
    bytes = sizeof(text);
    EXPECT_EQ(RegGetValueW(key, nullptr, L"Description", RRF_RT_REG_SZ, nullptr, text, &bytes),
              ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(text).rfind(
                  L"Use this add in for letting you application run in multilanguage mode.\r\n\r\n", 0),
              0u);
    DWORD number = 99;
    bytes = sizeof(number);
    EXPECT_EQ(RegGetValueW(key, nullptr, L"LoadBehavior", RRF_RT_REG_DWORD, nullptr, &number, &bytes),
              ERROR_SUCCESS);
    EXPECT_EQ(number, 1u);
    bytes = sizeof(number);
    EXPECT_EQ(RegGetValueW(key, nullptr, L"CommandLineSafe", RRF_RT_REG_DWORD, nullptr, &number, &bytes),
              ERROR_SUCCESS);
    EXPECT_EQ(number, 0u);
    RegCloseKey(key);
}

}  // namespace
