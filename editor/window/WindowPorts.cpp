#include "WindowPorts.h"

#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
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

// Width a window needs for its title to show whole in the title bar.
int title_Width(const QWidget& window, const QString& title) {
    // The title bar's font is the window manager's; allow a quarter more
    // than the widget font, and room for the icon and the buttons.
    const int text = window.fontMetrics().horizontalAdvance(title);
    return text + text / 4 + 160;
}
}  // namespace

bool QtModalPort::ask_YesNo(const std::string& text, const std::string& title) {
    return QMessageBox::question(parent_, box_Title(title), to_Q(text), QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

std::string QtModalPort::input_Box(const std::string& prompt, const std::string& title,
                                   const std::string& default_text) {
    QInputDialog box(parent_);
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(box_Title(title));
    box.setLabelText(to_Q(prompt));
    box.setTextValue(to_Q(default_text));
    // The layout measures the prompt and the field, not the title ("Find for
    // language English" was cut short), and fixes the box's size from them:
    // the field is made wide enough for the title.
    if (auto* field = box.findChild<QLineEdit*>()) {
        const QMargins margins = box.layout() ? box.layout()->contentsMargins() : QMargins();
        field->setMinimumWidth(title_Width(box, box.windowTitle()) - margins.left() - margins.right());
    }
    if (box.exec() != QDialog::Accepted) return {};
    return from_Q(box.textValue());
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
