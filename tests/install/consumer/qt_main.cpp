// Translates a small QWidget form through the installed Qt component: the
// texts are stored with the library's writer, saved, loaded by the runtime.
#include <QJ_Language/Admin.h>
#include <QJ_Language/LanguageFile.h>
#include <QJ_Language/Main.h>
#include <QJ_Language/QtFormModel.h>

#include <QApplication>
#include <QPushButton>
#include <QWidget>
#include <cstdio>
#include <iostream>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    const std::string file = argv[1];

    QJ_Language::Admin admin;
    QJ_Language::ConfigurationFile db;
    db.LanguageFileName = file;
    db = admin.append_Info("Proj", "frmMain", "", "Caption", "Main window", "English", std::move(db));
    db = admin.append_Info("Proj", "frmMain", "", "Caption", "Hauptfenster", "German", std::move(db));
    db = admin.append_Info("Proj", "frmMain", "Command1", "Caption", "OK", "English", std::move(db));
    db = admin.append_Info("Proj", "frmMain", "Command1", "Caption", "Gut", "German", std::move(db));
    if (!admin.save_LanguageFile(db)) {
        std::cerr << admin.last_Error() << '\n';
        return 1;
    }

    QWidget form;
    form.setObjectName("frmMain");
    auto* button = new QPushButton("untranslated", &form);
    button->setObjectName("Command1");

    QJ_Language::Main main;
    if (!main.load_LanguageFile(file)) {
        std::cerr << main.last_Error() << '\n';
        return 1;
    }
    QJ_Language::QtFormModel model(form);
    main.TranslateComponent("Proj", model, "German");
    std::cout << form.windowTitle().toStdString() << " / " << button->text().toStdString() << '\n';
    std::remove(file.c_str());
    return form.windowTitle() == "Hauptfenster" && button->text() == "Gut" ? 0 : 1;
}
