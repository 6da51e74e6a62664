/*
 * Builds the editor's main window: the details frame, a grid that shows GridModel through
 * FilterProxy, the status bar, and the File and Edit menus. The window wires all of these to
 * EditorCommands and Workbench, which do the actual work. update_State runs on every stateChanged
 * signal from the model and refreshes the title, the document actions, the detail boxes and the
 * language list. WindowPort sends status text and the busy sign to this window's widgets and
 * passes every question to the modal port. The destructor removes the dialogs, views and model
 * before the document they read.
 */
#include "EditorWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>

#include "FilterProxy.h"
#include "FitPanel.h"
#include "FrozenTableView.h"
#include "FullTextDelegate.h"
#include "GridModel.h"
#include "Preferences.h"
#include "ReplaceDialog.h"
#include "TranslationDialog.h"
#include "qj_dialogs/ActiveText.h"
#include "qj_dialogs/QSettingsStore.h"
#include "qj_dialogs/QtPersonPort.h"
#include "qj_dialogs/QtText.h"

namespace Babelbox {

using qj_dialogs::from_QString;
using qj_dialogs::to_QString;

namespace {
// Document widths are in twips; dividing by this gives pixels, so a 1500-twip column is 100 pixels
// wide.
constexpr int kTwipsPerPixel = 15;  // 1440 twips an inch at 96 pixels an inch
}

// Status text and busy sign on the window's widgets; questions and the
// hourglass to the modal port (message boxes, or a test's answers).
class EditorWindow::WindowPort : public UserPort {
public:
    WindowPort(EditorWindow& window, UserPort& modal) : window_(window), modal_(modal) {}
    bool ask_YesNo(std::string_view text, std::string_view title, Icon icon) override {
        return modal_.ask_YesNo(text, title, icon);
    }
    std::string ask_Input(std::string_view prompt, std::string_view title,
                          std::string_view default_text) override {
        return modal_.ask_Input(prompt, title, default_text);
    }
    qj_dialogs::Answer ask_YesNoCancel(std::string_view text, std::string_view title, Icon icon) override {
        return modal_.ask_YesNoCancel(text, title, icon);
    }
    std::string ask_Choice(std::string_view prompt, std::string_view title,
                           const std::vector<std::string>& items, std::size_t selected) override {
        return modal_.ask_Choice(prompt, title, items, selected);
    }
    void show_Message(std::string_view text, std::string_view title, Icon icon) override {
        modal_.show_Message(text, title, icon);
    }
    // The text goes to the window's status label and is also passed on to the modal port.
    void show_Status(std::string_view text) override {
        window_.status_panel_->setText(to_QString(text));
        modal_.show_Status(text);
    }
    // processEvents without user input lets the progress bar paint before a long step blocks the
    // loop, while clicks and keys wait until the step ends.
    void set_Busy(bool busy) override {
        modal_.set_Busy(busy);
        if (busy) {
            window_.progress_->show();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        } else {
            window_.progress_->hide();
        }
    }

private:
    EditorWindow& window_;
    UserPort& modal_;
};

// Members are built in their declared order, and several initializers depend on that order:
// prompts_ reads own_prompts_, port_ reads prompts_, last_used_ reads own_settings_, and commands_
// and workbench_ use port_. A prompt port or settings store passed in through options is used as
// given; the window creates its own only when none is passed.
EditorWindow::EditorWindow(Options options, QWidget* parent)
    : QMainWindow(parent),
      doc_(admin_),
      program_dir_(options.program_dir),
      own_prompts_(options.prompts ? nullptr
                                   : std::make_unique<qj_dialogs::QtPersonPort>(this, kProgramTitle)),
      prompts_(options.prompts ? options.prompts : own_prompts_.get()),
      port_(std::make_unique<WindowPort>(*this, *prompts_)),
      own_settings_(options.settings ? nullptr
                                     : std::make_unique<qj_dialogs::QSettingsStore>(
                                           qj_dialogs::QSettingsStore::of_Organization("QJ_Language"))),
      last_used_(options.settings ? *options.settings : *own_settings_,
                 [](const std::string& path) {
                     // The error_code overload returns false for a missing or unreadable path
                     // instead of throwing, so such entries count as absent.
                     std::error_code ec;
                     return std::filesystem::is_regular_file(path, ec);
                 }),
      commands_(doc_, *port_, last_used_),
      workbench_(doc_, commands_, *port_),
      file_dialog_(std::move(options.file_dialog)) {
    setObjectName(QStringLiteral("Main"));
    // Chosen the same way as last_used_'s store, and kept for later use.
    settings_ = options.settings ? options.settings : own_settings_.get();
    workbench_.on_History = [this] {
        show_History();
        // What the status bar and the Warnings list said was of the document
        // before this step: the status goes, the list is made again.
        status_panel_->clear();
        if (warnings_dock_ && warnings_dock_->isVisible()) relist_Warnings();
    };
    build_Widgets();
    build_Menus();
    build_CodepageMenu();
    ini_file_name_ = preferences_Path(program_dir_);
    // Set after build_Menus, because show_LastUsed needs file_menu_ and split1_, and before
    // load_LastUsed, so that loading fills the menu.
    last_used_.on_Changed = [this] { show_LastUsed(); };
    connect(model_, &GridModel::stateChanged, this, &EditorWindow::update_State);
    // Called once here so the widgets show the document's state before any signal arrives.
    update_State();
    last_used_.load_LastUsed();
    restore_Layout();
    watch_First_Paint();
}

EditorWindow::~EditorWindow() {
    // The callbacks are cleared first, so nothing calls back into a window that is being
    // destroyed.
    last_used_.on_Changed = nullptr;
    workbench_.on_History = nullptr;
    // The views and the model read the document: they go before it does.
    if (translation_) delete translation_.data();
    if (replace_) delete replace_.data();
    delete centralWidget();
    delete proxy_;
    delete model_;
}

void EditorWindow::build_Widgets() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    frame_ = new QGroupBox(QStringLiteral("Language file details"), central);
    frame_->setObjectName(QStringLiteral("Frame1"));
    auto* details = new QGridLayout(frame_);
    // i = 0 puts "File name" at (0,0), i = 1 puts "Objects" at (1,0), and i = 2 puts "Languages"
    // at (1,2).
    const char* captions[] = {"File name", "Objects", "Languages"};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromLatin1(captions[i]), frame_);
        label->setObjectName(QStringLiteral("Label_Detail_%1").arg(i));
        details->addWidget(label, i == 0 ? 0 : 1, i == 2 ? 2 : 0);
    }
    text_file_name_ = new QLineEdit(frame_);
    text_file_name_->setObjectName(QStringLiteral("Text_FileName"));
    text_file_name_->setReadOnly(true);
    auto* browse = new QPushButton(QStringLiteral("..."), frame_);
    browse->setObjectName(QStringLiteral("Command_browse"));
    // The button is as wide as its "..." text plus 24 pixels.
    browse->setFixedWidth(browse->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    text_objects_ = new QLineEdit(frame_);
    text_objects_->setObjectName(QStringLiteral("Text_Objects"));
    text_objects_->setReadOnly(true);
    text_languages_ = new QLineEdit(frame_);
    text_languages_->setObjectName(QStringLiteral("Text_Languages"));
    text_languages_->setReadOnly(true);
    for (QLineEdit* box : {text_objects_, text_languages_})
        box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16);
    combo_languages_ = new QComboBox(frame_);
    combo_languages_->setObjectName(QStringLiteral("Combo_Languages"));
    combo_languages_->setMinimumContentsLength(16);
    combo_languages_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The file name spans columns 1 to 4 and the browse button sits in column 5; only column 4,
    // with the language list, stretches.
    details->addWidget(text_file_name_, 0, 1, 1, 4);
    details->addWidget(browse, 0, 5);
    details->addWidget(text_objects_, 1, 1);
    details->addWidget(text_languages_, 1, 3);
    details->addWidget(combo_languages_, 1, 4, Qt::AlignLeft);
    details->setColumnStretch(4, 1);
    for (QLineEdit* box : {text_file_name_, text_objects_, text_languages_})
        qj_dialogs::install_SelectOnFocus(box);
    connect(browse, &QPushButton::clicked, this, [this] {
        browse_LanguageFile();
        text_file_name_->setFocus();
    });
    layout->addWidget(frame_);

    model_ = new GridModel(doc_, this);
    // In-place edits from the grid pass through edit_Cell and do not reach the document directly.
    model_->on_Edit = [this](int row, int col, const std::string& text) { edit_Cell(row, col, text); };
    // The grid shows the proxy, so every index must be mapped to or from the model with
    // mapToSource or mapFromSource.
    proxy_ = new FilterProxy(doc_, this);
    proxy_->setSourceModel(model_);
    build_FilterBar(central, layout);
    grid_ = new FrozenTableView(2, central);
    grid_->setObjectName(QStringLiteral("MSFlexGrid_Objects"));
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // F2 or typing edits a language cell in place; Enter and a double-click
    // open the translation dialog.
    grid_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grid_->setWordWrap(false);
    grid_->verticalHeader()->hide();
    // Fixed heights and widths: nothing is measured from the contents.
    const int row_height = grid_->fontMetrics().height() + 8;
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultSectionSize(row_height);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid_->horizontalHeader()->setDefaultSectionSize(kWidthLanguage / kTwipsPerPixel);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->setModel(proxy_);
    grid_->setItemDelegate(new FullTextDelegate(grid_));
    grid_->frozen_View()->setItemDelegate(new FullTextDelegate(grid_->frozen_View()));
    // Language columns take the default width; the two key columns keep the
    // width the user gave them across rebuilds.
    key_widths_ = {Document::column_Width(0) / kTwipsPerPixel, Document::column_Width(1) / kTwipsPerPixel};
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int logical, int, int size) {
                // Three cases are ignored here: widths that fit_Key_Columns itself sets
                // (fitting_), language columns (logical 2 and up), and zero sizes. Any other size
                // is kept, and the column is no longer fitted.
                if (fitting_ || logical >= static_cast<int>(key_widths_.size()) || size <= 0) return;
                key_widths_[static_cast<std::size_t>(logical)] = size;
                key_width_chosen_[static_cast<std::size_t>(logical)] = true;
            });
    // The longest key or ID can change when the model is reset or rows are added, so the columns
    // are fitted again.
    connect(model_, &QAbstractItemModel::modelReset, this, &EditorWindow::fit_Key_Columns);
    // A new current cell moves the translation dialog, the code page panel and the fit panel along
    // with it.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (translation_) translation_->follow(current_Row(), current_Col());
        show_ColumnCodepage();
        fit_panel_->show_Cell(doc_, current_Row(), current_Col());
    });
    connect(model_, &QAbstractItemModel::rowsInserted, this, &EditorWindow::fit_Key_Columns);
    // A change in the data can alter the text the dialog shows, and whether the current text fits.
    connect(model_, &QAbstractItemModel::dataChanged, this, [this] {
        if (translation_) translation_->reload_If_Stale();
        fit_panel_->show_Cell(doc_, current_Row(), current_Col());
    });
    fit_Key_Columns();
    // The filter catches Enter on the grid; see eventFilter.
    grid_->installEventFilter(this);
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        grid_->setCurrentIndex(index);
        open_TranslationWindow();
    });
    layout->addWidget(grid_, 1);
    setCentralWidget(central);

    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar_Main"));
    status_panel_ = new QLabel(bar);
    status_panel_->setObjectName(QStringLiteral("StatusBar_Main_Panel1"));
    // The status label takes the free width; the code page panel and the busy sign are permanent
    // widgets on the right.
    bar->addWidget(status_panel_, 1);
    codepage_panel_ = new QLabel(bar);
    codepage_panel_->setObjectName(QStringLiteral("StatusBar_Codepage"));
    bar->addPermanentWidget(codepage_panel_);
    fit_panel_ = std::make_unique<FitPanel>(bar);
    progress_ = new QProgressBar(bar);
    progress_->setObjectName(QStringLiteral("ProgressBar_main"));
    progress_->setRange(0, 0);  // a busy sign only
    progress_->setMaximumWidth(200);
    progress_->hide();
    bar->addPermanentWidget(progress_);
    setStatusBar(bar);
}

