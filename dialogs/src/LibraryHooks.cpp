#include "qj_dialogs/LibraryHooks.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

namespace qj_dialogs {

namespace {
bool on_Ui_Thread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}
}  // namespace

LibraryHooks::LibraryHooks(PersonPort& port) {
    QJ_Language::MessageHandler fallback = QJ_Language::set_MessageHandler({});
    previous_ = fallback;
    QJ_Language::set_MessageHandler(
        [&port, fallback](const std::string& text, const std::string& title, QJ_Language::MessageIcon icon) {
            QCoreApplication* app = QCoreApplication::instance();
            if (!app) {
                fallback(text, title, icon);
            } else if (on_Ui_Thread()) {
                port.show_Message(text, title, icon);
            } else {
                // The library may run on a worker (a long save); a box is shown by
                // the window's thread only, which runs its loop meanwhile.
                QMetaObject::invokeMethod(
                    app, [&] { port.show_Message(text, title, icon); }, Qt::BlockingQueuedConnection);
            }
        });
    // Repaints only: a click taken in the middle of a save would start a
    // second command over the half-written file.
    QJ_Language::set_YieldHandler([] {
        if (on_Ui_Thread()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}

LibraryHooks::~LibraryHooks() {
    QJ_Language::set_YieldHandler({});
    QJ_Language::set_MessageHandler(std::move(previous_));
}

}  // namespace qj_dialogs
