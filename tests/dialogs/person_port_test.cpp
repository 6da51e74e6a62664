// The person port with Qt's boxes, and the library's hooks in a Qt program.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <thread>

#include "../QtTestApp.h"
#include "QJ_Language/Profile.h"
#include "qj_dialogs/LibraryHooks.h"
#include "qj_dialogs/QtPersonPort.h"

using qj_dialogs::Icon;

namespace {

// Each test calls this first so that the shared QApplication from the test helper exists before
// any widget is made.
QApplication& app() {
    return qt_test::test_App("dialogs_tests");
}

// What the next modal box showed; the box is closed with `accept`.
struct SeenBox {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int width = 0, title_width = 0;
};

// Show calls block until the box closes, so the check is queued on a zero-delay timer and runs
// inside the box's own event loop. It records the title, width and text, then presses Yes if there
// is one, or else Ok. For an input box it enters `input` and accepts. `seen` is captured by
// reference, so it must outlive the box.
void close_NextBox(SeenBox& seen, const QString& input = {}) {
    QTimer::singleShot(0, [&seen, input] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        seen.title = modal->windowTitle();
        seen.width = modal->width();
        // The title's width is measured in the box's own font, so it can be compared with the box
        // width below.
        seen.title_width = modal->fontMetrics().horizontalAdvance(seen.title);
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen.text = box->text();
            seen.icon = box->icon();
            // Question boxes have a Yes button; plain messages have only Ok.
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            (yes ? yes : box->button(QMessageBox::Ok))->click();
        } else if (auto* input_box = qobject_cast<QInputDialog*>(modal)) {
            seen.text = input_box->labelText();
            input_box->setTextValue(input);
            input_box->accept();
        }
    });
}

// Exclamation is the one icon shown under a different Qt name, Warning. An empty title becomes the
// program name given to the port, while a given title is used as it is.
TEST(QtPersonPort, EveryIconShowsItsBoxAndAnEmptyTitleIsTheProgramsOwn) {
    app();
    QWidget owner;
    qj_dialogs::QtPersonPort port(&owner, "Program");
    const struct {
        Icon icon;
        QMessageBox::Icon shown;
    } cases[] = {{Icon::Critical, QMessageBox::Critical},
                 {Icon::Exclamation, QMessageBox::Warning},
                 {Icon::Question, QMessageBox::Question},
                 {Icon::Information, QMessageBox::Information},
                 {Icon::None, QMessageBox::NoIcon}};
    for (const auto& c : cases) {
        SeenBox seen;
        close_NextBox(seen);
        port.show_Message("caf\u00e9", "", c.icon);
        EXPECT_EQ(seen.icon, c.shown) << static_cast<int>(c.icon);
        EXPECT_EQ(seen.title, "Program");
        // The text arrives as UTF-8 bytes and is expected decoded as UTF-8, so "é" must survive as
        // one character.
        EXPECT_EQ(seen.text, QString::fromUtf8("caf\u00e9"));
    }
    SeenBox seen;
    close_NextBox(seen);
    EXPECT_TRUE(port.ask_YesNo("Sure?", "Own title", Icon::Question));
    EXPECT_EQ(seen.title, "Own title");
    EXPECT_EQ(seen.icon, QMessageBox::Question);
}

// The input box is laid out for its prompt; its title must not be cut.
TEST(QtPersonPort, InputBoxIsWideEnoughForItsTitle) {
    app();
    QWidget parent;
    // No program name is given to this port; only the input box's layout is checked.
    qj_dialogs::QtPersonPort port(&parent);
    SeenBox seen;
    close_NextBox(seen, "abc");
    EXPECT_EQ(port.ask_Input("Find what", "Find for language English (United Kingdom)", ""), "abc");
    // The box must be at least 100 pixels wider than its title text, measured in the box's font.
    EXPECT_GT(seen.width, seen.title_width + 100);
}

TEST(LibraryHooks, TheLibrarysMessagesReachThePortUntilTheHooksGo) {
    app();
    // Overrides show_Message to record the text, the icon and whether the call ran on the GUI
    // thread, instead of showing a box.
    struct Recorder final : qj_dialogs::QtPersonPort {
        std::vector<std::pair<std::string, Icon>> shown;
        std::vector<bool> on_ui_thread;
        void show_Message(std::string_view text, std::string_view, Icon icon) override {
            shown.emplace_back(std::string(text), icon);
            on_ui_thread.push_back(QThread::currentThread() == QCoreApplication::instance()->thread());
        }
    } port;
    int before = 0;
    // set_MessageHandler returns the handler it replaces. This one counts its calls, which shows
    // whether messages bypass it while the hooks are live.
    const auto previous = QJ_Language::set_MessageHandler(
        [&](const std::string&, const std::string&, QJ_Language::MessageIcon) { ++before; });
    {
        // The hooks live only for this block; the checks after it see what their destruction
        // restored.
        const qj_dialogs::LibraryHooks hooks(port);
        // A blank file name is the routine's message box.
        EXPECT_EQ(QJ_Language::read_Parameter(" ", "App", "Key"), "");
        ASSERT_EQ(port.shown.size(), 1u);
        EXPECT_EQ(port.shown[0].second, Icon::Critical);

        // From a worker, the box is the window thread's; the worker waits for it.
        std::thread worker([] { QJ_Language::read_Parameter(" ", "App", "Key"); });
        while (port.shown.size() < 2) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // The worker's message must run on the GUI thread, so the loop above pumps events until it
        // arrives; only then is the worker joined.
        worker.join();
        EXPECT_EQ(port.on_ui_thread, (std::vector<bool>{true, true}));
    }
    // With the hooks gone, the message reaches the handler installed before them: the port stays
    // at two messages and the counter reaches 1.
    QJ_Language::read_Parameter(" ", "App", "Key");
    EXPECT_EQ(port.shown.size(), 2u);
    EXPECT_EQ(before, 1);
    // Puts back the handler that was there before this test, so later tests see it.
    QJ_Language::set_MessageHandler(previous);
}

}  // namespace