void EditorWindow::fit_Key_Columns() {
    // Each key column fits its longest text (the name column within half
    // the window) until the user gives it a width; the ID column is never
    // narrower than the longest ID.
    const QFontMetrics fm = grid_->fontMetrics();
    // Padding is three average character widths. Example: with 4 as the longest ID, the ID column
    // fits "9999" plus the padding; below 2 it still fits "99".
    const int pad = 3 * fm.averageCharWidth();
    const int digits = static_cast<int>(doc_.longest_ID());
    const int id_fit = fm.horizontalAdvance(QString(std::max(digits, 2), QLatin1Char('9'))) + pad;
    const std::string_view key = doc_.longest_Key();
    // Never narrower than the column's own caption, at any font size.
    const QHeaderView* header = grid_->horizontalHeader();
    const int header_pad = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) +
                           2 * header->fontMetrics().averageCharWidth();
    auto caption_Width = [&](int col) {
        return header->fontMetrics().horizontalAdvance(model_->headerData(col, Qt::Horizontal).toString()) +
               header_pad;
    };
    const int key_caption = caption_Width(0);
    // The range is valid because its upper bound includes both 200 and the caption, so it is never
    // below the lower bound. Example: in an 800-pixel window with a caption narrower than 120, a
    // key text of 500 pixels plus padding is cut to 400.
    const int key_fit = std::clamp(
        fm.horizontalAdvance(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()))) + pad,
        std::max(120, key_caption), std::max({200, width() / 2, key_caption}));
    // While fitting_ is set, the resize signals from the two setColumnWidth calls below are not
    // taken as the user's choice.
    fitting_ = true;
    // A width the user chose is kept; with no keys, the column keeps its stored width but is at
    // least as wide as its caption; otherwise it takes the fitted width.
    grid_->setColumnWidth(0, key_width_chosen_[0] ? key_widths_[0]
                             : key.empty()        ? std::max(key_widths_[0], key_caption)
                                                  : key_fit);
    // Even a width the user chose is widened to show the longest ID and the caption.
    grid_->setColumnWidth(1, std::max({key_width_chosen_[1] ? key_widths_[1] : 0, id_fit, caption_Width(1)}));
    fitting_ = false;
}

