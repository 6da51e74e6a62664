// The main window's workbench: the filter bar over the grid, edits in the
// cell, the checks listed before saving, Mark reviewed, Find and replace,
// export and import for other translators' tools, the progress of each
// language, the layout kept between sessions, and the first-paint signal
// the start-up benchmark waits for.
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <optional>

#include "CellChecks.h"
#include "Counted.h"
#include "FilterProxy.h"
#include "FitPanel.h"
#include "FrozenTableView.h"
#include "GridModel.h"
#include "EditorWindow.h"
#include "ProgressPanel.h"
#include "QJ_Language/Codepage.h"
#include "QtPattern.h"
#include "ReplaceDialog.h"
#include "qj/FileIO.h"
#include "qj_dialogs/QtText.h"
#include "qj_exchange/Catalogue.h"
#include "qj_exchange/Formats.h"

namespace Babelbox {

using qj_dialogs::from_QString;
using qj_dialogs::to_QString;

namespace {
// Gives the main window its filter bar, edit history, docks, exchange commands and remembered
// layout. The three filter controls feed apply_Filter, which rebuilds the proxy's RowFilter while
// keeping column widths and the current cell. The per-kind row counts are expensive, so a
// single-shot 600 ms timer, restarted by schedule_Counts on every filter change or data change,
// runs refresh_Counts once things settle. The cached counts_ are dropped when the filter language
// changes. Export and import go through qj::exchange catalogues; an import is recorded in the
// workbench history. Layout sizes live in the settings under one section, and grid_Painted emits
// the start-up signal and defers the lookup build.
constexpr int kUnmatchedListed = 20;
// Section name under which every layout key (Width, Height, Column0, Column1, LanguageColumn) is
// saved and read.
constexpr const char* kLayout = "Layout";

// The filter kinds in the order of the combo.
constexpr RowKind kKinds[] = {RowKind::All,      RowKind::Untranslated, RowKind::NeedsReview,
                              RowKind::Warnings, RowKind::Matching,     RowKind::NotFitting};
}  // namespace

void EditorWindow::build_FilterBar(QWidget* parent, QLayout* layout) {
    auto* bar = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Show:"), parent);
    filter_kind_ = new QComboBox(parent);
    filter_kind_->setObjectName(QStringLiteral("Combo_Filter"));
    filter_kind_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // At build time the captions carry no language and no count; show_FilterCaptions fills both in
    // later.
    for (RowKind kind : kKinds) filter_kind_->addItem(to_QString(filter_Caption(kind, {})));
    filter_language_ = new QComboBox(parent);
    filter_language_->setObjectName(QStringLiteral("Combo_FilterLanguage"));
    filter_language_->setMinimumContentsLength(12);
    filter_search_ = new QLineEdit(parent);
    filter_search_->setObjectName(QStringLiteral("LineEdit_Search"));
    filter_search_->setPlaceholderText(QStringLiteral("Search in every column"));
    filter_search_->setClearButtonEnabled(true);
    filter_shown_ = new QLabel(parent);
    filter_shown_->setObjectName(QStringLiteral("Label_FilterCounts"));
    bar->addWidget(label);
    bar->addWidget(filter_kind_);
    bar->addWidget(filter_language_);
    bar->addWidget(filter_search_, 1);
    bar->addWidget(filter_shown_);
    // The layout passed in must be a QBoxLayout for this cast to hold.
    static_cast<QBoxLayout*>(layout)->addLayout(bar);

    counts_timer_ = new QTimer(this);
    counts_timer_->setSingleShot(true);
    counts_timer_->setInterval(600);  // a pause in the typing
    // Because the timer is single-shot and start restarts it, a burst of edits or keystrokes leads
    // to one refresh_Counts 600 ms after the last.
    connect(counts_timer_, &QTimer::timeout, this, &EditorWindow::refresh_Counts);
    connect(filter_kind_, &QComboBox::currentIndexChanged, this, &EditorWindow::apply_Filter);
    connect(filter_language_, &QComboBox::currentIndexChanged, this, &EditorWindow::apply_Filter);
    connect(filter_search_, &QLineEdit::textChanged, this, [this] {
        // Typing a search shows what matches it.
        if (!filter_search_->text().isEmpty() && filter_kind_->currentIndex() != 4)
            filter_kind_->setCurrentIndex(4);
        else
            apply_Filter();
    });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        // The languages may have changed: the list follows, keeping the choice.
        const QString chosen = filter_language_->currentText();
        // Blocked so that clearing and refilling the combo does not run apply_Filter for each
        // item; it runs once at the end.
        QSignalBlocker block(filter_language_);
        filter_language_->clear();
        // Row 0 of the document holds the language names; each item's data is its column number,
        // which apply_Filter reads back as the filter's column.
        for (int col = 2; col < doc_.cols(); ++col)
            filter_language_->addItem(QString::fromStdString(std::string(doc_.cell(0, col))), col);
        // The first language other than the default one is where work is.
        int at = filter_language_->findText(chosen);
        // A language no longer present falls back to the second entry: with languages in columns
        // 2, 3 and 4, index 1 picks column 3; with a single language, index 0.
        if (at < 0) at = filter_language_->count() > 1 ? 1 : 0;
        filter_language_->setCurrentIndex(at);
        apply_Filter();
    });
    connect(model_, &QAbstractItemModel::dataChanged, this, &EditorWindow::schedule_Counts);
}

