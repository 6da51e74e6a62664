// The add-in window's view: fields to widgets (refresh), widgets to fields
// (pull), and the handlers' frame.
#include "qt/AddInView.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QItemSelection>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTextCursor>
#include <algorithm>
#include <climits>
#include <exception>

#include <qj_dialogs/QtText.h>
#include "engine/WindowFields.h"
#include "qt/WindowPlacement.h"

namespace QJ_Language_AddIn {

namespace {

// A text too long for the box shows its start (a path's root and folders),
// where setText would show its end.
void set_Text(QLineEdit* box, const std::string& text) {
    box->setText(qj_dialogs::to_QString(text));
    box->setCursorPosition(0);
}

}  // namespace

void AddInView::refresh() {
    refresh_All(false);
}

void AddInView::refresh_Now() {
    refresh_All(false, true);
}

void AddInView::refresh_All(bool all, bool logs_now) {
    fields_.refresh(form_, *this, all);
    show_Logs(all, logs_now);
}

QListWidget* AddInView::list_Of(FieldList which) const {
    switch (which) {
        case FieldList::Components:
            return ListBox_Components_;
        case FieldList::KeywordsInstr:
            return List_KeywordsToExclude_Instr_;
        case FieldList::KeywordsSeparated:
            break;
    }
    return List_KeywordsToExclude_Separated_;
}

void AddInView::show_Text(FieldText which, const std::string& text) {
    switch (which) {
        case FieldText::Caption:
            setWindowTitle(qj_dialogs::to_QString(text));
            break;
        case FieldText::LanguageFile:
            set_Text(Text_LanguageFile_, text);
            break;
        case FieldText::ProjectLanguage:
            set_Text(Text_ProjectLanguage_, text);
            break;
        case FieldText::ProjectName:
            set_Text(Text_ProjectName_, text);
            break;
        case FieldText::Status:
            panel1_->setText(qj_dialogs::to_QString(text));
            break;
        case FieldText::Codepage:
            Combo_Codepage_->setCurrentText(qj_dialogs::to_QString(text));
            break;
        case FieldText::DetectedCodepage:
            Label_DetectedCodepage_->setText(qj_dialogs::to_QString(text));
            break;
        case FieldText::ReplacedCount:
            Label_ReplacedCount_->setText(qj_dialogs::to_QString(text));
            break;
        case FieldText::IgnoredCount:
            Label_IgnoredCount_->setText(qj_dialogs::to_QString(text));
            break;
        case FieldText::HeldCount:
            Label_HeldCount_->setText(qj_dialogs::to_QString(text));
            break;
    }
}

void AddInView::show_Option(std::size_t index, bool checked) {
    options_[index]->setChecked(checked);
}

void AddInView::show_Type(std::size_t index, bool checked) {
    types_[index]->setChecked(checked);
}

void AddInView::fill_List(FieldList which, const std::vector<ListItem>& rows) {
    QListWidget* list = list_Of(which);
    const bool checks = which != FieldList::Components;
    const QSignalBlocker block(list);
    list->clear();
    QItemSelection selected;
    for (const ListItem& row : rows) {
        auto* item = new QListWidgetItem(qj_dialogs::to_QString(row.Text), list);
        if (checks) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(row.Selected ? Qt::Checked : Qt::Unchecked);
        } else if (row.Selected) {
            const QModelIndex index = list->model()->index(list->count() - 1, 0);
            selected.select(index, index);
        }
    }
    // One selection for the whole list: selecting row by row costs the square of the rows.
    if (!checks) list->selectionModel()->select(selected, QItemSelectionModel::ClearAndSelect);
}

void AddInView::show_Row(FieldList which, std::size_t index, const ListItem& row, bool text_changed) {
    QListWidget* list = list_Of(which);
    const QSignalBlocker block(list);
    QListWidgetItem* item = list->item(static_cast<int>(index));
    if (!item) return;
    if (text_changed) item->setText(qj_dialogs::to_QString(row.Text));
    if (which != FieldList::Components)
        item->setCheckState(row.Selected ? Qt::Checked : Qt::Unchecked);
    else
        item->setSelected(row.Selected);
}

void AddInView::show_CurrentRow(long row) {
    const QSignalBlocker block(ListBox_Components_);
    ListBox_Components_->setCurrentRow(static_cast<int>(row), QItemSelectionModel::NoUpdate);
}

void AddInView::show_Bar(std::size_t index, int max, int value, bool visible) {
    QProgressBar* bar = bars_[index];
    // A bar repaints itself at once when its value changes: paint with the window instead.
    bar->setUpdatesEnabled(false);
    bar->setMaximum(max);
    bar->setValue(value);
    bar->setUpdatesEnabled(true);
    if (bar->isVisibleTo(this) != visible) bar->setVisible(visible);
}

