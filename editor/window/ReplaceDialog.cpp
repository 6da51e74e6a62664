#include "ReplaceDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Counted.h"
#include "MainWindow.h"
#include "qj_dialogs/QtText.h"

namespace Babelbox {

ReplaceDialog::ReplaceDialog(MainWindow& main) : QDialog(&main), main_(main) {
    setObjectName(QStringLiteral("ReplaceDialog"));
    setWindowTitle(QStringLiteral("Find and replace"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    find_ = new QLineEdit(this);
    find_->setObjectName(QStringLiteral("LineEdit_Find"));
    replace_ = new QLineEdit(this);
    replace_->setObjectName(QStringLiteral("LineEdit_Replace"));
    column_ = new QComboBox(this);
    column_->setObjectName(QStringLiteral("Combo_Column"));
    form->addRow(QStringLiteral("Find &what:"), find_);
    form->addRow(QStringLiteral("Replace wit&h:"), replace_);
    form->addRow(QStringLiteral("&In column:"), column_);
    layout->addLayout(form);

    auto* options = new QGridLayout;
    auto check = [&](const char* name, const QString& caption, int row, int col) {
        auto* box = new QCheckBox(caption, this);
        box->setObjectName(QString::fromLatin1(name));
        options->addWidget(box, row, col);
        return box;
    };
    match_case_ = check("Check_MatchCase", QStringLiteral("Match &case"), 0, 0);
    whole_word_ = check("Check_WholeWord", QStringLiteral("Whole w&ords"), 0, 1);
    regular_expression_ = check("Check_RegularExpression", QStringLiteral("Regular e&xpression"), 1, 0);
    up_ = check("Check_Up", QStringLiteral("Search &up"), 1, 1);
    wrap_ = check("Check_Wrap", QStringLiteral("Wra&p around"), 2, 0);
    wrap_->setChecked(true);
    layout->addLayout(options);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("Label_Status"));
    status_->setWordWrap(true);
    layout->addWidget(status_);

    auto* buttons = new QDialogButtonBox(this);
    auto button = [&](const char* name, const QString& caption) {
        auto* b = buttons->addButton(caption, QDialogButtonBox::ActionRole);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    QPushButton* next = button("Command_FindNext", QStringLiteral("&Find next"));
    QPushButton* one = button("Command_Replace", QStringLiteral("&Replace"));
    QPushButton* all = button("Command_ReplaceAll", QStringLiteral("Replace &all"));
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("Command_Close"));
    next->setDefault(true);
    layout->addWidget(buttons);
    connect(next, &QPushButton::clicked, this, [this] { find_Next(); });
    connect(one, &QPushButton::clicked, this, &ReplaceDialog::replace_One);
    connect(all, &QPushButton::clicked, this, &ReplaceDialog::replace_All);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    refresh_Columns();
}

void ReplaceDialog::refresh_Columns() {
    const int chosen = column_->currentIndex();
    column_->clear();
    column_->addItem(QStringLiteral("All columns"));
    const Document& doc = main_.document();
    for (int col = 0; col < doc.cols(); ++col)
        column_->addItem(QString::fromStdString(std::string(doc.cell(0, col))));
    column_->setCurrentIndex(chosen > 0 && chosen < column_->count() ? chosen : 0);
}

SearchOptions ReplaceDialog::options() const {
    return {qj_dialogs::from_QString(find_->text()), regular_expression_->isChecked(),
            match_case_->isChecked(), whole_word_->isChecked()};
}

std::vector<int> ReplaceDialog::columns(bool for_replace) const {
    const int first = for_replace ? 2 : 0;
    if (column_->currentIndex() > 0) {
        const int col = column_->currentIndex() - 1;
        return col >= first ? std::vector<int>{col} : std::vector<int>{};
    }
    std::vector<int> out;
    for (int col = first; col < main_.document().cols(); ++col) out.push_back(col);
    return out;
}

bool ReplaceDialog::expression(std::optional<QtPattern>& out) {
    out.emplace(options());
    if (find_->text().isEmpty()) {
        status_->setText(QStringLiteral("Type the text to find."));
        return false;
    }
    if (!out->valid()) {
        status_->setText(QStringLiteral("The regular expression is not valid: %1")
                             .arg(qj_dialogs::to_QString(out->error())));
        return false;
    }
    return true;
}

bool ReplaceDialog::find_Next() {
    std::optional<QtPattern> re;
    if (!expression(re)) return false;
    const CellAt at = main_.workbench().find(*re, main_.shown_Rows(), columns(false),
                                             {main_.current_Row(), main_.current_Col()}, !up_->isChecked(),
                                             wrap_->isChecked());
    if (at.row == 0) {
        status_->setText(QStringLiteral("Not found in the rows shown: %1").arg(find_->text()));
        return false;
    }
    status_->clear();
    main_.set_Current(at.row, at.col);
    return true;
}

void ReplaceDialog::replace_One() {
    std::optional<QtPattern> re;
    if (!expression(re)) return;
    const CellAt here{main_.current_Row(), main_.current_Col()};
    const std::vector<int> cols = columns(true);
    bool done = false;
    if (std::find(cols.begin(), cols.end(), here.col) != cols.end())
        done = main_.workbench().replace_One(*re, qj_dialogs::from_QString(replace_->text()), here);
    if (done)
        status_->setText(QStringLiteral("Replaced in ID %1.")
                             .arg(QString::fromStdString(main_.document().get_ID(here.row))));
    find_Next();
}

void ReplaceDialog::replace_All() {
    std::optional<QtPattern> re;
    if (!expression(re)) return;
    const std::size_t changed = main_.workbench().replace_All(*re, qj_dialogs::from_QString(replace_->text()),
                                                              main_.shown_Rows(), columns(true));
    status_->setText(qj_dialogs::to_QString(counted(changed, "text", "texts") + " replaced."));
}

}  // namespace Babelbox