void EditorWindow::apply_Filter() {
    RowFilter filter;
    // An empty combo reports index -1, clamped here to the first kind.
    filter.kind = kKinds[std::max(0, filter_kind_->currentIndex())];
    // With no languages the item data is empty and toInt yields 0, which is below the language
    // columns.
    filter.col = filter_language_->currentData().toInt();
    const SearchOptions search{from_QString(filter_search_->text())};
    filter.matches = matcher_Of(search, std::make_shared<QtPattern>(search));
    filter.fits = &fit_panel_->follow(doc_);
    // Grid rows are counted from 1: row r is model row r - 1, and a current row of 0 means no text
    // row.
    const int row = current_Row(), col = current_Col();
    // A filter of one language brings that language's column into view.
    const int shown_col = has_Language(filter.kind) && filter.col >= 2 ? filter.col : col;
    // The proxy resets: the columns keep the widths they had.
    std::vector<int> widths(static_cast<std::size_t>(proxy_->columnCount()));
    for (std::size_t c = 0; c < widths.size(); ++c) widths[c] = grid_->columnWidth(static_cast<int>(c));
    proxy_->set_Filter(std::move(filter));
    // fitting_ is raised around these programmatic resizes, as restore_Layout does around its own.
    fitting_ = true;
    // The loop also stops at the proxy's new column count, in case it now has fewer columns.
    for (std::size_t c = 0; c < widths.size() && static_cast<int>(c) < proxy_->columnCount(); ++c)
        grid_->setColumnWidth(static_cast<int>(c), widths[c]);
    fitting_ = false;
    // The cell the translator was on stays current when it is still shown,
    // else the first row shown (the column the filter looks at, when it does).
    QModelIndex at = row > 0 ? proxy_->mapFromSource(model_->index(row - 1, shown_col)) : QModelIndex();
    // Falls back to the first shown row; when no text row was current and the column does not
    // change, the current cell is left alone.
    if (!at.isValid() && (row > 0 || shown_col != col)) at = proxy_->index(0, shown_col);
    if (at.isValid()) {
        grid_->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
        grid_->scrollTo(at);
    }
    // The counts wait for a pause: counting checks every cell.
    if (counted_language_ != filter_language_->currentData().toInt()) counts_.reset();
    show_FilterCaptions();
    // An interim text without the total, which refresh_Counts replaces with "N of M rows shown".
    filter_shown_->setText(QStringLiteral("%1 rows shown").arg(proxy_->rowCount()));
    schedule_Counts();
}

