#include "AddInRegistry.h"

#include <QJ_Language/Error.h>

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace qjvbhost {
namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

std::string s(const QVariant& v) {
    return v.toString().toStdString();
}

void check(QSettings& settings) {
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw QJ_Language::Error(QJ_Language::kErrPathAccess,
                                 "Cannot write the add-in registry " + settings.fileName().toStdString());
}

}  // namespace

AddInRegistry::AddInRegistry(std::string file) : file_(std::move(file)) {}

std::string AddInRegistry::default_File() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(base).filePath(QStringLiteral("qjvbhost/addins.ini")).toStdString();
}

std::vector<RegisteredAddIn> AddInRegistry::entries() const {
    QSettings settings(q(file_), QSettings::IniFormat);
    std::vector<RegisteredAddIn> out;
    for (const QString& group : settings.childGroups()) {
        settings.beginGroup(group);
        RegisteredAddIn e;
        e.ProgID = group.toStdString();
        e.DisplayName = s(settings.value("DisplayName", group));
        e.Description = s(settings.value("Description"));
        bool number = false;
        e.LoadBehavior = settings.value("LoadBehavior").toInt(&number);
        if (!number) e.LoadBehavior = 0;
        e.Library = s(settings.value("Library"));
        e.Loaded = settings.value("Loaded", false).toBool();
        settings.endGroup();
        if (!e.Library.empty()) out.push_back(std::move(e));
    }
    return out;
}

std::optional<RegisteredAddIn> AddInRegistry::find(const std::string& ProgID) const {
    for (RegisteredAddIn& e : entries())
        if (e.ProgID == ProgID) return std::move(e);
    return std::nullopt;
}

void AddInRegistry::write(const RegisteredAddIn& e) {
    QSettings settings(q(file_), QSettings::IniFormat);
    settings.beginGroup(q(e.ProgID));
    settings.setValue("DisplayName", q(e.DisplayName));
    settings.setValue("Description", q(e.Description));
    settings.setValue("LoadBehavior", e.LoadBehavior);
    settings.setValue("Library", q(e.Library));
    settings.setValue("Loaded", e.Loaded);
    settings.endGroup();
    check(settings);
}

void AddInRegistry::set_LoadBehavior(const std::string& ProgID, int LoadBehavior) {
    QSettings settings(q(file_), QSettings::IniFormat);
    settings.setValue(q(ProgID) + "/LoadBehavior", LoadBehavior);
    check(settings);
}

void AddInRegistry::set_Loaded(const std::string& ProgID, bool loaded) {
    QSettings settings(q(file_), QSettings::IniFormat);
    settings.setValue(q(ProgID) + "/Loaded", loaded);
    check(settings);
}

}  // namespace qjvbhost