void EditorWindow::build_Menus() {
    auto make = [this](QMenu* menu, const char* name, const QString& caption, const QKeySequence& key = {}) {
        auto* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) action->setShortcut(key);
        return action;
    };
    auto separator = [](QMenu* menu, const char* name) {
        QAction* s = menu->addSeparator();
        s->setObjectName(QString::fromLatin1(name));
        return s;
    };
    file_menu_ = menuBar()->addMenu(QStringLiteral("&File"));
    file_menu_->setObjectName(QStringLiteral("file_menu"));
    QAction* open =
        make(file_menu_, "open_menu", QStringLiteral("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction* close = make(file_menu_, "menu_close", QStringLiteral("Close"));
    QAction* save =
        make(file_menu_, "menu_save", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    separator(file_menu_, "split4");
    QAction* revert = make(file_menu_, "menu_revert", QStringLiteral("Revert"));
    // The last-used entries go between these two separators: show_LastUsed inserts them before
    // split1_ and shows last_split_ only when the list has entries.
    last_split_ = separator(file_menu_, "last_split");
    split1_ = separator(file_menu_, "split1");
    QAction* exit = make(file_menu_, "exit_menu", QStringLiteral("E&xit"));

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("menu_edit"));
    QAction* add_language = make(edit, "menu_add_language", QStringLiteral("&Add new language"));
    separator(edit, "split2");
    QAction* add_key =
        make(edit, "menu_add_key", QStringLiteral("A&dd key"), QKeySequence(Qt::CTRL | Qt::Key_N));
    QAction* delete_key =
        make(edit, "menu_delete_key", QStringLiteral("Delete key"), QKeySequence(Qt::Key_Delete));
    QAction* find =
        make(edit, "menu_find_key", QStringLiteral("Find key"), QKeySequence(Qt::CTRL | Qt::Key_F));
    find_next_ = make(edit, "menu_find_next", QStringLiteral("Find next"), QKeySequence(Qt::Key_F3));
    separator(edit, "split3");
    QAction* refresh = make(edit, "menu_refresh", QStringLiteral("Refresh"), QKeySequence(Qt::Key_F5));
    // update_State enables these actions only while a document is open; Open, Exit and Find next
    // are not in the list.
    document_actions_ = {add_language, delete_key, add_key, refresh, revert, close, save, find};
    build_WorkbenchMenus(edit);
    find_next_->setEnabled(false);

    connect(open, &QAction::triggered, this, &EditorWindow::browse_LanguageFile);
    connect(close, &QAction::triggered, this, [this] { commands_.close(); });
    connect(save, &QAction::triggered, this, &EditorWindow::save_Document);
    connect(revert, &QAction::triggered, this, [this] { commands_.revert(); });
    connect(refresh, &QAction::triggered, this, [this] { commands_.refresh(); });
    connect(exit, &QAction::triggered, this, &EditorWindow::exit_Program);
    connect(add_language, &QAction::triggered, this, [this] { workbench_.add_Language(); });
    connect(add_key, &QAction::triggered, this, [this] {
        // The view scrolls to the bottom only when add_Key returns a positive value.
        if (workbench_.add_Key() > 0) grid_->scrollToBottom();
    });
    connect(delete_key, &QAction::triggered, this, &EditorWindow::delete_Key);
    connect(find, &QAction::triggered, this, [this] { find_Key(true); });
    connect(find_next_, &QAction::triggered, this, [this] { find_Key(false); });
}

void EditorWindow::update_State() {
    // The dialog belongs to the file it was opened on: another file (or
    // none) closes it, as Cancel would.
    if (translation_ && translation_->isVisible() && !translation_->session().bound()) translation_->close();
    workbench_.follow_Document();
    schedule_Counts();
    setWindowTitle(to_QString(doc_.title()));
    for (QAction* a : document_actions_) a->setEnabled(doc_.is_Open());
    show_ColumnCodepage();
    // setText resets the box's cursor and selection, so the name is written only when it differs.
    if (text_file_name_->text() != to_QString(doc_.Text_FileName()))
        text_file_name_->setText(to_QString(doc_.Text_FileName()));
    text_objects_->setText(to_QString(doc_.Text_Objects()));
    text_languages_->setText(to_QString(doc_.Text_Languages()));
    // Every edit comes here; the list of languages is refilled only when the
    // document rebuilt it.
    if (doc_.Combo_Generation() != combo_generation_) {
        combo_generation_ = doc_.Combo_Generation();
        QStringList items;
        items.reserve(static_cast<qsizetype>(doc_.Combo_Languages().size()));
        for (const auto& name : doc_.Combo_Languages()) items << to_QString(name);
        combo_languages_->clear();
        combo_languages_->addItems(items);
        // indexOf returns -1 when Combo_Text is not in the list, which leaves the combo with no
        // current item.
        combo_languages_->setCurrentIndex(items.indexOf(to_QString(doc_.Combo_Text())));
    }
}

void EditorWindow::show_LastUsed() {
    // The numbered entries are rebuilt from the list each time.
    for (QAction* a : last_actions_) {
        file_menu_->removeAction(a);
        // deleteLater keeps an action alive until control returns to the event loop, so this works
        // even when called from inside one of these actions' triggered handlers.
        a->deleteLater();
    }
    last_actions_.clear();
    const auto& items = last_used_.items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        // "&" in a path is a letter, not an access key.
        QString path = to_QString(items[i]);
        path.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // Example: "a&b.lan" as the first entry becomes "&1 a&&b.lan", which shows as "1 a&b.lan"
        // with 1 as the access key.
        auto* a = new QAction(QStringLiteral("&%1 %2").arg(QString::number(i + 1), path), file_menu_);
        a->setObjectName(QStringLiteral("last_menu_%1").arg(i));
        a->setData(to_QString(items[i]));
        // The handler captures the path as stored, without the escaping.
        connect(a, &QAction::triggered, this, [this, path = items[i]] { commands_.open_LastUsed(path); });
        file_menu_->insertAction(split1_, a);
        last_actions_.push_back(a);
    }
    last_split_->setVisible(!items.empty());
}