void EditorWindow::show_FilterCaptions() {
    const std::string language = from_QString(filter_language_->currentText());
    // Bounded by both the combo and kKinds, so a mismatch in their sizes cannot index past either.
    for (int i = 0; i < filter_kind_->count() && i < static_cast<int>(std::size(kKinds)); ++i) {
        std::optional<std::size_t> count;
        if (counts_) count = count_Of(*counts_, kKinds[i]);
        filter_kind_->setItemText(i, to_QString(filter_Caption(kKinds[i], language, count)));
    }
}

void EditorWindow::schedule_Counts() {
    // The timer exists only once build_FilterBar has run; earlier calls are ignored.
    if (counts_timer_) counts_timer_->start();
}

void EditorWindow::refresh_Counts() {
    counts_timer_->stop();
    // A closed document yields empty counts, so counts_ always holds a value after this line and
    // the dereference below is valid.
    counts_ = doc_.is_Open() ? count_Rows(doc_, proxy_->filter()) : RowCounts{};
    counted_language_ = filter_language_->currentData().toInt();
    show_FilterCaptions();
    filter_shown_->setText(QStringLiteral("%1 of %2 rows shown").arg(proxy_->rowCount()).arg(counts_->all));
    // A hidden progress panel is not refreshed here; it refreshes when it is shown again.
    if (progress_dock_ && progress_dock_->isVisible()) progress_panel_->refresh();
}

std::vector<int> EditorWindow::shown_Rows() const {
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(proxy_->rowCount()));
    for (int r = 0; r < proxy_->rowCount(); ++r)
        rows.push_back(GridModel::grid_Row(proxy_->mapToSource(proxy_->index(r, 0))));
    return rows;
}

void EditorWindow::build_Docks() {
    progress_panel_ = new ProgressPanel(doc_, this);
    progress_dock_ = new QDockWidget(QStringLiteral("Progress"), this);
    progress_dock_->setObjectName(QStringLiteral("Dock_Progress"));
    progress_dock_->setWidget(progress_panel_);
    addDockWidget(Qt::BottomDockWidgetArea, progress_dock_);
    connect(progress_dock_, &QDockWidget::visibilityChanged, this, [this](bool shown) {
        if (shown) progress_panel_->refresh();
    });

    warnings_list_ = new QListWidget(this);
    warnings_list_->setObjectName(QStringLiteral("List_Warnings"));
    warnings_list_->setWordWrap(true);
    warnings_dock_ = new QDockWidget(QStringLiteral("Warnings"), this);
    warnings_dock_->setObjectName(QStringLiteral("Dock_Warnings"));
    warnings_dock_->setWidget(warnings_list_);
    addDockWidget(Qt::RightDockWidgetArea, warnings_dock_);
    // Hidden until a save finds warnings or the View menu shows it.
    warnings_dock_->hide();
    // An entry leads to its cell.
    connect(warnings_list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // Stored as QPoint(col, row), so x is the column and y is the row; a null point, that is
        // cell (0, 0), leads nowhere.
        const QPoint cell = item->data(Qt::UserRole).toPoint();
        if (!cell.isNull()) set_Current(cell.y(), cell.x());
    });
}

