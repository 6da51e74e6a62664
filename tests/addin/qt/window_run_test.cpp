// Runs through the window's buttons on a real fixture project: a processing
// run with its questions answered through the port, and Stop during an
// orphan search.
#include <QJ_Language/Codepage.h>

#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

#include "WindowTestSupport.h"
#include "engine/frmAddIn.h"
#include "environment/FileEnvironment.h"
#include "qt/AddInView.h"
#include "qt/AddInWindowQt.h"
#include "qt/LogWindow.h"
#include "qt/WidgetPort.h"

using namespace window_test;

namespace {

struct ProjectWindow {
    engine_test::TempDir tmp;
    fs::path dir;
    std::unique_ptr<FileEnvironment> env;
    ScriptedDialogs::Script script;
    std::unique_ptr<AddInWindowQt> window;

    explicit ProjectWindow(const std::string& fixture, const std::string& vbp) {
        app();
        dir = copy_Fixture(tmp, fixture);
        env = FileEnvironment::open((dir / vbp).string(), QJ_Language::Codepage::get("windows-1252"));
        window = std::make_unique<AddInWindowQt>((tmp.path / "config.ini").string(),
                                                 std::make_unique<ScriptedDialogs>(script));
        window->set_VBInstance(env.get());
        window->port().set_YieldInterval(0);
        window->Show();
    }
    QWidget* root() { return &window->view(); }
    std::string status() { return find<QLabel>(root(), "StatusBar_Main_Panel1")->text().toStdString(); }
};

}  // namespace

