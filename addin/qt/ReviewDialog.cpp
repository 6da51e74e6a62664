/*
 * Shows the literals held for review as a dialog over a ReviewList that it references but does not
 * own. Each held literal becomes a row whose first column carries a check mark, and the reason box
 * applies Take all or Hold all to every row of the chosen reason. Every change is written into the
 * list first. show_List then copies the list's taken flags back into the check marks and its
 * summary into the label, so the rows keep up with the list even when one action touches many
 * rows. Go on calls confirm on the list before accepting; Stop the run only rejects.
 */
#include "qt/ReviewDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <qj_dialogs/QtText.h>

namespace QJ_Language_AddIn {

namespace {

using qj_dialogs::to_QString;

// The button gets an object name so that it can be found by name; the parent given takes ownership
// of it.
QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

}  // namespace

ReviewDialog::ReviewDialog(ReviewList& list, QWidget* parent) : QDialog(parent), list_(list) {
    setObjectName(QStringLiteral("Dialog_Review"));
    setWindowTitle(QStringLiteral("Held for review"));
    auto* layout = new QVBoxLayout(this);
    auto* intro =
        new QLabel(QStringLiteral("These literals look like something the code needs as written, not "
                                  "texts for a person. Check those to translate anyway."),
                   this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    List_Held_ = new QTreeWidget(this);
    List_Held_->setObjectName(QStringLiteral("List_Held"));
    List_Held_->setHeaderLabels({QStringLiteral("Literal"), QStringLiteral("Reason"), QStringLiteral("File"),
                                 QStringLiteral("Line")});
    List_Held_->setRootIsDecorated(false);
    List_Held_->setUniformRowHeights(true);
    // Rows are added in the order rows() returns them, so an item's top-level index equals its
    // index in the list, which the itemChanged handler relies on.
    for (const HeldLiteral& row : list_.rows()) {
        auto* item = new QTreeWidgetItem(List_Held_, {to_QString(row.literal), to_QString(row.reason),
                                                      to_QString(row.file), QString::number(row.line)});
        // Only the flag is set here; the check state itself is set from the list by show_List at
        // the end of the constructor.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    }
    layout->addWidget(List_Held_, 1);

    auto* byReason = new QHBoxLayout;
    Combo_Reason_ = new QComboBox(this);
    Combo_Reason_->setObjectName(QStringLiteral("Combo_Reason"));
    // Only the reason's text reaches the combo, and take_Reason passes the current text back, so
    // the list has to find the reason by that text.
    for (const ReviewList::Reason& r : list_.reasons()) Combo_Reason_->addItem(to_QString(r.text));
    auto* label = new QLabel(QStringLiteral("&Reason:"), this);
    label->setBuddy(Combo_Reason_);
    byReason->addWidget(label);
    byReason->addWidget(Combo_Reason_, 1);
    QPushButton* take = button(this, "Command_TakeReason", QStringLiteral("&Take all"));
    QPushButton* hold = button(this, "Command_HoldReason", QStringLiteral("&Hold all"));
    byReason->addWidget(take);
    byReason->addWidget(hold);
    layout->addLayout(byReason);

    Label_ReviewSummary_ = new QLabel(this);
    Label_ReviewSummary_->setObjectName(QStringLiteral("Label_ReviewSummary"));
    layout->addWidget(Label_ReviewSummary_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("Command_ReviewOK"));
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Go on"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("Command_ReviewCancel"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Stop the run"));
    layout->addWidget(buttons);

    connect(take, &QPushButton::clicked, this, [this] { take_Reason(true); });
    connect(hold, &QPushButton::clicked, this, [this] { take_Reason(false); });
    // show_List's own setCheckState calls also emit itemChanged; showing_ keeps them from being
    // written back into the list, and column 0 is the only one with a mark.
    connect(List_Held_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (showing_ || column != 0) return;
        list_.set_Taken(static_cast<std::size_t>(List_Held_->indexOfTopLevelItem(item)),
                        item->checkState(0) == Qt::Checked);
        show_List();
    });
    // confirm runs before accept, so the choices are kept in the list before whoever opened the
    // dialog sees the result.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        list_.confirm();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    show_List();
    resize(720, 420);
}

void ReviewDialog::take_Reason(bool take) {
    list_.set_TakenForReason(qj_dialogs::from_QString(Combo_Reason_->currentText()), take);
    show_List();
}

// Only marks that differ from the list are set, so only the rows that changed emit itemChanged,
// and showing_ makes the handler ignore those.
void ReviewDialog::show_List() {
    showing_ = true;
    for (int i = 0; i < List_Held_->topLevelItemCount(); ++i) {
        const Qt::CheckState state = list_.taken(static_cast<std::size_t>(i)) ? Qt::Checked : Qt::Unchecked;
        QTreeWidgetItem* item = List_Held_->topLevelItem(i);
        if (item->checkState(0) != state) item->setCheckState(0, state);
    }
    showing_ = false;
    Label_ReviewSummary_->setText(to_QString(list_.summary()));
}

}  // namespace QJ_Language_AddIn
