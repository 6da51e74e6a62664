#include "AddInRegistry.h"

#include <QJ_Language/Error.h>
#include <qj/FileIO.h>
#include <qj/LineScan.h>

#include <cerrno>
#include <memory>
#include <string_view>

#include <qj_dialogs/QtText.h>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace qjvbhost {
namespace {

// A registry holds a few sections; anything larger is not one.
constexpr std::uint64_t kRegistryLimit = std::uint64_t{1} << 20;

std::string s(const QVariant& v) {
    return v.toString().toStdString();
}

// Where `text` is not INI text: a line that is neither blank, a comment, a
// [section] nor key=value. Empty when it all is.
std::string ini_Problem(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) return "it holds binary data";
    std::size_t line = 1;
    for (std::size_t i = 0; i < text.size(); ++line) {
        const std::size_t end = qj::find_LineEnd(text, i);
        const std::size_t start = qj::skip_SpacesAndTabs(text, i, end);
        const std::string_view l = text.substr(start, end - start);
        const bool fits = l.empty() || l[0] == ';' || l[0] == '#' ||
                          l.find(l[0] == '[' ? ']' : '=') != std::string_view::npos;
        if (!fits) return "line " + std::to_string(line) + " is neither a [section] nor a key=value line";
        i = end + qj::line_EndSize(text, end);
    }
    return {};
}

// The settings over the registry, or why there are none. The file is looked
// at before QSettings is: QSettings would block on a pipe, and its next
// write would drop every line it did not understand (it says so only when it
// parses the file, not when it takes the file from its cache).
struct Opened {
    std::unique_ptr<QSettings> settings;
    std::string problem;
};

Opened open_Registry(const std::string& file) {
    const qj::Result<std::string> text = qj::read_File(file, kRegistryLimit);
    if (!text && text.error().system_error != ENOENT)
        return {nullptr, "The add-in registry cannot be used: " + text.error().describe()};
    if (text) {
        if (const std::string why = ini_Problem(text.value()); !why.empty())
            return {nullptr, "The add-in registry " + file + " is not an INI file of add-ins: " + why};
    }
    auto settings = std::make_unique<QSettings>(qj_dialogs::to_QString(file), QSettings::IniFormat);
    if (settings->status() != QSettings::NoError)
        return {nullptr, "The add-in registry " + file + " cannot be read"};
    return {std::move(settings), {}};
}

// For a change: the settings, or Error 75 with the problem.
std::unique_ptr<QSettings> open_ForWriting(const std::string& file) {
    Opened opened = open_Registry(file);
    if (!opened.settings)
        throw QJ_Language::Error(QJ_Language::kErrPathAccess, opened.problem + "; nothing was written to it");
    return std::move(opened.settings);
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

std::string AddInRegistry::problem() const {
    return open_Registry(file_).problem;
}

std::vector<RegisteredAddIn> AddInRegistry::entries() const {
    std::vector<RegisteredAddIn> out;
    const Opened opened = open_Registry(file_);
    if (!opened.settings) return out;
    QSettings& settings = *opened.settings;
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
    const std::unique_ptr<QSettings> opened = open_ForWriting(file_);
    QSettings& settings = *opened;
    settings.beginGroup(qj_dialogs::to_QString(e.ProgID));
    settings.setValue("DisplayName", qj_dialogs::to_QString(e.DisplayName));
    settings.setValue("Description", qj_dialogs::to_QString(e.Description));
    settings.setValue("LoadBehavior", e.LoadBehavior);
    settings.setValue("Library", qj_dialogs::to_QString(e.Library));
    settings.setValue("Loaded", e.Loaded);
    settings.endGroup();
    check(settings);
}

void AddInRegistry::set_LoadBehavior(const std::string& ProgID, int LoadBehavior) {
    const std::unique_ptr<QSettings> settings = open_ForWriting(file_);
    settings->setValue(qj_dialogs::to_QString(ProgID) + "/LoadBehavior", LoadBehavior);
    check(*settings);
}

void AddInRegistry::set_Loaded(const std::string& ProgID, bool loaded) {
    const std::unique_ptr<QSettings> settings = open_ForWriting(file_);
    settings->setValue(qj_dialogs::to_QString(ProgID) + "/Loaded", loaded);
    check(*settings);
}

}  // namespace qjvbhost
