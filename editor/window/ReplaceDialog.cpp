/*
 * Builds the find-and-replace controls and turns each button press into a FindRequest for
 * FindReplace, then shows the status that comes back. Each press builds the QtPattern again from
 * the current controls, so no search state is cached in the dialog. refresh_Columns fills the
 * column list again when the document's languages change.
 */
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
#include <algorithm>

#include "qj_dialogs/QtText.h"

namespace Babelbox {

ReplaceDialog::ReplaceDialog(QWidget* parent, const Document& doc, Workbench& workbench, GridPlace& grid)
    : QDialog(parent), rules_(doc, workbench, grid) {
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
    // Each check box gets an object name and a cell in the two-column options grid.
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
    // Wrap around starts checked; the other options start unchecked.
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
    // Find next is the default button, so Enter in a field searches.
    next->setDefault(true);
    layout->addWidget(buttons);
    connect(next, &QPushButton::clicked, this, [this] { find_Next(); });
    connect(one, &QPushButton::clicked, this, &ReplaceDialog::replace_One);
    connect(all, &QPushButton::clicked, this, &ReplaceDialog::replace_All);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // The column list is filled once here and again by later refresh_Columns calls.
    refresh_Columns();
}

void ReplaceDialog::refresh_Columns() {
    const int chosen = column_->currentIndex();
    column_->clear();
    for (const std::string& caption : rules_.column_Choices())
        column_->addItem(qj_dialogs::to_QString(caption));
    // The earlier choice stands only while it is still in the list: with three entries, index 2 is
    // kept, while index 4 falls back to 0, as does -1 from an empty list.
    column_->setCurrentIndex(chosen > 0 && chosen < column_->count() ? chosen : 0);
}

SearchOptions ReplaceDialog::options() const {
    return {qj_dialogs::from_QString(find_->text()), regular_expression_->isChecked(),
            match_case_->isChecked(), whole_word_->isChecked()};
}

bool ReplaceDialog::run(const std::function<FindReplace::Outcome(const FindRequest&)>& step) {
    const SearchOptions asked = options();
    // The pattern is built from the controls at each step, so an option changed since the last
    // press takes effect at once.
    const QtPattern pattern(asked);
    const FindReplace::Outcome outcome = step(
        {pattern, asked.text, std::max(column_->currentIndex(), 0), !up_->isChecked(), wrap_->isChecked()});
    status_->setText(qj_dialogs::to_QString(outcome.status));
    // The result is the outcome's done flag, which find_Next hands on to its caller.
    return outcome.done;
}

bool ReplaceDialog::find_Next() {
    return run([this](const FindRequest& request) { return rules_.find_Next(request); });
}

void ReplaceDialog::replace_One() {
    const std::string with = qj_dialogs::from_QString(replace_->text());
    // with is captured by reference; run calls the step before it returns, so the string outlives
    // the lambda's use.
    run([&](const FindRequest& request) { return rules_.replace_One(request, with); });
}

void ReplaceDialog::replace_All() {
    const std::string with = qj_dialogs::from_QString(replace_->text());
    run([&](const FindRequest& request) { return rules_.replace_All(request, with); });
}

}  // namespace Babelbox