void AddInView::show_Enabled(const std::array<bool, 6>& e) {
    ButtonPlus_save_->setEnabled(e[0]);
    cmdProcessProject_->setEnabled(e[1]);
    cmdCancel_->setEnabled(e[2]);
    Command_AddManually_->setEnabled(e[3]);
    SSTab_Main_->setEnabled(e[4]);
    ButtonPlus_Cancel_->setEnabled(e[5]);
}

void AddInView::show_Tab(int tab) {
    SSTab_Main_->setCurrentIndex(tab);
}

std::string AddInView::typed_Text(FieldText which) {
    switch (which) {
        case FieldText::LanguageFile:
            return qj_dialogs::from_QString(Text_LanguageFile_->text());
        case FieldText::ProjectLanguage:
            return qj_dialogs::from_QString(Text_ProjectLanguage_->text());
        case FieldText::ProjectName:
            return qj_dialogs::from_QString(Text_ProjectName_->text());
        case FieldText::Codepage:
            return qj_dialogs::from_QString(Combo_Codepage_->currentText());
        default:
            return {};
    }
}

bool AddInView::option_Checked(std::size_t index) {
    return options_[index]->isChecked();
}

bool AddInView::type_Checked(std::size_t index) {
    return types_[index]->isChecked();
}

std::size_t AddInView::row_Count(FieldList which) {
    return static_cast<std::size_t>(list_Of(which)->count());
}

bool AddInView::row_Selected(FieldList which, std::size_t index) {
    const QListWidgetItem* item = list_Of(which)->item(static_cast<int>(index));
    if (!item) return false;
    return which != FieldList::Components ? item->checkState() == Qt::Checked : item->isSelected();
}

long AddInView::current_Row() {
    return ListBox_Components_->currentRow();
}

int AddInView::current_Tab() {
    return SSTab_Main_->currentIndex();
}

// Each log entry costs the text boxes more than the engine: during a
// handler they catch up a few times a second, and fully once it ends.
void AddInView::show_Logs(bool all, bool now) {
    constexpr qint64 kLogsEveryMs = 250;
    if (busy_ && !all && !now && since_logs_.isValid() && since_logs_.elapsed() < kLogsEveryMs) return;
    since_logs_.start();
    replace_box_->show(form_.Text_Log_replace(), form_.Label_ReplacedCount(), all);
    ignore_box_->show(form_.Text_Log_ignore(), form_.Label_IgnoredCount(), all);
    held_box_->show(form_.Text_Log_held(), form_.Label_HeldCount(), all);
}

void AddInView::pull() {
    fields_.pull(form_, *this);
}

bool AddInView::run_Handler(const std::function<void()>& handler) {
    if (busy_) return false;
    busy_ = true;
    pull();
    try {
        handler();
    } catch (const std::exception& e) {
        // An error the handler does not trap reaches the environment: a message, and the window goes on.
        port_.show_Message(e.what(), "QJ Language", MessageIcon::Critical);
    }
    busy_ = false;
    refresh();
    if (!form_.Visible() && isVisible()) hide();
    return true;
}

void AddInView::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    run_Handler([this] { form_.Form_DblClick(); });
}

void AddInView::closeEvent(QCloseEvent* event) {
    // Never in the middle of a handler. Otherwise the title bar's close
    // unloads the window as closing a form does: unlike the Close button it
    // leaves Connect counting the window as displayed (reopened next time).
    if (busy_) {
        event->ignore();
        return;
    }
    run_Handler([this] { form_.Unload(); });
    event->accept();
}

void AddInView::place_ForShow() {
    if (isVisible()) return;
    const QWidget* host = QApplication::activeWindow();
    if (host == this) host = nullptr;
    // Without a window manager (or before the host is activated) no window
    // is active: the host's is then the largest plain window on screen.
    if (!host)
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (w != this && w->isVisible() && w->windowType() == Qt::Window &&
                (!host || w->width() * w->height() > host->width() * host->height()))
                host = w;
    const QScreen* screen = host ? host->screen() : this->screen();
    if (!screen) return;
    // The frame's size once the window has been shown, so that the title bar counts.
    const QSize size = last_pos_ ? frameGeometry().size() : this->size();
    move(place_Window(size, last_pos_, host ? host->frameGeometry() : QRect(), screen->availableGeometry()));
}

void AddInView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous()) last_pos_ = pos();
}

void AddInView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The screen (and its resolution) is known once the window is shown.
    setFixedSize(fixed_Size());
}

}  // namespace QJ_Language_AddIn