void EditorWindow::build_WorkbenchMenus(QMenu* edit) {
    build_Docks();
    // Kept as members so show_History can retitle and enable them as the history changes.
    QAction* undo = undo_ = new QAction(QStringLiteral("&Undo"), this);
    undo->setObjectName(QStringLiteral("menu_undo"));
    undo->setShortcuts(QKeySequence::Undo);
    QAction* redo = redo_ = new QAction(QStringLiteral("&Redo"), this);
    redo->setObjectName(QStringLiteral("menu_redo"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(undo, &QAction::triggered, this, [this] { workbench_.history().undo(); });
    connect(redo, &QAction::triggered, this, [this] { workbench_.history().redo(); });
    // Sets the first state of Undo and Redo from the history as it is now.
    show_History();
    // Inserting before the menu's first action puts Undo, Redo and a separator at the top; on an
    // empty menu, insertAction with null appends.
    QAction* first = edit->actions().isEmpty() ? nullptr : edit->actions().first();
    edit->insertAction(first, undo);
    edit->insertAction(first, redo);
    edit->insertSeparator(first)->setObjectName(QStringLiteral("split_undo"));

    auto add = [this](QMenu* menu, const char* name, const QString& caption, const QKeySequence& key) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) a->setShortcut(key);
        // Each command made here is collected in document_actions_ together with the code-page
        // command.
        document_actions_.push_back(a);
        return a;
    };
    edit->addSeparator()->setObjectName(QStringLiteral("split_workbench"));
    QAction* replace =
        add(edit, "menu_replace", QStringLiteral("Find and re&place..."), QKeySequence(Qt::CTRL | Qt::Key_H));
    QAction* reviewed =
        add(edit, "menu_mark_reviewed", QStringLiteral("&Mark reviewed"), QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(replace, &QAction::triggered, this, &EditorWindow::open_ReplaceDialog);
    connect(reviewed, &QAction::triggered, this, &EditorWindow::mark_Reviewed);

    // Export and import sit with the file's own commands, above the last-used files.
    QAction* export_po = new QAction(QStringLiteral("&Export for translators (PO, XLIFF)..."), file_menu_);
    export_po->setObjectName(QStringLiteral("menu_export"));
    QAction* import_po = new QAction(QStringLiteral("&Import translations (PO, XLIFF)..."), file_menu_);
    import_po->setObjectName(QStringLiteral("menu_import"));
    // last_split_ is the separator above the last-used files, so export and import land just
    // before it.
    file_menu_->insertAction(last_split_, export_po);
    file_menu_->insertAction(last_split_, import_po);
    document_actions_.push_back(export_po);
    document_actions_.push_back(import_po);
    connect(export_po, &QAction::triggered, this, &EditorWindow::export_Language);
    connect(import_po, &QAction::triggered, this, &EditorWindow::import_Language);

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("menu_view"));
    // The dock's toggle action is checkable and follows the dock's visibility both ways.
    QAction* progress = progress_dock_->toggleViewAction();
    progress->setObjectName(QStringLiteral("menu_progress"));
    QAction* warnings = warnings_dock_->toggleViewAction();
    warnings->setObjectName(QStringLiteral("menu_warnings"));
    view->addAction(progress);
    view->addAction(warnings);
    QAction* preview = fit_panel_->add_Preview(this);
    view->addAction(preview);
    model_->set_Fits(&fit_panel_->checks());
    QAction* form = fit_panel_->add_FormPreview(this);
    view->addAction(form);
    // Showing a preview fills it at once with the current cell instead of waiting for the next
    // move.
    connect(form, &QAction::triggered, this, [this](bool shown) {
        if (shown) fit_panel_->show_Cell(doc_, current_Row(), current_Col());
    });
    connect(preview, &QAction::triggered, this, [this](bool shown) {
        if (shown) fit_panel_->show_Cell(doc_, current_Row(), current_Col());
    });
    connect(warnings, &QAction::triggered, this, [this](bool shown) {
        if (shown) relist_Warnings();
    });
}

void EditorWindow::relist_Warnings() {
    // The list as the document stands now.
    std::size_t total = 0;
    // The list is capped at kWarningsListed entries, while total receives the full number of
    // warnings.
    const std::vector<CellWarning> listed = Babelbox::list_Warnings(doc_, kWarningsListed, &total);
    show_Warnings(listed, total);
}

void EditorWindow::show_History() {
    EditHistory& history = workbench_.history();
    undo_->setEnabled(history.can_Undo());
    undo_->setText(history.can_Undo() ? QStringLiteral("&Undo %1").arg(to_QString(history.undo_Text()))
                                      : QStringLiteral("&Undo"));
    redo_->setEnabled(history.can_Redo());
    redo_->setText(history.can_Redo() ? QStringLiteral("&Redo %1").arg(to_QString(history.redo_Text()))
                                      : QStringLiteral("&Redo"));
}

void EditorWindow::edit_Cell(int row, int col, const std::string& text) {
    workbench_.edit_Cell(row, col, text);
}

