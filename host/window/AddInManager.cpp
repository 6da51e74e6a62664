/*
 * Builds a dialog over a snapshot of the model's registry: one Choice per registered add-in,
 * holding whether it is connected now and whether it loads at start-up. The table and the two
 * check boxes edit only that snapshot. show_Choice copies a row's choice into the boxes,
 * take_Checks copies the boxes back and update_Row rewrites the row's text. Nothing reaches the
 * model until the dialog is accepted; then apply compares each choice with the registry and the
 * connection state and calls the model only where they differ.
 */
#include "AddInManager.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include "HostModel.h"

namespace qjvbhost {

AddInManager::AddInManager(HostModel& model, QWidget* parent)
    : QDialog(parent),
      model_(model),
      list_(new QTableWidget(this)),
      loaded_(new QCheckBox(tr("&Loaded/Unloaded"), this)),
      startup_(new QCheckBox(tr("Load on &Startup"), this)),
      description_(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("frmAddInManager"));
    setWindowTitle(tr("Add-In Manager"));
    // The model is read once, here. choices_ is filled before the row count is set, so row i
    // always stands for choices_[i].
    for (const RegisteredAddIn& e : model_.registry().entries())
        choices_.push_back({e.ProgID, e.DisplayName, e.Description, model_.is_Connected(e.ProgID),
                            e.LoadBehavior == kLoadAtStartup});

    list_->setObjectName(QStringLiteral("List_AddIns"));
    list_->setColumnCount(2);
    list_->setHorizontalHeaderLabels({tr("Available Add-Ins"), tr("Load Behavior")});
    list_->setRowCount(static_cast<int>(choices_.size()));
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    list_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    list_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // Both items of a row exist before update_Row runs, because update_Row writes into the
    // column-1 item.
    for (int row = 0; row < list_->rowCount(); ++row) {
        list_->setItem(row, 0,
                       new QTableWidgetItem(
                           QString::fromStdString(choices_[static_cast<std::size_t>(row)].DisplayName)));
        list_->setItem(row, 1, new QTableWidgetItem);
        update_Row(row);
    }

    description_->setObjectName(QStringLiteral("Text_Description"));
    description_->setReadOnly(true);
    description_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    description_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for the registered description: a sentence, a blank line and an address.
    description_->setFixedHeight(fontMetrics().lineSpacing() * 6 + 2 * description_->frameWidth() + 8);
    loaded_->setObjectName(QStringLiteral("Check_Loaded"));
    startup_->setObjectName(QStringLiteral("Check_LoadOnStartup"));

    auto* behaviour = new QGroupBox(tr("Load Behavior"), this);
    auto* checks = new QVBoxLayout(behaviour);
    checks->addWidget(loaded_);
    checks->addWidget(startup_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("Buttons"));

    auto* bottom = new QHBoxLayout;
    auto* described = new QVBoxLayout;
    described->addWidget(new QLabel(tr("Description"), this));
    described->addWidget(description_);
    bottom->addLayout(described, 1);
    bottom->addWidget(behaviour);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(bottom);
    layout->addWidget(buttons);
    resize(560, 380);

    // Of the signal's four arguments, the lambda takes only the new current row, which is -1 when
    // no row is current.
    connect(list_, &QTableWidget::currentCellChanged, this, [this](int row) { show_Choice(row); });
    // Either box toggling stores both boxes into the current choice. show_Choice blocks these
    // signals, so showing a row never writes back.
    connect(loaded_, &QCheckBox::toggled, this, [this] { take_Checks(); });
    connect(startup_, &QCheckBox::toggled, this, [this] { take_Checks(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Only OK emits accepted; Cancel emits rejected, and the snapshot is dropped with the dialog.
    connect(this, &QDialog::accepted, this, &AddInManager::apply);
    // The explicit call covers an empty registry. There currentRow() is -1, so both boxes end up
    // disabled and unchecked and the description is empty.
    if (!choices_.empty()) list_->setCurrentCell(0, 0);
    show_Choice(list_->currentRow());
}

void AddInManager::show_Choice(int row) {
    const bool valid = row >= 0 && row < static_cast<int>(choices_.size());
    // Filled from the choice without reading the boxes back.
    const QSignalBlocker a(loaded_), b(startup_);
    // With no valid row, both boxes are disabled and cleared rather than left showing a previous
    // add-in.
    loaded_->setEnabled(valid);
    startup_->setEnabled(valid);
    loaded_->setChecked(valid && choices_[static_cast<std::size_t>(row)].loaded);
    startup_->setChecked(valid && choices_[static_cast<std::size_t>(row)].startup);
    description_->setPlainText(
        valid ? QString::fromStdString(choices_[static_cast<std::size_t>(row)].Description) : QString());
}

void AddInManager::take_Checks() {
    const int row = list_->currentRow();
    if (row < 0 || row >= static_cast<int>(choices_.size())) return;
    choices_[static_cast<std::size_t>(row)].loaded = loaded_->isChecked();
    choices_[static_cast<std::size_t>(row)].startup = startup_->isChecked();
    update_Row(row);
}

// The row must be valid. Worked case: loaded and startup both set gives "Startup / Loaded";
// neither set gives "Unloaded".
void AddInManager::update_Row(int row) {
    const Choice& c = choices_[static_cast<std::size_t>(row)];
    QString text = c.loaded ? tr("Loaded") : tr("Unloaded");
    if (c.startup) text = tr("Startup / ") + text;
    list_->item(row, 1)->setText(text);
}

void AddInManager::apply() {
    for (const Choice& c : choices_) {
        // The registry is read again by ProgID because the snapshot may be stale. An add-in
        // removed since the dialog opened is skipped.
        const std::optional<RegisteredAddIn> entry = model_.registry().find(c.ProgID);
        if (!entry) continue;  // unregistered meanwhile
        // Any behaviour other than kLoadAtStartup counts as not start-up, so clearing the box
        // writes kLoadOnDemand. An unchanged box writes nothing.
        if ((entry->LoadBehavior == kLoadAtStartup) != c.startup)
            model_.set_LoadBehavior(c.ProgID, c.startup ? kLoadAtStartup : kLoadOnDemand);
        // Connecting or disconnecting happens only when the wanted state differs from the live
        // one, so an untouched row makes no call.
        if (c.loaded && !model_.is_Connected(c.ProgID)) model_.connect_AddIn(c.ProgID, 0);
        if (!c.loaded && model_.is_Connected(c.ProgID)) model_.disconnect_AddIn(c.ProgID, kRemoveUserClosed);
    }
}

}  // namespace qjvbhost
