#include "qj_dialogs/QtPersonPort.h"

#include <QApplication>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>

#include "qj_dialogs/QtText.h"

namespace qj_dialogs {

namespace {

QMessageBox::Icon box_Icon(Icon icon) {
    switch (icon) {
        case Icon::Critical:
            return QMessageBox::Critical;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::Exclamation:
            return QMessageBox::Warning;
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// Width a window needs for its title to show whole in the title bar.
int title_Width(const QWidget& window, const QString& title) {
    // The title bar's font is the window manager's; allow a quarter more
    // than the widget font, and room for the icon and the buttons.
    const int text = window.fontMetrics().horizontalAdvance(title);
    return text + text / 4 + 160;
}

}  // namespace

QtPersonPort::QtPersonPort(QWidget* owner, std::string default_title)
    : owner_(owner), default_title_(std::move(default_title)) {}

QtPersonPort::~QtPersonPort() {
    set_Busy(false);
}

std::string QtPersonPort::box_Title(std::string_view title) const {
    return title.empty() ? default_title_ : std::string(title);
}

bool QtPersonPort::ask_YesNo(std::string_view prompt, std::string_view title, Icon icon) {
    QMessageBox box(box_Icon(icon), to_QString(box_Title(title)), to_QString(prompt),
                    QMessageBox::Yes | QMessageBox::No, owner_);
    return box.exec() == QMessageBox::Yes;
}

Answer QtPersonPort::ask_YesNoCancel(std::string_view prompt, std::string_view title, Icon icon) {
    QMessageBox box(box_Icon(icon), to_QString(box_Title(title)), to_QString(prompt),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner_);
    box.setEscapeButton(QMessageBox::Cancel);
    const int answer = box.exec();
    return answer == QMessageBox::Yes ? Answer::Yes : answer == QMessageBox::No ? Answer::No : Answer::Cancel;
}

std::string QtPersonPort::ask_Choice(std::string_view prompt, std::string_view title,
                                     const std::vector<std::string>& items, std::size_t selected) {
    QInputDialog box(owner_);
    box.setWindowTitle(to_QString(box_Title(title)));
    box.setLabelText(to_QString(prompt));
    QStringList list;
    for (const std::string& item : items) list << to_QString(item);
    box.setComboBoxItems(list);
    box.setComboBoxEditable(false);
    if (selected < items.size()) box.setTextValue(list[static_cast<qsizetype>(selected)]);
    if (box.exec() != QDialog::Accepted) return {};
    return from_QString(box.textValue());
}

void QtPersonPort::show_Message(std::string_view text, std::string_view title, Icon icon) {
    QMessageBox box(box_Icon(icon), to_QString(box_Title(title)), to_QString(text), QMessageBox::Ok, owner_);
    box.exec();
}

std::string QtPersonPort::ask_Input(std::string_view prompt, std::string_view title,
                                    std::string_view default_text) {
    QInputDialog box(owner_);
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(to_QString(box_Title(title)));
    box.setLabelText(to_QString(prompt));
    box.setTextValue(to_QString(default_text));
    // The layout measures the prompt and the field, not the title (a long
    // title was cut short), and fixes the box's size from them: the field is
    // made wide enough for the title.
    if (auto* field = box.findChild<QLineEdit*>()) {
        const QMargins margins = box.layout() ? box.layout()->contentsMargins() : QMargins();
        field->setMinimumWidth(title_Width(box, box.windowTitle()) - margins.left() - margins.right());
    }
    if (box.exec() != QDialog::Accepted) return {};
    return from_QString(box.textValue());
}

void QtPersonPort::set_Busy(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

}  // namespace qj_dialogs
