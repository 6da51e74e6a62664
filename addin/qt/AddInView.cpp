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

bool same(const ListItem& a, const ListItem& b) {
    return a.Selected == b.Selected && a.Text == b.Text;
}

// Sets a shown value when the field changed since it was last shown.
template <class T, class Apply>
void sync(bool all, const T& field, T& shown, Apply apply) {
    if (all || !(field == shown)) {
        shown = field;
        apply(field);
    }
}

// A text too long for the box shows its start (a path's root and folders),
// where setText would show its end.
void set_Text(QLineEdit* box, const std::string& text) {
    box->setText(qj_dialogs::to_QString(text));
    box->setCursorPosition(0);
}

int clamp_Int(long v) {
    return static_cast<int>(std::clamp<long>(v, INT_MIN, INT_MAX));
}

}  // namespace

void AddInView::refresh() {
    refresh_All(false);
}

void AddInView::refresh_Now() {
    refresh_All(false, true);
}

void AddInView::refresh_All(bool all, bool logs_now) {
    frmAddIn& f = form_;
    sync(all, f.Caption, shown_.Caption, [&](const std::string& t) {
        setWindowTitle(t.empty() ? QStringLiteral("QJ_Language AddIn") : qj_dialogs::to_QString(t));
    });
    sync(all, f.Text_LanguageFile, shown_.Text_LanguageFile,
         [&](auto& t) { set_Text(Text_LanguageFile_, t); });
    sync(all, f.Text_ProjectLanguage, shown_.Text_ProjectLanguage,
         [&](auto& t) { set_Text(Text_ProjectLanguage_, t); });
    sync(all, f.Text_ProjectName, shown_.Text_ProjectName, [&](auto& t) { set_Text(Text_ProjectName_, t); });
    sync(all, f.StatusBar_Main_Panel1, shown_.Status,
         [&](auto& t) { panel1_->setText(qj_dialogs::to_QString(t)); });

    const auto options = option_Fields(f);
    for (std::size_t i = 0; i < options.size(); ++i)
        sync(all, *options[i], shown_.options[i], [&](int v) { options_[i]->setChecked(v != 0); });
    sync(all, f.Combo_Codepage, shown_.Combo_Codepage,
         [&](auto& t) { Combo_Codepage_->setCurrentText(qj_dialogs::to_QString(t)); });
    sync(all, f.Label_DetectedCodepage, shown_.Label_DetectedCodepage, [&](const std::string& t) {
        Label_DetectedCodepage_->setText(t.empty() ? tr("Detected: none (ASCII only)")
                                                   : tr("Detected: %1").arg(qj_dialogs::to_QString(t)));
    });
    const auto types = type_Fields(f);
    for (std::size_t i = 0; i < types.size(); ++i)
        sync(all, *types[i], shown_.types[i], [&](int v) { types_[i]->setChecked(v != 0); });

    show_List(ListBox_Components_, f.ListBox_Components, shown_.components, false, all);
    sync(all, f.ListBox_Components.ListIndex, shown_.components_index, [&](long row) {
        ListBox_Components_->setCurrentRow(clamp_Int(row), QItemSelectionModel::NoUpdate);
    });
    show_List(List_KeywordsToExclude_Instr_, f.List_KeywordsToExclude_Instr, shown_.instr, true, all);
    show_List(List_KeywordsToExclude_Separated_, f.List_KeywordsToExclude_Separated, shown_.separated, true,
              all);

    const auto bars = bar_Fields(f);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        ProgressBar& shown = shown_.bars[i];
        const ProgressBar& field = *bars[i];
        QProgressBar* bar = bars_[i];
        // A bar repaints itself at once when its value changes: paint with the window instead.
        bar->setUpdatesEnabled(false);
        if (all || field.Max != shown.Max) bar->setMaximum(clamp_Int(std::max(0L, field.Max)));
        if (all || field.Value != shown.Value || field.Max != shown.Max)
            bar->setValue(clamp_Int(std::clamp(field.Value, 0L, std::max(0L, field.Max))));
        bar->setUpdatesEnabled(true);
        if (all || field.Visible != shown.Visible) bar->setVisible(field.Visible);
        shown = field;
    }

    sync(all, enabled_Fields(f), shown_.enabled, [&](const std::array<bool, 6>& e) {
        ButtonPlus_save_->setEnabled(e[0]);
        cmdProcessProject_->setEnabled(e[1]);
        cmdCancel_->setEnabled(e[2]);
        Command_AddManually_->setEnabled(e[3]);
        SSTab_Main_->setEnabled(e[4]);
        ButtonPlus_Cancel_->setEnabled(e[5]);
    });
    sync(all, f.SSTab_Main_Tab, shown_.tab, [&](int tab) { SSTab_Main_->setCurrentIndex(tab); });

    show_Logs(all, logs_now);
    if (all || Label_ReplacedCount_->text().toLong() != f.Label_ReplacedCount())
        Label_ReplacedCount_->setText(QString::number(f.Label_ReplacedCount()));
    if (all || Label_IgnoredCount_->text().toLong() != f.Label_IgnoredCount())
        Label_IgnoredCount_->setText(QString::number(f.Label_IgnoredCount()));
    if (all || Label_HeldCount_->text().toLong() != f.Label_HeldCount())
        Label_HeldCount_->setText(QString::number(f.Label_HeldCount()));
}

