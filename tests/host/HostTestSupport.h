#pragma once
// What the host's tests share: one offscreen application whose per-user
// settings live in a folder of its own, a copy of the add-in library per test
// (so its config.ini is the test's), the add-in registry in the test's
// folder, a scripted HostPort, and copies of the example project.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../MessagesOnly.h"
#include "../QtTestApp.h"
#include "../addin/EngineTestSupport.h"
#include "AddInLibrary.h"
#include "HostWindow.h"
#include "engine/Connect.h"
#include "qj_dialogs/QSettingsStore.h"

namespace host_test {

using engine_test::read_Text;
using engine_test::TempDir;
using engine_test::write_Text;
using namespace qjvbhost;
namespace fs = std::filesystem;

inline constexpr const char* kProgID = "TKLanguagesSupport.Connect";

// One application for the program, with XDG_CONFIG_HOME set first so that
// the per-user settings store of the add-in writes into a folder of this
// process, removed after the last test.
inline QApplication& app() {
    static const fs::path config = [] {
        fs::path p = fs::temp_directory_path() / ("qjvbhost_tests_" + std::to_string(::getpid()));
        fs::create_directories(p);
        setenv("XDG_CONFIG_HOME", p.c_str(), 1);
        return p;
    }();
    return qt_test::test_App("host_tests", [] {
        std::error_code ec;
        fs::remove_all(config, ec);
    });
}

// Answers from lists (Save, then no file, when they run out) and records
// every message; the host asks nothing else.
class ScriptedHostPort final : public person_test::AsksNothing<HostPort> {
public:
    std::deque<SaveAnswer> save_answers;
    std::deque<std::optional<std::string>> files;
    std::vector<std::pair<Icon, std::string>> messages;
    std::vector<std::string> save_questions;

    void show_Message(std::string_view text, std::string_view, Icon icon) override {
        messages.emplace_back(icon, text);
    }
    SaveAnswer ask_SaveChanges(std::string_view what) override {
        save_questions.emplace_back(what);
        if (save_answers.empty()) return SaveAnswer::Save;
        const SaveAnswer a = save_answers.front();
        save_answers.pop_front();
        return a;
    }
    std::optional<std::string> choose_ProjectFile() override {
        if (files.empty()) return std::nullopt;
        auto f = files.front();
        files.pop_front();
        return f;
    }
};

// Messages of an add-in while it is registered.
using NoServices = person_test::MessagesOnly;

class HostTest : public ::testing::Test {
protected:
    TempDir tmp;
    ScriptedHostPort port;
    std::string registry_file = tmp.file("addins.ini");
    std::string library;  // this test's copy of the add-in library

    void SetUp() override {
        app();
        fs::create_directories(tmp.path / "addin");
        library = (tmp.path / "addin" / fs::path(QJ_ADDIN_LIBRARY).filename()).string();
        fs::copy_file(QJ_ADDIN_LIBRARY, library);
        set_DisplayOnConnect("0");
    }

    // The add-in registered from this test's copy, loading as `LoadBehavior` says.
    void register_Library(int LoadBehavior) {
        AddInRegistry registry(registry_file);
        NoServices services;
        register_AddIn(registry, library, services);
        registry.set_LoadBehavior(kProgID, LoadBehavior);
    }

    // The add-in's per-user setting, through the store the add-in uses.
    static std::string DisplayOnConnect() {
        return qj_dialogs::QSettingsStore().GetSetting(QJ_Language_AddIn::kSettingsApp,
                                                       QJ_Language_AddIn::kSettingsSection,
                                                       QJ_Language_AddIn::kDisplayOnConnect, "<none>");
    }
    static void set_DisplayOnConnect(const std::string& value) {
        qj_dialogs::QSettingsStore().SaveSetting(QJ_Language_AddIn::kSettingsApp,
                                                 QJ_Language_AddIn::kSettingsSection,
                                                 QJ_Language_AddIn::kDisplayOnConnect, value);
    }

    // A copy of examples/Invoice in `folder` under the test's folder; the .vbp's path.
    std::string copy_Example(const std::string& folder = "Invoice") const {
        const fs::path to = tmp.path / folder;
        fs::copy(fs::path(QJ_SOURCE_DIR) / "examples" / "Invoice", to, fs::copy_options::recursive);
        return (to / "Invoice.vbp").string();
    }

    std::unique_ptr<HostWindow> make_Window() {
        return std::make_unique<HostWindow>(HostWindow::Options{registry_file, &port});
    }

    static QAction* action(HostWindow& w, const char* name) {
        return w.findChild<QAction*>(QString::fromLatin1(name));
    }
    // An add-in's entry in the Add-Ins menu, by its caption.
    static QAction* menu_Entry(HostWindow& w, const char* caption) {
        for (QAction* a : w.findChild<QMenu*>("menu_AddIns")->actions())
            if (a->text() == QLatin1String(caption)) return a;
        return nullptr;
    }

    // The add-in's window, when one is shown.
    static QWidget* shown_AddInWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmAddIn" && w->isVisible()) return w;
        return nullptr;
    }

    // The captions of the Add-Ins menu's entries, as the window lists them.
    static std::vector<std::string> menu_Captions(HostWindow& w) {
        std::vector<std::string> out;
        for (QJ_Language_AddIn::CommandBarControl* c : w.model().menu_Entries()) out.push_back(c->Caption());
        return out;
    }
};

}  // namespace host_test
