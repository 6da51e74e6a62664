/*
 * Shows the texts a save could not store in their code pages, and lets the user pick one language
 * and a new page for it. The table lists at most kMaxRows texts, one per row. A text with no
 * language is marked "(file)" and shows no index. The language combo drives show_Suggestion(),
 * which refills the page combo with that language's holding pages and shows or hides the change
 * button. After accept(), language() and codepage() read the two combos.
 */
#include "UnstorableDialog.h"
#include "UnstorableWords.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ColumnCodepages.h"
#include "QJ_Language/Codepage.h"
#include "qj_dialogs/QtText.h"

namespace Babelbox {

using qj_dialogs::from_QString;
using qj_dialogs::to_QString;

UnstorableDialog::UnstorableDialog(const std::vector<QJ_Language::UnstorableText>& texts,
                                   std::vector<Language> languages, QWidget* parent)
    : QDialog(parent), languages_(std::move(languages)) {
    setObjectName(QStringLiteral("UnstorableDialog"));
    setWindowTitle(QStringLiteral("Texts the code page cannot hold"));
    auto* layout = new QVBoxLayout(this);

    auto* heading = new QLabel(this);
    heading->setObjectName(QStringLiteral("Label_Unstorable"));
    heading->setWordWrap(true);
    heading->setText(to_QString(unstorable_Heading(texts.size())));
    layout->addWidget(heading);

    // With 1200 texts, 1000 rows are filled and a label below says "… and 200 more".
    const int rows = static_cast<int>(std::min<std::size_t>(texts.size(), kMaxRows));
    auto* table = new QTableWidget(rows, 5, this);
    table->setObjectName(QStringLiteral("Table_Unstorable"));
    table->setHorizontalHeaderLabels({QStringLiteral("Language"), QStringLiteral("Index"),
                                      QStringLiteral("Name"), QStringLiteral("Characters"),
                                      QStringLiteral("Code page")});
    table->verticalHeader()->hide();
    // The table cannot be edited, and a click selects the whole row.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int r = 0; r < rows; ++r) {
        const auto& t = texts[static_cast<std::size_t>(r)];
        const QString cells[] = {
            t.language.empty() ? QStringLiteral("(file)") : to_QString(t.language),
            t.language.empty() ? QString() : QString::number(t.index), to_QString(t.parameter),
            to_QString(spell_Characters(t.characters, t.codepage)), to_QString(codepage_Caption(t.codepage))};
        for (int c = 0; c < 5; ++c) table->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table, 1);
    if (texts.size() > static_cast<std::size_t>(rows)) {
        auto* more = new QLabel(QStringLiteral("… and %1 more").arg(texts.size() - rows), this);
        more->setObjectName(QStringLiteral("Label_More"));
        layout->addWidget(more);
    }

    auto* choice = new QHBoxLayout;
    choice->addWidget(new QLabel(QStringLiteral("Change the code page of"), this));
    language_ = new QComboBox(this);
    language_->setObjectName(QStringLiteral("Combo_Language"));
    for (const Language& l : languages_) language_->addItem(to_QString(l.name));
    choice->addWidget(language_);
    choice->addWidget(new QLabel(QStringLiteral("to"), this));
    codepage_ = new QComboBox(this);
    codepage_->setObjectName(QStringLiteral("Combo_Codepage"));
    choice->addWidget(codepage_);
    choice->addStretch(1);
    layout->addLayout(choice);
    suggestion_ = new QLabel(this);
    suggestion_->setObjectName(QStringLiteral("Label_Suggestion"));
    suggestion_->setWordWrap(true);
    layout->addWidget(suggestion_);

    auto* buttons = new QDialogButtonBox(this);
    change_ = buttons->addButton(QStringLiteral("Change code page and save"), QDialogButtonBox::AcceptRole);
    change_->setObjectName(QStringLiteral("Command_ChangeCodepage"));
    QPushButton* back = buttons->addButton(QStringLiteral("Go back"), QDialogButtonBox::RejectRole);
    back->setObjectName(QStringLiteral("Command_GoBack"));
    // Go back is the default, so Enter never changes a code page.
    back->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Connected after the combo was filled, so the explicit call below sets the first state.
    connect(language_, &QComboBox::currentIndexChanged, this, &UnstorableDialog::show_Suggestion);
    show_Suggestion();
    resize(720, 420);
}

void UnstorableDialog::show_Suggestion() {
    const int at = language_->currentIndex();
    // An index of -1 means the combo is empty. Every control is then disabled, and the suggestion
    // gets an empty name and no page.
    if (at < 0 || static_cast<std::size_t>(at) >= languages_.size()) {
        // Only the file's own fields (names, the file name): no language's page to change.
        language_->setEnabled(false);
        codepage_->setEnabled(false);
        change_->setEnabled(false);
        suggestion_->setText(to_QString(suggestion_Text({}, nullptr)));
        return;
    }
    const Language& l = languages_[static_cast<std::size_t>(at)];
    // Cleared first, so pages of the previously chosen language do not remain.
    codepage_->clear();
    for (const QJ_Language::Codepage* page : l.holding)
        codepage_->addItem(to_QString(codepage_Caption(page->name())), to_QString(page->name()));
    const bool offered = !l.holding.empty();
    codepage_->setEnabled(offered);
    // With no holding page the change button is hidden, leaving only Go back.
    change_->setVisible(offered);
    change_->setEnabled(offered);
    if (offered) codepage_->setCurrentIndex(0);
    // The suggestion names the first holding page, the one preselected above.
    suggestion_->setText(to_QString(suggestion_Text(l.name, offered ? l.holding.front() : nullptr)));
}

std::string UnstorableDialog::language() const {
    // The combo's items are the names from languages_, so its current text is the chosen
    // language's name.
    return from_QString(language_->currentText());
}

std::string UnstorableDialog::codepage() const {
    // Returns the item data, the page's own name, not the caption shown.
    return from_QString(codepage_->currentData().toString());
}

}  // namespace Babelbox