void EditorWindow::browse_LanguageFile() {
    qj_dialogs::cmnDlg dialog;
    if (file_dialog_) dialog.set_Backend(file_dialog_);
    dialog.hWndOwner = this;
    dialog.CancelError = false;
    dialog.DialogTitle = "Find language file";
    dialog.FileName = "*.lan";
    dialog.InitDir = program_dir_;
    dialog.Filter = "Languages Files (*.lan)";
    // Paths of any length: the buffer is the longest path the system allows.
    dialog.MaxFileSize = 4096;
    try {
        dialog.ShowOpen();
    } catch (const std::exception& e) {
        prompts_->show_Message(e.what(), "", Icon::Exclamation);
        return;
    }
    // A FileName still equal to the preset "*.lan" pattern means no file was chosen.
    if (dialog.FileName == "*.lan") return;
    commands_.open_Chosen(dialog.FileName);
}

int EditorWindow::current_Row() const {
    // A grid index is first mapped through the proxy to the model, then to a grid row.
    return GridModel::grid_Row(proxy_->mapToSource(grid_->currentIndex()));
}
int EditorWindow::current_Col() const {
    // With no current cell, the column is 0.
    return grid_->currentIndex().isValid() ? grid_->currentIndex().column() : 0;
}

void EditorWindow::set_Current(int row, int col) {
    // Grid row 1 is model row 0 because the header is row 0; for example, grid row 5 is model row
    // 4. A row the filter hides gives an invalid index, and the current cell stays where it is.
    const QModelIndex index = proxy_->mapFromSource(model_->index(row - 1, col));
    if (!index.isValid()) return;
    grid_->setCurrentIndex(index);
    grid_->scrollTo(index);
}

