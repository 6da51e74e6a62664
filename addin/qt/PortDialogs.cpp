#include "qt/PortDialogs.h"

#include <QInputDialog>
#include <QMessageBox>

#include "qt/QtText.h"

namespace QJ_Language_AddIn {

namespace {
QMessageBox::Icon box_Icon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Critical:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::Exclamation:
            return QMessageBox::Warning;
        case MessageIcon::Information:
            break;
    }
    return QMessageBox::Information;
}
}  // namespace

bool PortDialogs::ask_YesNo(QWidget* owner, std::string_view prompt, std::string_view title,
                            MessageIcon icon) {
    QMessageBox box(box_Icon(icon), q(title), q(prompt), QMessageBox::Yes | QMessageBox::No, owner);
    return box.exec() == QMessageBox::Yes;
}

void PortDialogs::show_Message(QWidget* owner, std::string_view prompt, std::string_view title,
                               MessageIcon icon) {
    QMessageBox box(box_Icon(icon), q(title), q(prompt), QMessageBox::Ok, owner);
    box.exec();
}

std::string PortDialogs::input_Box(QWidget* owner, std::string_view prompt, std::string_view title,
                                   std::string_view defaultText) {
    bool ok = false;
    const QString answer =
        QInputDialog::getText(owner, q(title), q(prompt), QLineEdit::Normal, q(defaultText), &ok);
    return ok ? utf8(answer) : std::string();
}

qj_dialogs::FileDialogAnswer PortDialogs::file_Dialog(const qj_dialogs::FileDialogRequest& request) {
    return qj_dialogs::run_QFileDialog(request);
}

}  // namespace QJ_Language_AddIn
