// Babelbox: the translator's editor of language files.
//   Babelbox [FILE.lan]
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>

#include "BackgroundRead.h"
#include "LargePages.h"
#include "EditorWindow.h"
#include "qj_dialogs/LibraryHooks.h"

int main(int argc, char** argv) {
    // A file named on the command line is read at once: the read's memory
    // comes in large pages (the first start ends here when it restarts).
    if (argc > 1) Babelbox::restart_With_LargePages(argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Babelbox"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The translator's editor of language files (.lan)."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A language file to open."));
    parser.process(app);
    std::string file;
    if (!parser.positionalArguments().isEmpty())
        file =
            QDir::toNativeSeparators(QDir(parser.positionalArguments().first()).absolutePath()).toStdString();
    // The file is read while the window is being built.
    auto early = file.empty() ? nullptr : std::make_unique<Babelbox::BackgroundRead>(file);

    Babelbox::EditorWindow::Options options;
    options.program_dir = QCoreApplication::applicationDirPath().toStdString();
    Babelbox::EditorWindow window(std::move(options));
    const qj_dialogs::LibraryHooks hooks(window.prompts());
    window.show();
    // While the file is read the empty window gets on the screen, so that its
    // first paint (fonts, styles) is done before the file's rows are shown.
    // Only what the window system sends is handled: no command can run yet.
    if (early) {
        QElapsedTimer waited;
        waited.start();
        QEventLoop loop;
        QTimer poll;  // the read's end posts no event: it is looked at now and then
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            const QWindow* shown = window.windowHandle();
            if (early->ready() || (shown && shown->isExposed()) || waited.elapsed() > 2000) loop.quit();
        });
        poll.start(5);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        poll.stop();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Closed from the window manager meanwhile: nothing more to show.
        if (!window.isVisible()) return 0;
    }
    window.document().expect_Read(std::move(early));
    if (!file.empty()) window.open_Chosen(file);
    return QApplication::exec();
}
