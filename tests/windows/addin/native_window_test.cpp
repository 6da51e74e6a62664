// The native add-in window driven through its controls' messages, as a user
// would click and type, over an in-memory project; the boxes are answered
// by a script instead of the system's.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <deque>

#include "../../addin/EngineTestSupport.h"
#include "ReviewDriving.h"
#include "qj/WideText.h"
#include "win32/AddInWindowWin32.h"
#include "win32/PopUpWindow.h"

namespace {

using namespace engine_test;
using namespace QJ_Language_AddIn::win32;

// Answers the window's boxes from a script instead of the system: Yes/No questions take their
// answers from yes_no and answer Yes once it runs out, input boxes return an empty string, file
// dialogs return no path, and every question and message text is recorded for the tests to
// compare.
class ScriptedWin32Port final : public Win32Port {
public:
    std::deque<bool> yes_no;
    std::vector<std::string> asked, messages;
    // Runs after the base port has yielded, so a test can act as a user would while a long handler
    // is still working and yielding.
    std::function<void()> on_DoEvents;
    bool ask_YesNo(std::string_view prompt, std::string_view, MessageIcon) override {
        asked.emplace_back(prompt);
        if (yes_no.empty()) return true;
        const bool answer = yes_no.front();
        yes_no.pop_front();
        return answer;
    }
    void show_Message(std::string_view text, std::string_view, MessageIcon) override {
        messages.emplace_back(text);
    }
    std::string ask_Input(std::string_view, std::string_view, std::string_view) override { return {}; }
    std::optional<std::string> show_FileDialog(const FileDialogRequest&) override { return std::nullopt; }
    void DoEvents() override {
        Win32Port::DoEvents();
        if (on_DoEvents) on_DoEvents();
    }
    // Drives the real review dialog once it shows; without it the list is
    // left held, as a port that shows none leaves it.
    std::function<void(HWND)> in_Review;
    // Counts every call, whether or not a dialog is shown, so a test can tell whether a run
    // reached the review at all.
    int reviews = 0;
    // Without in_Review it returns true at once, and the run goes on with every row as held. With
    // it, the driver is queued to run once the real dialog shows, and the dialog's answer is
    // returned; Cancel gives false and stops the run.
    bool review_Held(ReviewList& list) override {
        ++reviews;
        if (!in_Review) return true;
        review_test::when_Shown(in_Review);
        return Win32Port::review_Held(list);
    }
};

// Holds the parts a test needs: a temporary folder with the config and project paths, and an
// in-memory IDE with one project of two forms and a module. The window itself is made only by
// open().
struct Window {
    TempDir tmp;
    MemoryEnvironment env;
    // This reference needs tmp and env to be built first, which their earlier declaration
    // guarantees; moving these members would bind it to an unbuilt environment.
    MemoryProject& project = env.add_Project("Project1", tmp.file("Project1.vbp"));
    // Does not own the port: the window owns it after open(), and it stays null until then.
    ScriptedWin32Port* port = nullptr;
    std::unique_ptr<AddInWindowWin32> window;

    Window() {
        // Written before open(), which hands this path to the window.
        write_Text(tmp.file("config.ini"), keyword_Config({"zzqq-none"}, {"zzqq-none"}));
        project.add_Component("Form1", ComponentType::VBForm).with_Property("Caption", "Main window");
        // One line with two literals: "Hello there", which the runs rewrite, and the Debug.Print
        // trace, which they hold for review.
        project.add_Component("Module1", ComponentType::StdModule)
            .with_Code(std::string_view("x = \"Hello there\": Debug.Print \"trace\""));
        project.add_Component("Form2", ComponentType::VBForm);
    }
    AddInWindowWin32& open() {
        // The raw pointer is taken before std::move, since the unique_ptr is empty afterwards.
        auto scripted = std::make_unique<ScriptedWin32Port>();
        port = scripted.get();
        window = std::make_unique<AddInWindowWin32>(tmp.file("config.ini"), std::move(scripted));
        window->set_VBInstance(&env);
        window->Show();
        return *window;
    }
    HWND c(ControlId id) const { return window->control(id); }
    // BM_CLICK is sent, not posted, so the handler runs to its end, including any modal loop it
    // opens, before click() returns.
    void click(ControlId id) { SendMessageW(c(id), BM_CLICK, 0, 0); }
    // Reads at most 511 characters and returns them as UTF-8, so tests can compare against plain
    // string literals.
    std::string text(ControlId id) const {
        wchar_t buffer[512] = {};
        GetWindowTextW(c(id), buffer, 512);
        return qj::utf8_Of(buffer);
    }
    // Each list row's text with whether it is selected. For example, after unticking FRM: {"Form1
    // (FRM)", false}, {"Module1 (BAS)", true}, {"Form2 (FRM)", false}.
    std::vector<std::pair<std::string, bool>> components() const {
        std::vector<std::pair<std::string, bool>> rows;
        HWND list = c(ListBox_Components);
        const int n = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            wchar_t row[256] = {};
            SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(row));
            rows.emplace_back(qj::utf8_Of(row), SendMessageW(list, LB_GETSEL, i, 0) > 0);
        }
        return rows;
    }
    std::string status() const {
        wchar_t buffer[512] = {};
        // Reads the text of the status bar's first part.
        SendMessageW(c(StatusBar_Main), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(buffer));
        return qj::utf8_Of(buffer);
    }
};