void AddInView::show_List(QListWidget* list, const ListBox& box, std::vector<ListItem>& shown, bool checks,
                          bool all) {
    const auto apply = [&](QListWidgetItem* item, const ListItem& row) {
        if (checks)
            item->setCheckState(row.Selected ? Qt::Checked : Qt::Unchecked);
        else
            item->setSelected(row.Selected);
    };
    const QSignalBlocker block(list);
    if (all || box.items.size() != shown.size()) {
        list->clear();
        QItemSelection selected;
        for (const ListItem& row : box.items) {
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
        shown = box.items;
        return;
    }
    for (std::size_t i = 0; i < box.items.size(); ++i) {
        if (same(box.items[i], shown[i])) continue;
        QListWidgetItem* item = list->item(static_cast<int>(i));
        if (box.items[i].Text != shown[i].Text) item->setText(qj_dialogs::to_QString(box.items[i].Text));
        apply(item, box.items[i]);
        shown[i] = box.items[i];
    }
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
    frmAddIn& f = form_;
    f.Text_LanguageFile = shown_.Text_LanguageFile = qj_dialogs::from_QString(Text_LanguageFile_->text());
    f.Text_ProjectLanguage = shown_.Text_ProjectLanguage =
        qj_dialogs::from_QString(Text_ProjectLanguage_->text());
    f.Text_ProjectName = shown_.Text_ProjectName = qj_dialogs::from_QString(Text_ProjectName_->text());
    const auto options = option_Fields(f);
    for (std::size_t i = 0; i < options.size(); ++i)
        *options[i] = shown_.options[i] = options_[i]->isChecked() ? 1 : 0;
    f.Combo_Codepage = shown_.Combo_Codepage =
        qj_dialogs::from_QString(Combo_Codepage_->currentText().trimmed());
    const auto types = type_Fields(f);
    for (std::size_t i = 0; i < types.size(); ++i)
        *types[i] = shown_.types[i] = types_[i]->isChecked() ? 1 : 0;
    pull_List(ListBox_Components_, f.ListBox_Components, shown_.components, false);
    f.ListBox_Components.ListIndex = shown_.components_index = ListBox_Components_->currentRow();
    pull_List(List_KeywordsToExclude_Instr_, f.List_KeywordsToExclude_Instr, shown_.instr, true);
    pull_List(List_KeywordsToExclude_Separated_, f.List_KeywordsToExclude_Separated, shown_.separated, true);
    f.SSTab_Main_Tab = shown_.tab = SSTab_Main_->currentIndex();
}

void AddInView::pull_List(QListWidget* list, ListBox& box, std::vector<ListItem>& shown, bool checks) {
    const std::size_t n = std::min(box.items.size(), static_cast<std::size_t>(list->count()));
    for (std::size_t i = 0; i < n; ++i) {
        const QListWidgetItem* item = list->item(static_cast<int>(i));
        box.items[i].Selected = checks ? item->checkState() == Qt::Checked : item->isSelected();
    }
    if (!checks) box.ListIndex = list->currentRow();
    shown = box.items;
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