void EditorWindow::open_TranslationWindow() {
    const int row = current_Row(), col = current_Col();
    // The dialog opens only on a language cell (column 2 or more) in a key row.
    if (col < 2 || row < 1) return;
    // The dialog is made once and reused; preferences are loaded only when it is hidden, so
    // raising an open dialog keeps its state.
    if (!translation_)
        translation_ = new Form_translation(this, doc_, workbench_, *this, *prompts_, ini_file_name_);
    if (!translation_->isVisible()) translation_->load_Preferences();
    translation_->open_On(row, col);
    translation_->show();
    translation_->raise();
    translation_->activateWindow();
    translation_->focus_Translated();
}

void EditorWindow::delete_Key() {
    std::vector<int> rows;
    // Each selected proxy row is mapped to its grid row; with no selection, the current row is
    // used when it is a key row.
    for (const QItemSelectionRange& range : grid_->selectionModel()->selection())
        for (int r = range.top(); r <= range.bottom(); ++r)
            rows.push_back(GridModel::grid_Row(proxy_->mapToSource(proxy_->index(r, 0))));
    if (rows.empty() && current_Row() > 0) rows.push_back(current_Row());
    const int col = current_Col();
    const int first = rows.empty() ? 1 : *std::min_element(rows.begin(), rows.end());
    workbench_.delete_Keys(rows);
    // The cursor moves to the smallest deleted row, limited to the last row. Example: with first 8
    // and doc_.rows() now 8, the current row becomes 7.
    set_Current(std::min(first, doc_.rows() - 1), col);
}

