// Babelbox: the translator's editor of language files.
//   Babelbox [FILE.lan]
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QKeyEvent>
#include <QTimer>

#include "FrozenTableView.h"
#include "MainWindow.h"
#include "TranslationDialog.h"
#include "WindowPorts.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Babelbox"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The translator's editor of language files (.lan)."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A language file to open."));
    // Saves pictures of the window and the translation dialog, then ends
    // (checks of the layout on a real display).
    QCommandLineOption grab(QStringLiteral("grab"),
                            QStringLiteral("Save PREFIX-main.png and PREFIX-dialog.png."),
                            QStringLiteral("PREFIX"));
    grab.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(grab);
    parser.process(app);

    Babelbox::Main::Options options;
    options.program_dir = QCoreApplication::applicationDirPath().toStdString();
    Babelbox::Main window(std::move(options));
    window.show();
    if (!parser.positionalArguments().isEmpty())
        window.open_Chosen(QDir::toNativeSeparators(QDir(parser.positionalArguments().first()).absolutePath())
                               .toStdString());
    if (parser.isSet(grab)) {
        const QString prefix = parser.value(grab);
        QTimer::singleShot(500, &window, [&window, prefix] {
            window.grab().save(prefix + "-main.png");
            window.set_Current(1, window.document().cols() - 1);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(window.grid(), &enter);
            QTimer::singleShot(500, &window, [&window, prefix] {
                if (auto* dialog = window.translation_Window()) dialog->grab().save(prefix + "-dialog.png");
                QCoreApplication::exit(0);
            });
        });
    }
    return QApplication::exec();
}