using Rows = std::vector<std::pair<std::string, bool>>;

TEST(NativeWindow, LoadShowsTheProjectAndTheTypeBoxesSelect) {
    Window w;
    w.open();
    EXPECT_TRUE(IsWindowVisible(w.window->window()));
    EXPECT_EQ(w.text(Text_ProjectName), "Project1");
    EXPECT_EQ(w.text(Text_LanguageFile), w.tmp.file("Project1.lan"));
    EXPECT_EQ(w.components(), (Rows{{"Form1 (FRM)", true}, {"Module1 (BAS)", true}, {"Form2 (FRM)", true}}));
    // Unticking FRM deselects the forms only; Unselect all leaves the boxes ticked.
    w.click(chkFRM);
    EXPECT_EQ(w.components(),
              (Rows{{"Form1 (FRM)", false}, {"Module1 (BAS)", true}, {"Form2 (FRM)", false}}));
    w.click(cmdUnSelectAll);
    EXPECT_EQ(w.components(),
              (Rows{{"Form1 (FRM)", false}, {"Module1 (BAS)", false}, {"Form2 (FRM)", false}}));
    EXPECT_EQ(SendMessageW(w.c(chkBAS), BM_GETCHECK, 0, 0), BST_CHECKED);
    // A row the user selects is what the run takes.
    SendMessageW(w.c(ListBox_Components), LB_SETSEL, TRUE, 1);
    w.window->pull();
    EXPECT_TRUE(w.window->form().ListBox_Components.items[1].Selected);
}

TEST(NativeWindow, ProcessRunsToItsEndWithTheLogsShown) {
    Window w;
    w.open();
    w.click(cmdProcessProject);
    EXPECT_EQ(w.port->messages, std::vector<std::string>{"Language file created successfully"});
    EXPECT_EQ(w.status(), "Process finished");
    EXPECT_EQ(SendMessageW(w.c(SSTab_Main), TCM_GETCURSEL, 0, 0), 4);  // the Logs tab
    EXPECT_TRUE(IsWindowVisible(w.c(Text_Log_replace)));
    EXPECT_FALSE(IsWindowVisible(w.c(Text_ProjectName)));
    EXPECT_EQ(w.text(Label_ReplacedCount), std::to_string(w.window->form().Label_ReplacedCount()));
    EXPECT_NE(w.text(Text_Log_replace).find("Hello there"), std::string::npos);
    // The developer's trace is held, and the third log says why.
    EXPECT_TRUE(IsWindowVisible(w.c(Text_Log_held)));
    EXPECT_EQ(w.text(Label_HeldCount), "1");
    EXPECT_NE(w.text(Text_Log_held).find("held for review: output for the developer (Debug)"),
              std::string::npos)
        << w.text(Text_Log_held);
    EXPECT_TRUE(IsWindowEnabled(w.c(cmdProcessProject)));
    EXPECT_TRUE(IsWindowEnabled(w.c(ButtonPlus_save)));
    EXPECT_TRUE(fs::exists(w.tmp.file("Project1.lan")));
    EXPECT_TRUE(w.window->form().ListBox_Components.items[0].Selected);
}

// Module2 adds a SendKeys key string, a comparison with Cyrillic text and a MsgBox in Japanese;
// the dialog's list shows which of them are held.
TEST(NativeWindow, TheReviewListComesBeforeTheRewriteAndItsDecisionsAreRemembered) {
    Window w;
    w.project.add_Component("Module2", ComponentType::StdModule)
        .with_Code({"SendKeys \"{F5}\"", "If Status = \"Оплачено\" Then x = 1", "MsgBox \"設定\""});
    w.open();
    std::vector<std::string> shown;
    w.port->in_Review = [&](HWND d) {
        using namespace review_test;
        // Records the literal and its reason for every row before anything is decided.
        for (int row = 0; row < SendMessageW(c(d, List_Held), LVM_GETITEMCOUNT, 0, 0); ++row)
            shown.push_back(cell(d, row, 0) + " " + cell(d, row, 1));
        // The comparison taken by its check box, the developer's trace by its reason.
        for (int row = 0; row < static_cast<int>(shown.size()); ++row)
            if (cell(d, row, 0) == "\"Оплачено\"") check(d, row, true);
        choose_Reason(d, "output for the developer (Debug)");
        click(d, Command_TakeReason);
        click(d, Command_ReviewOK);
    };
    w.click(cmdProcessProject);
    EXPECT_EQ(w.port->reviews, 1);
    // The MsgBox literal is not in this list, so it was never held for review.
    EXPECT_EQ(shown, (std::vector<std::string>{"\"trace\" output for the developer (Debug)",
                                               "\"{F5}\" a key string for SendKeys",
                                               "\"Оплачено\" a value compared with data"}));
    // The rewrite took what the person took; the key string stays held.
    const std::string replaced = w.text(Text_Log_replace);
    EXPECT_NE(replaced.find("Оплачено"), std::string::npos) << replaced;
    EXPECT_NE(replaced.find("trace"), std::string::npos) << replaced;
    // Only the SendKeys key string is still held.
    EXPECT_EQ(w.text(Label_HeldCount), "1");
    EXPECT_NE(w.text(Text_Log_held).find("{F5}"), std::string::npos);
    EXPECT_EQ(w.status(), "Process finished");
    // Remembered beside the project: the next run does not ask again.
    EXPECT_TRUE(fs::exists(w.tmp.file("Project1.review.tsv")));
    // If this run reached the dialog it would be cancelled; reviews staying at 1 shows review_Held
    // was not called at all, because the decisions stored in the .tsv answered every row.
    w.port->in_Review = [](HWND d) { review_test::click(d, Command_ReviewCancel); };
    w.click(cmdProcessProject);
    EXPECT_EQ(w.port->reviews, 1);
    EXPECT_EQ(w.text(Label_HeldCount), "1");
}