void EditorWindow::find_Key(bool ask) {
    // ask chooses between find, which asks what to search for, and find_Next, which repeats it; a
    // result above 0 is the grid row found.
    const int row = ask ? commands_.find(current_Row(), current_Col())
                        : commands_.find_Next(current_Row(), current_Col());
    find_next_->setEnabled(commands_.find_Next_Enabled());
    if (row > 0) set_Current(row, current_Col());
}

void EditorWindow::show_Status(const std::string& text) {
    port_->show_Status(text);
}

void EditorWindow::exit_Program() {
    if (!commands_.ask_SaveModifications()) return;  // the save failed: keep the document
    save_Layout();
    QCoreApplication::exit(0);
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    // A refusal ignores the event, so the window stays open with its document.
    if (!commands_.ask_SaveModifications()) {
        event->ignore();
        return;
    }
    // The translation dialog is closed before the layout is saved.
    if (translation_) translation_->close();
    save_Layout();
    event->accept();
}

void EditorWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The grid takes 78 % of the window's outer height, grid and frame 98 %
    // of its width; as upper bounds, so a small window never overlaps.
    const QRect outer = frameGeometry();
    // Example: an outer height of 600 gives the grid at most 468 pixels, and a height of 100 still
    // allows 120; a width of 1000 caps the grid and the frame at 980.
    grid_->setMaximumHeight(std::max(120, outer.height() * 78 / 100));
    const int width = outer.width() * 98 / 100;
    grid_->setMaximumWidth(width);
    frame_->setMaximumWidth(width);
}

bool EditorWindow::eventFilter(QObject* watched, QEvent* event) {
    // Paint events on the viewport are reported to grid_Painted and still passed on; the event is
    // not consumed.
    if (watched == grid_->viewport() && event->type() == QEvent::Paint) grid_Painted();
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter that ends an edit in the cell stores that edit and nothing
        // more: the key reaches the grid from its editor after the commit
        // was queued, and a translation window opened now would show the
        // text from before the edit.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !grid_->editing()) {
            open_TranslationWindow();
            // Returning true keeps the grid from also handling this Enter.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace Babelbox
