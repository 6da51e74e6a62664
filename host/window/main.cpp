// qjvbhost: the host program that stands in for the VB6 development
// environment: it opens a project or group, shows its components, code and
// controls, loads the registered add-ins and offers their entries in the
// Add-Ins menu.
//   qjvbhost [PROJECT.vbp|GROUP.vbg] [--load-addin PROGID] [--registry FILE]
//   qjvbhost --register-addin LIBRARY [--registry FILE]
#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <cstdio>
#include <iostream>

#include "AddInLibrary.h"
#include "HostWindow.h"
#include "qj_dialogs/LibraryHooks.h"

namespace {

// Messages of an add-in while it is registered (no window): on the error
// stream; registration asks nothing, so a question is answered No.
class ConsoleServices final : public qjvbhost::HostServices {
public:
    void show_Message(std::string_view text, std::string_view, qj_dialogs::Icon) override {
        std::cerr << "qjvbhost: " << text << '\n';
    }
    bool ask_YesNo(std::string_view prompt, std::string_view, qj_dialogs::Icon) override {
        std::cerr << "qjvbhost: " << prompt << " (answered No)\n";
        return false;
    }
    std::string ask_Input(std::string_view prompt, std::string_view, std::string_view) override {
        std::cerr << "qjvbhost: " << prompt << " (no answer)\n";
        return {};
    }
    void show_Status(std::string_view) override {}
    void set_Busy(bool) override {}
};

int register_Library(const std::string& registry_file, const std::string& library) {
    qjvbhost::AddInRegistry registry(registry_file.empty() ? qjvbhost::AddInRegistry::default_File()
                                                           : registry_file);
    ConsoleServices services;
    try {
        const qjvbhost::RegisteredAddIn e = qjvbhost::register_AddIn(registry, library, services);
        std::cout << "Registered " << e.ProgID << " (" << e.DisplayName << "): " << e.Library << "\n  in "
                  << registry.file() << '\n';
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "qjvbhost: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Registration needs no display: the arguments are read before any application object.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Stands in for the VB6 development environment: opens a project (.vbp) or group "
                       "(.vbg) and runs the registered add-ins."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("project"), QStringLiteral("A .vbp or .vbg to open."));
    QCommandLineOption register_addin(QStringLiteral("register-addin"),
                                      QStringLiteral("Register the add-in LIBRARY for this user, then end."),
                                      QStringLiteral("LIBRARY"));
    QCommandLineOption load_addin(
        QStringLiteral("load-addin"),
        QStringLiteral("Load the registered add-in PROGID as from the command line."),
        QStringLiteral("PROGID"));
    QCommandLineOption registry(QStringLiteral("registry"),
                                QStringLiteral("The add-in registry to use instead of the user's."),
                                QStringLiteral("FILE"));
    parser.addOptions({register_addin, load_addin, registry});
    if (!parser.parse(arguments)) {
        std::cerr << "qjvbhost: " << parser.errorText().toStdString() << '\n';
        return 2;
    }
    const std::string registry_file = parser.value(registry).toStdString();
    if (parser.isSet(QStringLiteral("help"))) {
        QCoreApplication app(argc, argv);
        parser.showHelp(0);
    }
    if (parser.isSet(register_addin)) {
        QCoreApplication app(argc, argv);
        return register_Library(registry_file, parser.value(register_addin).toStdString());
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qjvbhost"));

    qjvbhost::HostWindow window({registry_file, nullptr});
    qjvbhost::HostModel& model = window.model();
    const qj_dialogs::LibraryHooks hooks(window.port());
    if (!parser.positionalArguments().isEmpty())
        window.open_Project(parser.positionalArguments().first().toStdString());
    model.connect_StartupAddIns();
    if (parser.isSet(load_addin)) model.connect_AddIn(parser.value(load_addin).toStdString(), 3);
    window.fill_AddInsMenu();
    window.show();
    // The add-ins the user had loaded come back once the window is up.
    QTimer::singleShot(0, &window, [&window, &model] {
        model.connect_RememberedAddIns();
        window.fill_AddInsMenu();
    });
    return QApplication::exec();
}