// Cancel must leave everything as it was: no language file, no stored decisions, the module's code
// unchanged and the Process button usable again.
TEST(NativeWindow, StoppingTheReviewRewritesNothing) {
    Window w;
    w.open();
    w.port->in_Review = [](HWND d) { review_test::click(d, Command_ReviewCancel); };
    w.click(cmdProcessProject);
    EXPECT_EQ(w.port->reviews, 1);
    EXPECT_EQ(w.status(), "Process stopped");
    EXPECT_FALSE(fs::exists(w.tmp.file("Project1.lan")));
    EXPECT_FALSE(fs::exists(w.tmp.file("Project1.review.tsv")));
    EXPECT_EQ(w.project.component("Module1").code().lines(),
              std::vector<std::string>{"x = \"Hello there\": Debug.Print \"trace\""});
    EXPECT_TRUE(IsWindowEnabled(w.c(cmdProcessProject)));
}

TEST(NativeWindow, StopAnswersDuringAnOrphanSearch) {
    Window w;
    w.open();
    w.click(cmdProcessProject);
    // The orphan search button is clicked on tab 3, after a finished run.
    w.window->select_Tab(3);
    int yields = 0;
    // The second yield stands in for a user clicking while the search runs: Process, which must be
    // refused while a handler runs, and then Stop.
    w.port->on_DoEvents = [&] {
        // The user clicks Stop while the search yields; only Stop gets through.
        if (++yields == 2) {
            EXPECT_TRUE(IsWindowEnabled(w.c(ButtonPlus_Cancel)));
            w.click(cmdProcessProject);  // refused: a handler runs
            w.click(ButtonPlus_Cancel);
        }
    };
    w.click(ButtonPlus_OrphansLan);
    // Cleared so that later yields cannot click again.
    w.port->on_DoEvents = nullptr;
    EXPECT_TRUE(w.window->form().StopRequested());
    EXPECT_EQ(w.port->popUp().text(), "Process aborted by user");
    EXPECT_FALSE(IsWindowEnabled(w.c(ButtonPlus_Cancel)));
    // One message only: the first run's. The refused Process click started nothing.
    EXPECT_EQ(w.port->messages.size(), 1u);  // the run's, not a second run's
}

TEST(NativeWindow, OneSizeAtTheScreensResolutionAndTextBoxesSelectOnFocus) {
    Window w;
    w.open();
    RECT r;
    GetWindowRect(w.window->window(), &r);
    const UINT dpi = GetDeviceCaps(GetDC(nullptr), LOGPIXELSY);
    EXPECT_EQ(r.right - r.left, static_cast<int>(6180 * dpi / 1440.0 + 0.5));
    EXPECT_EQ(r.bottom - r.top, static_cast<int>(6885 * dpi / 1440.0 + 0.5));
    SetFocus(w.c(Text_ProjectLanguage));
    // The start values differ from the expected ones, so if EM_GETSEL fills nothing the checks
    // fail.
    DWORD from = 1, to = 0;
    SendMessageW(w.c(Text_ProjectLanguage), EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                 reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, static_cast<DWORD>(w.text(Text_ProjectLanguage).size()));
}

// Simulation is ticked and then Close is clicked. The unload handler must run, the window must
// hide, and the config must store the ticked option.
TEST(NativeWindow, CloseUnloadsAndStoresTheOptionsAsTicked) {
    Window w;
    w.open();
    bool hidden = false;
    w.window->set_UnloadHandler([&] { hidden = true; });
    w.click(Check_simulation);
    w.click(cmdCancel);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(IsWindowVisible(w.window->window()));
    EXPECT_NE(read_Text(w.tmp.file("config.ini")).find("simulation=True"), std::string::npos);
}

}  // namespace