void EditorWindow::show_Warnings(const std::vector<CellWarning>& warnings, std::size_t total) {
    warnings_list_->clear();
    for (const CellWarning& w : warnings) {
        auto* item = new QListWidgetItem(QString::fromStdString(w.text), warnings_list_);
        item->setData(Qt::UserRole, QPoint(w.col, w.row));
    }
    // With, for example, 42 warnings and 30 listed, a last entry reads "... and 12 more"; it
    // carries no cell, so activating it leads nowhere.
    if (total > warnings.size())
        new QListWidgetItem(QStringLiteral("... and %1 more").arg(total - warnings.size()), warnings_list_);
}

void EditorWindow::save_Document() {
    // The checks are listed, never in the way: the save goes ahead.
    std::vector<CellWarning> warnings;
    std::size_t total = 0;
    (void)workbench_.save(warnings, total);
    show_Warnings(warnings, total);
    // The dock opens only when the save found something and closes otherwise.
    warnings_dock_->setVisible(total > 0);
}

std::vector<std::pair<int, int>> EditorWindow::selected_Cells() const {
    std::vector<std::pair<int, int>> cells;
    for (const QModelIndex& index : grid_->selectionModel()->selectedIndexes())
        cells.emplace_back(GridModel::grid_Row(proxy_->mapToSource(index)), index.column());
    // With no selection the current cell is used; when no text row is current the list stays
    // empty.
    if (cells.empty() && current_Row() > 0) cells.emplace_back(current_Row(), current_Col());
    return cells;
}

void EditorWindow::mark_Reviewed() {
    show_Status(workbench_.mark_Reviewed(selected_Cells()));
}

void EditorWindow::open_ReplaceDialog() {
    // The dialog is made once and kept; later calls reuse it, refreshing its columns first.
    if (!replace_) replace_ = new ReplaceDialog(this, doc_, workbench_, *this);
    replace_->refresh_Columns();
    replace_->show();
    replace_->raise();
    replace_->activateWindow();
}

// kind 2 asks for a file to save, any other value asks for a file to open.
std::string EditorWindow::choose_File(int kind, const std::string& title, const std::string& filter,
                                      const std::string& proposed) {
    qj_dialogs::cmnDlg dialog;
    if (file_dialog_) dialog.set_Backend(file_dialog_);
    dialog.hWndOwner = this;
    dialog.DialogTitle = title;
    dialog.FileName = proposed;
    dialog.Filter = filter;
    // Filter indices count from 1, so the first type in the filter string is preselected.
    dialog.FilterIndex = 1;
    dialog.InitDir = std::filesystem::path(doc_.Text_FileName()).parent_path().string();
    dialog.MaxFileSize = 4096;
    if (kind == 2) dialog.Flags = qj_dialogs::kOfnOverwritePrompt;
    try {
        kind == 2 ? dialog.ShowSave() : dialog.ShowOpen();
    } catch (const std::exception& e) {
        prompts_->show_Message(e.what(), "", Icon::Exclamation);
        return {};
    }
    // Any return other than 1 is treated as a cancel and gives an empty path.
    if (dialog.APIReturn() != 1) return {};  // cancelled
    std::string path = dialog.FileName;
    // A name typed without an extension of the formats takes the one of the
    // chosen type ("app.de" becomes "app.de.po").
    if (kind == 2) {
        // FilterIndex 2 is the second type in the filter, XLIFF; any other index gives .po.
        if (!qj::exchange::format_OfPath(path)) path += dialog.FilterIndex == 2 ? ".xlf" : ".po";
    }
    return path;
}