TEST(AddInWindowRun, ProcessingRunThroughTheButtons) {
    ProjectWindow w("source_literals", "Texts.vbp");
    QWidget* root = w.root();
    // Seen from inside the run: the window is busy and shows the run's state.
    bool saw_running = false;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (!w.window->view().busy()) return;
        saw_running = true;
        EXPECT_FALSE(find(root, "cmdProcessProject")->isEnabled());
        EXPECT_FALSE(find(root, "SSTab_Main")->isEnabled());
        EXPECT_TRUE(find(root, "ProgressBar_extraction")->isVisible());
        // A second click while the run goes on is not delivered to the engine.
        EXPECT_FALSE(w.window->view().run_Handler([] { ADD_FAILURE() << "re-entered"; }));
    });
    probe.start(0);
    const frmAddIn& form = w.window->form();
    auto plain = [](std::string_view s) {
        return QString::fromStdString(std::string(s)).replace("\r\n", "\n").toStdString();
    };
    // The end-of-run message: the Logs tab under it already shows the run's end.
    int ends = 0;
    w.script.on_Message = [&](const Asked& message) {
        if (message.prompt != "Language file created successfully") return;
        if (++ends == 1) {
            EXPECT_FALSE(form.Text_Log_replace().empty());
        }
        EXPECT_EQ(find<QPlainTextEdit>(root, "Text_Log_replace")->toPlainText().toStdString(),
                  plain(form.Text_Log_replace()));
        EXPECT_EQ(find<QPlainTextEdit>(root, "Text_Log_ignore")->toPlainText().toStdString(),
                  plain(form.Text_Log_ignore()));
    };

    find<QPushButton>(root, "cmdProcessProject")->click();
    probe.stop();
    EXPECT_EQ(ends, 1);

    EXPECT_TRUE(saw_running);
    ASSERT_GE(w.script.questions.size(), 1u);
    EXPECT_EQ(w.script.questions[0].prompt,
              "QJ_Language is going to modify your source code: do you really wish to continue?");
    EXPECT_EQ(w.script.questions[0].icon, MessageIcon::Question);
    ASSERT_EQ(w.script.messages.size(), 1u);
    EXPECT_EQ(w.script.messages[0].prompt, "Language file created successfully");
    EXPECT_TRUE(fs::exists(w.dir / "Texts.lan"));
    EXPECT_EQ(w.status(), "Process finished");

    // After the run: the Logs tab, the counters and logs as the engine has them, the buttons back.
    EXPECT_EQ(find<QTabWidget>(root, "SSTab_Main")->currentIndex(), 4);
    EXPECT_TRUE(find(root, "cmdProcessProject")->isEnabled());
    EXPECT_TRUE(find(root, "ButtonPlus_save")->isEnabled());
    EXPECT_GT(form.Label_ReplacedCount(), 0);
    EXPECT_EQ(find<QLabel>(root, "Label_ReplacedCount")->text().toLong(), form.Label_ReplacedCount());
    EXPECT_EQ(find<QLabel>(root, "Label_IgnoredCount")->text().toLong(), form.Label_IgnoredCount());
    EXPECT_EQ(find<QPlainTextEdit>(root, "Text_Log_replace")->toPlainText().toStdString(),
              plain(form.Text_Log_replace()));
    EXPECT_EQ(find<QPlainTextEdit>(root, "Text_Log_ignore")->toPlainText().toStdString(),
              plain(form.Text_Log_ignore()));
    // The project in memory got its Translate calls.
    CodeModule& code = w.env->ActiveVBProject()->VBComponents().Item("modText").CodeModule();
    EXPECT_NE(code.Lines(1, code.CountOfLines()).find("MyQJ_Language.Translate(\""), std::string::npos);
    // It refers to the library now, and the window said so last.
    EXPECT_EQ(w.window->port().popUp().text(),
              "The project now refers to the QJ_Language type library (QJ_Language.dll)");

    // The copy button of the ignored log puts that log on the clipboard.
    find<QPushButton>(root, "ButtonPlus_copyToClipbpard(1)")->click();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), std::string(form.Text_Log_ignore()));
    EXPECT_EQ(w.window->port().popUp().text(), "Check the clipboard...");

    // A second run starts the logs afresh: the boxes show the new logs, not both,
    // also when the new ones begin with the same entries in the same second.
    w.script.yes_no = {true, true};
    find<QPushButton>(root, "cmdProcessProject")->click();
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(find<QPlainTextEdit>(root, "Text_Log_replace")->toPlainText().toStdString(),
              plain(form.Text_Log_replace()));
    EXPECT_EQ(find<QPlainTextEdit>(root, "Text_Log_ignore")->toPlainText().toStdString(),
              plain(form.Text_Log_ignore()));

    // Saved, the project file holds the one reference the first run added, after Type=.
    EXPECT_TRUE(form.last_Run().reference_present);
    VBProject& project = *w.env->ActiveVBProject();
    project.SaveAs(project.FileName());
    const std::string head =
        "Type=Exe\r\nReference=*\\G{6050F1CF-2F6A-427C-910A-7A8EE5F69102}#1.0#0#QJ_Language.dll#QJ_"
        "Language\r\n"
        "Module=modText; modText.bas\r\n";
    EXPECT_EQ(engine_test::read_Text((w.dir / "Texts.vbp").string()).substr(0, head.size()), head);
}

TEST(AddInWindowRun, StopEndsAnOrphanSearchAndTheNextOneRunsToItsEnd) {
    ProjectWindow w("source_literals", "Texts.vbp");
    QWidget* root = w.root();
    find<QPushButton>(root, "cmdProcessProject")->click();
    ASSERT_TRUE(fs::exists(w.dir / "Texts.lan"));

    // Stop, clicked as soon as the search lets the window take input.
    auto* stop = find<QPushButton>(root, "ButtonPlus_Cancel");
    int clicks = 0;
    QTimer clicker;
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        if (!stop->isEnabled()) return;
        ++clicks;
        stop->click();
        clicker.stop();
    });
    clicker.start(0);
    find<QPushButton>(root, "ButtonPlus_OrphansLan")->click();
    clicker.stop();

    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(w.window->port().popUp().text(), "Process aborted by user");
    EXPECT_FALSE(stop->isEnabled());
    ASSERT_NE(w.window->port().logWindow(), nullptr);
    EXPECT_TRUE(w.window->port().logWindow()->LogText().empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Without Stop the search reaches its end: every entry is used, nothing logged, no abort.
    w.window->port().popUp().hide();
    find<QPushButton>(root, "ButtonPlus_OrphansLan")->click();
    EXPECT_FALSE(w.window->port().popUp().isVisible());
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_EQ(w.window->port().logWindow()->windowTitle(), "QJ Language AddIn - Log");
}
