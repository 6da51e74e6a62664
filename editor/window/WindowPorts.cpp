#include "WindowPorts.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QSettings>

namespace Babelbox {

QString to_Q(const std::string& s) {
    return QString::fromStdString(s);
}
std::string from_Q(const QString& s) {
    return s.toStdString();
}

namespace {
QString box_Title(const std::string& title) {
    return to_Q(title.empty() ? std::string(kProgramTitle) : title);
}
}  // namespace

bool QtModalPort::ask_YesNo(const std::string& text, const std::string& title) {
    return QMessageBox::question(parent_, box_Title(title), to_Q(text), QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

std::string QtModalPort::input_Box(const std::string& prompt, const std::string& title,
                                   const std::string& default_text) {
    bool ok = false;
    const QString answer = QInputDialog::getText(parent_, box_Title(title), to_Q(prompt), QLineEdit::Normal,
                                                 to_Q(default_text), &ok);
    return ok ? from_Q(answer) : std::string();
}

void QtModalPort::message_Box(const std::string& text, const std::string& title, Icon icon) {
    QMessageBox box(icon == Icon::Critical      ? QMessageBox::Critical
                    : icon == Icon::Exclamation ? QMessageBox::Warning
                    : icon == Icon::Question    ? QMessageBox::Question
                                                : QMessageBox::NoIcon,
                    box_Title(title), to_Q(text), QMessageBox::Ok, parent_);
    box.exec();
}

namespace {
QSettings settings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("QJ_Language"),
                     QStringLiteral("Babelbox"));
}
}  // namespace

std::string QSettingsStore::get_Setting(const std::string& section, const std::string& key) {
    return from_Q(settings().value(to_Q(section) + '/' + to_Q(key)).toString());
}

void QSettingsStore::save_Setting(const std::string& section, const std::string& key,
                                  const std::string& value) {
    QSettings s = settings();
    s.setValue(to_Q(section) + '/' + to_Q(key), to_Q(value));
}

}  // namespace Babelbox