void EditorWindow::export_Language() {
    const std::string language = commands_.choose_ExportLanguage(current_Col());
    // An empty language means the choice was cancelled.
    if (language.empty()) return;
    const std::string stem = std::filesystem::path(doc_.Text_FileName()).stem().string();
    const std::string path =
        choose_File(2, "Export for translators", "PO, gettext (*.po)|*.po|XLIFF 1.2 (*.xlf)|*.xlf",
                    stem + "." + language + ".po");
    if (path.empty()) return;
    // refused returns void, so "return refused(...)" shows the message and ends the export in one
    // statement.
    const auto refused = [&](const std::string& why) {
        prompts_->show_Message("The language could not be exported:\n" + why, "Export", Icon::Critical);
    };
    try {
        // Each stage returns a value or an error; the first error stops the export with its
        // description.
        const auto catalogue = qj::exchange::catalogue_Of(doc_.database(), language);
        if (!catalogue) return refused(catalogue.error().describe());
        const auto format = qj::exchange::format_OfPath(path);
        if (!format) return refused(format.error().describe());
        const auto bytes = qj::exchange::write_Catalogue(catalogue.value(), format.value());
        if (!bytes) return refused(bytes.error().describe());
        if (const qj::Status saved = qj::write_FileAtomic(path, bytes.value()); !saved) {
            prompts_->show_Message("The file could not be written:\n" + saved.error().describe(), "Export",
                                   Icon::Critical);
            return;
        }
        // The status line is reached only after the file was written.
        show_Status("Exported " + counted(catalogue->entries.size(), "text", "texts") + " of " + language +
                    " to " + path);
    } catch (const std::exception& e) {
        refused(e.what());
    }
}

void EditorWindow::import_Language() {
    const std::string path =
        choose_File(1, "Import translations", "PO or XLIFF (*.po;*.xlf;*.xliff)|*.po;*.xlf;*.xliff", "");
    if (path.empty()) return;
    qj::exchange::ImportReport report;
    std::string language;
    const auto refused = [&](const std::string& why) {
        prompts_->show_Message("The translations could not be imported:\n" + why, "Import", Icon::Critical);
    };
    try {
        const auto format = qj::exchange::format_OfPath(path);
        if (!format) return refused(format.error().describe());
        const auto read = qj::exchange::read_Catalogue(path, format.value());
        if (!read) return refused(read.error().describe());
        const qj::exchange::Catalogue& catalogue = read.value();
        language = catalogue.target_language;
        // A language of this file: each text goes where the file says (one
        // XLIFF file may hold several languages); else the user chooses one.
        std::string chosen;
        // When the file names a language this document has, chosen stays empty and is passed empty
        // to import_Catalogue.
        if (language.empty() || !doc_.exists_Language(language)) {
            language = chosen = QJ_Language::trim_Blanks(
                prompts_->ask_Input("The file's language \"" + catalogue.target_language +
                                        "\" is not one of this file's: the language to import into",
                                    "Import", ""));
            // A blank answer, after trimming, ends the import without changing anything.
            if (chosen.empty()) return;
        }
        std::optional<QJ_Language::Failure> failed;
        // The import runs inside a history record named "Import"; its failure is captured in
        // failed, since the lambda cannot return it.
        push_Recorded(workbench_.history(), doc_, "Import", [&] {
            auto applied = doc_.import_Catalogue(catalogue, chosen);
            if (applied)
                report = std::move(applied).value();
            else
                failed = applied.error();
        });
        // The failure is shown after push_Recorded has returned.
        if (failed) return refused(failed->describe());
    } catch (const std::exception& e) {
        return refused(e.what());
    }
    // language is either the file's own or the one the user typed, and names the target in the
    // summary.
    std::string text = "Imported into " + language + ": " + std::to_string(report.changed) + " changed, " +
                       std::to_string(report.unchanged) + " unchanged, " + std::to_string(report.empty) +
                       " without a translation.";
    if (report.review_changed > 0)
        text +=
            "\n" + std::to_string(report.review_changed) + " unchanged texts took the file's review mark.";
    if (report.breaks_restored > 0)
        text += "\n" + std::to_string(report.breaks_restored) +
                " translations came with LF line breaks: CR LF restored, as the originals have them.";
    if (!report.unmatched.empty()) {
        text += "\n\n" + counted(report.unmatched.size(), "entry", "entries") + " could not be matched:";
        std::size_t listed = 0;
        for (const auto& u : report.unmatched) {
            // Lists at most kUnmatchedListed entries: with 25 unmatched, 20 lines are listed, then
            // "...".
            if (listed++ == kUnmatchedListed) {
                text += "\n...";
                break;
            }
            text += "\n" + std::to_string(u.index) + " " + u.parameter + ": " + u.reason;
        }
    }
    // The exclamation icon appears only when some entries could not be matched.
    prompts_->show_Message(text, "Import", report.unmatched.empty() ? Icon::None : Icon::Exclamation);
}

