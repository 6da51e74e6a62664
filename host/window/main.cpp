// qjvbhost: the host program that stands in for the VB6 development
// environment: it opens a project or group, shows its components, code and
// controls, loads the registered add-ins and offers their entries in the
// Add-Ins menu.
//   qjvbhost [PROJECT.vbp|GROUP.vbg] [--load-addin PROGID] [--registry FILE]
//   qjvbhost --register-addin LIBRARY [--registry FILE]
#include <QApplication>
#include <QCommandLineParser>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <iostream>

#include "AddInLibrary.h"
#include "AddInManager.h"
#include "HostWindow.h"

namespace {

// Messages of an add-in while it is registered (no window yet).
class ConsoleServices final : public qjvbhost::HostServices {
public:
    void show_Message(const std::string& prompt) override { std::cerr << "qjvbhost: " << prompt << '\n'; }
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

// Pictures of the main window (its code and its controls tab), of the
// Add-In Manager and of every other window an Add-Ins entry opens, for
// checks of the layout on a real display; then the program ends.
void grab_Windows(qjvbhost::HostWindow& window, const QString& prefix, const QString& entry) {
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("Tabs_Component"));
    window.grab().save(prefix + "-host.png");
    tabs->setCurrentIndex(1);
    window.grab().save(prefix + "-host-controls.png");
    tabs->setCurrentIndex(0);
    if (QDialog* manager = window.open_AddInManager()) {
        manager->grab().save(prefix + "-addin-manager.png");
        manager->reject();
    }
    QAction* chosen = nullptr;
    for (QAction* a : window.findChild<QMenu*>(QStringLiteral("menu_AddIns"))->actions())
        if (!entry.isEmpty() && a->text() == entry) chosen = a;
    if (!chosen) {
        QCoreApplication::exit(0);
        return;
    }
    chosen->trigger();
    QTimer::singleShot(800, &window, [&window, prefix] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &window && w->isVisible())
                w->grab().save(prefix + "-" +
                               (w->objectName().isEmpty() ? QStringLiteral("window") : w->objectName()) +
                               "-" + QString::number(n++) + ".png");
        QCoreApplication::exit(0);
    });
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
    QCommandLineOption grab(QStringLiteral("grab"), QStringLiteral("Save pictures PREFIX-*.png, then end."),
                            QStringLiteral("PREFIX"));
    grab.setFlags(QCommandLineOption::HiddenFromHelp);
    QCommandLineOption grab_entry(QStringLiteral("grab-entry"),
                                  QStringLiteral("With --grab: the Add-Ins entry to open first."),
                                  QStringLiteral("CAPTION"));
    grab_entry.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({register_addin, load_addin, registry, grab, grab_entry});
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
    if (parser.isSet(grab))
        QTimer::singleShot(600, &window, [&window, &parser, &grab, &grab_entry] {
            grab_Windows(window, parser.value(grab), parser.value(grab_entry));
        });
    return QApplication::exec();
}
