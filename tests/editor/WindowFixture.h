/*
 * Builds one EditorWindow per test over a sample language file written into a temporary directory.
 * The window's prompts go to the scripted port, its settings to a MapStore, and its file dialog to
 * a lambda that records each request and answers with `chosen`. SetUp makes the window before the
 * model tester so the tester can attach to the grid's model. TearDown drops the tester first,
 * since it watches that model. open() sets `chosen` and then fires the open action, so tests call
 * it before reading cells.
 */
#pragma once
// Shared by the editor's window tests: the main window offscreen over a
// small language file, questions answered by the scripted port, the file
// dialog by a stand-in, the grid's model under QAbstractItemModelTester.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <memory>

#include "../QtTestApp.h"
#include "EditorFixture.h"
#include "FrozenTableView.h"
#include "EditorWindow.h"
#include "TranslationDialog.h"

namespace editor_test {

using Babelbox::EditorWindow;

inline QApplication& app() {
    return qt_test::test_App("editor_tests");
}

class WindowTest : public ::testing::Test {
protected:
    TempDir dir;
    ScriptedPort port;
    MapStore store;
    std::string chosen;  // what the file dialog answers; empty = cancel
    std::vector<qj_dialogs::FileDialogRequest> dialogs;
    // Member initialisers run before SetUp, after `dir`, so the file exists before the window is
    // built; write_File returns the path it wrote.
    std::string path = write_File(dir.file("app.lan"), sample_DB(dir.file("app.lan")));
    std::unique_ptr<EditorWindow> main;
    std::unique_ptr<QAbstractItemModelTester> tester;

    void SetUp() override {
        // Called first because no widget may be made before a QApplication exists.
        app();
        EditorWindow::Options options;
        options.program_dir = dir.path().string();
        options.prompts = &port;
        options.settings = &store;
        options.file_dialog = [this](const qj_dialogs::FileDialogRequest& r) {
            dialogs.push_back(r);
            qj_dialogs::FileDialogAnswer a;
            // An empty `chosen` answers as a cancel; otherwise the dialog hands back that path.
            a.chosen = !chosen.empty();
            a.file_buffer = chosen;
            a.filter_index = 1;
            return a;
        };
        main = std::make_unique<EditorWindow>(std::move(options));
        // Fatal mode stops the test at the first breach of the model's contract the tester sees.
        tester = std::make_unique<QAbstractItemModelTester>(
            main->grid()->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        main->show();
    }
    void TearDown() override {
        tester.reset();
        main.reset();
    }
    template <class T>
    T* find(const char* name) {
        T* w = main->findChild<T*>(QString::fromLatin1(name));
        // EXPECT rather than ASSERT so the helper can still return a value; a missing child is
        // reported with its name and null comes back.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QAction* action(const char* name) { return find<QAction>(name); }
    void open() {
        chosen = path;
        action("open_menu")->trigger();
        ASSERT_TRUE(main->document().is_Open());
    }
    QString cell(int model_row, int col) {
        // Indexes are model rows and columns, read as display text.
        return main->grid()->model()->index(model_row, col).data().toString();
    }
    Babelbox::Form_translation* dialog() {
        // Unlike find(), no expectation here: null simply means no translation form is a child.
        return main->findChild<Babelbox::Form_translation*>(QStringLiteral("Form_translation"));
    }
};

}  // namespace editor_test