void EditorWindow::restore_Layout() {
    auto number = [this](const char* key) {
        // A missing or non-numeric setting makes stoi throw, and the value reads as 0.
        try {
            return std::stoi(settings_->GetSetting(kSettingsApp, kLayout, key));
        } catch (const std::exception&) {
            return 0;
        }
    };
    const int width = number("Width"), height = number("Height");
    // A saved size below 400 by 300 counts as absent: a saved 300 by 200 gives the default 1100 by
    // 760.
    QSize size = width >= 400 && height >= 300 ? QSize(width, height) : QSize(1100, 760);
    // Never larger than the screen: at 150 % a laptop's screen is smaller
    // than the default, and a window past its edges hides its own status bar.
    if (const QScreen* on = screen()) size = size.boundedTo(on->availableGeometry().size() * 95 / 100);
    resize(size);
    for (int col = 0; col < 2; ++col)
        if (const int w = number(col == 0 ? "Column0" : "Column1"); w > 0) {
            key_widths_[static_cast<std::size_t>(col)] = w;
            key_width_chosen_[static_cast<std::size_t>(col)] = true;
        }
    if (const int w = number("LanguageColumn"); w > 0) {
        fitting_ = true;  // resizes the key columns too, for the moment
        // The default section size sets the width of columns the header has not been given another
        // width for.
        grid_->horizontalHeader()->setDefaultSectionSize(w);
        fitting_ = false;
    }
    // Runs last, after the key widths were read and the default size was set.
    fit_Key_Columns();
}

void EditorWindow::save_Layout() {
    settings_->SaveSetting(kSettingsApp, kLayout, "Width", std::to_string(width()));
    settings_->SaveSetting(kSettingsApp, kLayout, "Height", std::to_string(height()));
    settings_->SaveSetting(kSettingsApp, kLayout, "Column0", std::to_string(key_widths_[0]));
    settings_->SaveSetting(kSettingsApp, kLayout, "Column1", std::to_string(key_widths_[1]));
    // The language width is read from column 2, so it is saved only when at least one language
    // column exists.
    if (doc_.cols() > 2)
        settings_->SaveSetting(kSettingsApp, kLayout, "LanguageColumn",
                               std::to_string(grid_->columnWidth(2)));
}

void EditorWindow::watch_First_Paint() {
    // The benchmark's signal is reported only when this environment variable is set.
    report_first_paint_ = qEnvironmentVariableIsSet("BABELBOX_FIRST_PAINT");
    grid_->viewport()->installEventFilter(this);
}

void EditorWindow::grid_Painted() {
    // The start-up benchmark's signal: "first-paint" on standard output once
    // the grid painted its first rows, after this paint is on the screen.
    if (report_first_paint_ && proxy_->rowCount() > 0) {
        report_first_paint_ = false;
        // The zero-delay timer runs after this paint event returns, so the output follows the
        // paint.
        QTimer::singleShot(0, this, [] {
            std::fputs("first-paint\n", stdout);
            std::fflush(stdout);
            // The value "quit" ends the application with status 0 right after the signal.
            if (qgetenv("BABELBOX_FIRST_PAINT") == "quit") QCoreApplication::exit(0);
        });
    }
    // A file just opened is on the screen: the lookups it was shown without
    // are built now, before the user can ask for anything that needs them.
    if (!doc_.has_Lookups() && !lookups_posted_) {
        lookups_posted_ = true;
        QTimer::singleShot(0, this, [this] {
            lookups_posted_ = false;
            doc_.build_Lookups();
        });
    }
}

}  // namespace Babelbox
