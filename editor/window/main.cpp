// Babelbox: the translator's editor of language files.
//   Babelbox [FILE.lan]
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

#include "MainWindow.h"
#include "qj_dialogs/LibraryHooks.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Babelbox"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The translator's editor of language files (.lan)."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A language file to open."));
    parser.process(app);

    Babelbox::Main::Options options;
    options.program_dir = QCoreApplication::applicationDirPath().toStdString();
    Babelbox::Main window(std::move(options));
    const qj_dialogs::LibraryHooks hooks(window.prompts());
    window.show();
    if (!parser.positionalArguments().isEmpty())
        window.open_Chosen(QDir::toNativeSeparators(QDir(parser.positionalArguments().first()).absolutePath())
                               .toStdString());
    return QApplication::exec();
}
