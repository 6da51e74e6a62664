/*
 * The main window puts a HostModel in front of the user: it builds the project tree, the Code and
 * Controls tabs and the menus, passes commands to the model and redraws from it through
 * sync_State. The model reports changes through ModelListener, which queues a single sync via
 * schedule_Sync. Menu commands and window activation sync directly. Tree items hold raw pointers
 * to the model's projects and components, so fill_Tree rebuilds the tree whenever the per-project
 * component counts differ from the ones it was built from. Questions go through port_, which is
 * either the caller's HostPort or the window's own WindowPort.
 */
#include "HostWindow.h"

#include <QJ_Language/Error.h>

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <filesystem>

#include "AddInManager.h"
#include "CodeView.h"
#include "ComponentView.h"
#include "PropertyTableModel.h"
#include "qj_dialogs/QtPersonPort.h"
#include "qj_dialogs/QtText.h"
#include "qj_dialogs/cmnDlg.h"

namespace qjvbhost {

using namespace QJ_Language_AddIn;
using qj_dialogs::to_QString;

namespace {

// Each tree item's pointer is stored as a quintptr. kIsComponentRole says whether to cast it back
// to VBComponent or VBProject, so fill_Tree sets both roles on every item.
constexpr int kObjectRole = Qt::UserRole;  // the VBProject* or VBComponent* of a tree item
constexpr int kIsComponentRole = Qt::UserRole + 1;

// At most this many warnings in one message box.
constexpr std::size_t kWarningsShown = 20;

}  // namespace

// The shared message boxes, the host's own Save question and the shared file dialog.
class HostWindow::WindowPort final : public HostPort {
public:
    // Each PersonPort call is passed to QtPersonPort, with this window as parent and kHostTitle as
    // the default title.
    explicit WindowPort(QWidget& owner) : owner_(owner), boxes_(&owner, kHostTitle) {}

    bool ask_YesNo(std::string_view prompt, std::string_view title, Icon icon) override {
        return boxes_.ask_YesNo(prompt, title, icon);
    }
    void show_Message(std::string_view text, std::string_view title, Icon icon) override {
        boxes_.show_Message(text, title, icon);
    }
    std::string ask_Input(std::string_view prompt, std::string_view title,
                          std::string_view default_text) override {
        return boxes_.ask_Input(prompt, title, default_text);
    }
    void show_Status(std::string_view text) override { boxes_.show_Status(text); }
    void set_Busy(bool busy) override { boxes_.set_Busy(busy); }

    // Save is the default button. Any other answer, including closing the box, is mapped to
    // Cancel.
    SaveAnswer ask_SaveChanges(std::string_view what) override {
        const QString text = QObject::tr("Save the changes to %1?").arg(to_QString(what));
        switch (QMessageBox::question(&owner_, kHostTitle, text,
                                      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                      QMessageBox::Save)) {
            case QMessageBox::Save:
                return SaveAnswer::Save;
            case QMessageBox::Discard:
                return SaveAnswer::Discard;
            default:
                return SaveAnswer::Cancel;
        }
    }

    std::optional<std::string> choose_ProjectFile() override {
        qj_dialogs::cmnDlg dialog;
        dialog.hWndOwner = &owner_;
        dialog.DialogTitle = "Open Project";
        dialog.Filter = "Projects and groups (*.vbp;*.vbg)|*.vbp;*.vbg|All files (*.*)|*.*";
        dialog.FilterIndex = 1;
        dialog.MaxFileSize = 32767;  // any path the system takes
        // A QJ_Language::Error from the dialog is shown as a critical message and treated as no
        // choice, as is an empty FileName afterwards.
        try {
            dialog.ShowOpen();
        } catch (const QJ_Language::Error& e) {
            show_Message(e.what(), "", Icon::Critical);
            return std::nullopt;
        }
        if (dialog.FileName.empty()) return std::nullopt;
        return dialog.FileName;
    }

private:
    QWidget& owner_;
    qj_dialogs::QtPersonPort boxes_;
};

// The port is settled before the model is built, because the model takes *port_. own_port_ exists
// only when the caller gave none, so port_ is never null.
HostWindow::HostWindow(Options options, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("qjvbhost"));
    if (!options.port) own_port_ = std::make_unique<WindowPort>(*this);
    port_ = options.port ? options.port : own_port_.get();
    model_ = std::make_unique<HostModel>(
        *port_,
        AddInRegistry(options.registry_file.empty() ? AddInRegistry::default_File() : options.registry_file));
    // Widgets and menus must exist before the first sync_State, which uses save_, close_ and
    // tree_.
    build_Widgets();
    build_Menus();
    resize(1040, 700);
    sync_State(true);
    // The listener is attached only after the first sync, so no change can queue a sync before the
    // window is complete.
    model_->set_Listener(&listener_);
}

HostWindow::~HostWindow() {
    // The listener is detached first, so that what shut_Down changes queues nothing on a window
    // being destroyed.
    model_->set_Listener(nullptr);
    // The add-ins' windows go before the model they point into.
    model_->shut_Down();
}

void HostWindow::schedule_Sync() {
    // While a sync is pending, further changes add nothing to the queue; 10,000 project_Changed
    // calls before the queue runs give one sync_State(false).
    if (sync_pending_) return;
    sync_pending_ = true;
    // Queued with this window as context: dropped if the window goes first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The flag is cleared before the sync, so a change made during the sync queues a new
            // one.
            sync_pending_ = false;
            sync_State(false);
        },
        Qt::QueuedConnection);
}

void HostWindow::build_Widgets() {
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("Tree_Project"));
    tree_->setColumnCount(2);
    tree_->setHeaderLabels({tr("Project"), tr("Type")});
    tree_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    tree_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    tree_->header()->setStretchLastSection(false);
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // A null item means the tree has no current item; the tabs are cleared.
        if (!item) {
            show_Component(nullptr);
            return;
        }
        // These pointers are valid only while the tree matches the model. fill_Tree blocks the
        // tree's signals while it rebuilds, so this handler never runs on a half-built tree.
        const auto object = item->data(0, kObjectRole).value<quintptr>();
        if (item->data(0, kIsComponentRole).toBool()) {
            auto* component = reinterpret_cast<VBComponent*>(object);
            model_->environment().set_ActiveVBProject(component->Project());
            show_Component(component);
        } else {
            model_->environment().set_ActiveVBProject(*reinterpret_cast<VBProject*>(object));
            show_Component(nullptr);
        }
        // The active project in bold, as the add-ins see it.
        for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
            QTreeWidgetItem* top = tree_->topLevelItem(i);
            QFont font = top->font(0);
            font.setBold(reinterpret_cast<VBProject*>(top->data(0, kObjectRole).value<quintptr>()) ==
                         model_->environment().ActiveVBProject());
            top->setFont(0, font);
        }
    });

    code_ = new CodeView(this);
    code_->setObjectName(QStringLiteral("Text_Code"));

    rows_ = new PropertyTableModel(this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("Table_Properties"));
    table_->setModel(rows_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setAlternatingRowColors(true);
    table_->verticalHeader()->hide();
    // Fixed row heights and widths: sizing to contents would read every row.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setColumnWidth(0, 160);
    table_->setColumnWidth(1, 200);
    // The label stays hidden until property_Rows throws. It sits above the table in the Controls
    // tab.
    designer_problem_ = new QLabel(this);
    designer_problem_->setObjectName(QStringLiteral("Label_DesignerProblem"));
    designer_problem_->setWordWrap(true);
    designer_problem_->hide();
    auto* controls = new QWidget(this);
    auto* controls_layout = new QVBoxLayout(controls);
    controls_layout->setContentsMargins(0, 0, 0, 0);
    controls_layout->addWidget(designer_problem_);
    controls_layout->addWidget(table_, 1);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("Tabs_Component"));
    tabs_->addTab(code_, tr("Code"));
    tabs_->addTab(controls, tr("Controls"));

    auto* splitter = new QSplitter(this);
    splitter->addWidget(tree_);
    splitter->addWidget(tabs_);
    // Extra width goes to the tabs. The starting sizes, 300 and 740, add up to the window's width
    // of 1040.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({300, 740});
    setCentralWidget(splitter);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("Label_Status"));
    statusBar()->addWidget(status_, 1);
}

void HostWindow::build_Menus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("menu_File"));
    QAction* open = file->addAction(tr("&Open Project..."), this, [this] { choose_AndOpen(); });
    open->setObjectName(QStringLiteral("action_Open"));
    open->setShortcut(QKeySequence::Open);
    save_ = file->addAction(tr("&Save Project"), this, [this] { save_Project(); });
    save_->setObjectName(QStringLiteral("action_Save"));
    save_->setShortcut(QKeySequence::Save);
    close_ = file->addAction(tr("&Close Project"), this, [this] { close_Project(); });
    close_->setObjectName(QStringLiteral("action_Close"));
    file->addSeparator();
    QAction* exit = file->addAction(tr("E&xit"), this, [this] { close(); });
    exit->setObjectName(QStringLiteral("action_Exit"));

    QMenu* view = menuBar()->addMenu(tr("&View"));
    view->setObjectName(QStringLiteral("menu_View"));
    // Refresh passes reload = true, so the shown component is read again even when nothing seems
    // to have changed.
    QAction* refresh = view->addAction(tr("&Refresh"), this, [this] { sync_State(true); });
    refresh->setObjectName(QStringLiteral("action_Refresh"));
    refresh->setShortcut(QKeySequence::Refresh);

    addins_menu_ = menuBar()->addMenu(tr("&Add-Ins"));
    addins_menu_->setObjectName(QStringLiteral("menu_AddIns"));
    manager_ = addins_menu_->addAction(tr("Add-In &Manager..."), this, [this] { open_AddInManager(); });
    manager_->setObjectName(QStringLiteral("action_AddInManager"));
    // The Manager action and this separator are the menu's first two actions, which
    // fill_AddInsMenu relies on as its fixed count of 2.
    addins_menu_->addSeparator();
    connect(addins_menu_, &QMenu::aboutToShow, this, [this] { fill_AddInsMenu(); });
}

void HostWindow::fill_AddInsMenu() {
    const std::vector<CommandBarControl*> entries = model_->menu_Entries();
    const QList<QAction*> actions = addins_menu_->actions();
    // The Add-In Manager and the separator stay; the add-ins' entries follow.
    const qsizetype fixed = 2;
    // With two add-in entries the menu holds 4 actions, and 4 - 2 == 2 counts as the same length.
    // Entries then also have to match one by one, by pointer and by caption.
    bool same = actions.size() - fixed == static_cast<qsizetype>(entries.size());
    for (std::size_t i = 0; same && i < entries.size(); ++i) {
        QAction* a = actions[fixed + static_cast<qsizetype>(i)];
        same = a->data().value<quintptr>() == reinterpret_cast<quintptr>(entries[i]) &&
               a->text() == to_QString(entries[i]->Caption());
    }
    // When nothing changed, the existing actions stay in place, so an open menu is not rebuilt on
    // every sync.
    if (same) return;
    for (qsizetype i = fixed; i < actions.size(); ++i) {
        addins_menu_->removeAction(actions[i]);
        // The action is deleted later, not at once, because this function also runs from
        // sync_State inside an entry's own click handler.
        actions[i]->deleteLater();
    }
    for (CommandBarControl* entry : entries) {
        const QString caption = to_QString(entry->Caption());
        QAction* a = addins_menu_->addAction(caption, this, [this, entry] {
            model_->click(*entry);
            sync_State(false);
        });
        a->setObjectName(caption);
        // The pointer is stored so that the next fill can tell whether this entry is still the
        // same one.
        a->setData(QVariant::fromValue(reinterpret_cast<quintptr>(entry)));
    }
}

AddInManager* HostWindow::open_AddInManager() {
    // Only one manager is open at a time. With WA_DeleteOnClose the QPointer becomes null once the
    // dialog is deleted.
    if (manager_dialog_ && manager_dialog_->isVisible()) {
        manager_dialog_->raise();
        manager_dialog_->activateWindow();
        return manager_dialog_;
    }
    manager_dialog_ = new AddInManager(*model_, this);
    manager_dialog_->setAttribute(Qt::WA_DeleteOnClose);
    // finished fires for both OK and Cancel, so the menu and the window are read again however the
    // dialog closed.
    connect(manager_dialog_, &QDialog::finished, this, [this] {
        fill_AddInsMenu();
        sync_State(false);
    });
    // Window-modal without a nested event loop: the caller goes on.
    manager_dialog_->open();
    return manager_dialog_;
}

std::vector<std::size_t> HostWindow::component_Counts() const {
    // There is one count per project, in project order, and the list is empty when the environment
    // has no files. Worked case: {3, 5} against {3, 6} makes sync_State rebuild the tree.
    std::vector<std::size_t> counts;
    if (FileEnvironment* files = model_->environment().files())
        for (VBProject& p : files->VBProjects()) counts.push_back(p.VBComponents().Count());
    return counts;
}

void HostWindow::fill_Tree() {
    // The shown component is remembered, so it can be selected again if it is still in the rebuilt
    // tree.
    VBComponent* keep = shown_;
    const QSignalBlocker block(tree_);
    tree_->clear();
    counts_ = component_Counts();
    QTreeWidgetItem* current = nullptr;
    if (FileEnvironment* files = model_->environment().files()) {
        for (VBProject& p : files->VBProjects()) {
            auto* top = new QTreeWidgetItem(tree_);
            top->setText(0, to_QString(p.Name()) + " (" +
                                to_QString(std::filesystem::path(p.FileName()).filename().string()) + ")");
            top->setText(1, tr("Project"));
            top->setData(0, kObjectRole, QVariant::fromValue(reinterpret_cast<quintptr>(&p)));
            top->setData(0, kIsComponentRole, false);
            QFont font = top->font(0);
            font.setBold(&p == model_->environment().ActiveVBProject());
            top->setFont(0, font);
            for (VBComponent& c : p.VBComponents()) {
                auto* item = new QTreeWidgetItem(top);
                item->setText(0, to_QString(c.Name()));
                item->setText(1, to_QString(type_Label(c.Type())));
                item->setToolTip(0, to_QString(files->component_File(c).path));
                item->setData(0, kObjectRole, QVariant::fromValue(reinterpret_cast<quintptr>(&c)));
                item->setData(0, kIsComponentRole, true);
                if (&c == keep) current = item;
            }
            top->setExpanded(true);
        }
    }
    // With signals blocked, selecting again does not run the handler; the component stays shown as
    // it was. When it is gone, shown_ is cleared before show_Component so the old pointer is not
    // used.
    if (current) {
        tree_->setCurrentItem(current);
    } else {
        shown_ = nullptr;
        show_Component(nullptr);
    }
}

void HostWindow::show_Component(VBComponent* component) {
    // Showing the same component again keeps the code's scroll position; any other component
    // starts at the top.
    const bool same = component && component == shown_;
    shown_ = component;
    if (!component) {
        code_->show_Code({}, false);
        rows_->set_Rows({});
        designer_problem_->hide();
        return;
    }
    // Code and properties fail separately: a failure in one still lets the other show.
    try {
        code_->show_Code(to_QString(code_Text(*component)), same);
    } catch (const std::exception& e) {
        code_->show_Code(tr("The code cannot be shown: ") + e.what(), false);
    }
    try {
        rows_->set_Rows(property_Rows(*component));
        designer_problem_->hide();
    } catch (const std::exception& e) {
        rows_->set_Rows({});
        designer_problem_->setText(tr("The controls cannot be shown: ") + e.what());
        designer_problem_->show();
    }
}

void HostWindow::sync_State(bool reload) {
    const bool modified = model_->modified();
    setWindowTitle(to_QString(model_->window_Title()));
    save_->setEnabled(modified);
    close_->setEnabled(model_->has_Project());
    // A rebuilt tree takes priority over reloading the shown component. Otherwise the component is
    // reloaded on request, or when the modified state flipped since the last sync.
    if (component_Counts() != counts_)
        fill_Tree();
    else if (reload || modified != shown_modified_)
        show_Component(shown_);
    shown_modified_ = modified;
    // The Add-Ins menu is compared on every sync, because add-ins can add or remove entries at any
    // time.
    fill_AddInsMenu();
}

bool HostWindow::open_Project(const std::string& file) {
    try {
        // If opening fails, the message is shown and the tree is left as it was.
        model_->open_Project(file);
    } catch (const std::exception& e) {
        port_->show_Message(e.what(), "", Icon::Critical);
        return false;
    }
    // shown_ is cleared first, so fill_Tree does not try to select a pointer from the project that
    // was open before.
    shown_ = nullptr;
    fill_Tree();
    // The first component, so the window shows something at once.
    if (tree_->topLevelItemCount() > 0 && tree_->topLevelItem(0)->childCount() > 0)
        tree_->setCurrentItem(tree_->topLevelItem(0)->child(0));
    const std::vector<std::string> warnings = model_->warnings();
    status_->setText(
        to_QString(model_->project_File()) +
        (warnings.empty() ? QString() : tr("  (%n warning(s))", nullptr, static_cast<int>(warnings.size()))));
    // The tree already matches, so this sync only updates the title and the actions and reloads
    // the shown component.
    sync_State(true);
    if (!warnings.empty()) {
        std::string text = "The project opened with these problems:";
        // Worked case: 25 warnings list the first 20, then "... and 5 more".
        for (std::size_t i = 0; i < warnings.size() && i < kWarningsShown; ++i) text += "\n" + warnings[i];
        if (warnings.size() > kWarningsShown)
            text += "\n... and " + std::to_string(warnings.size() - kWarningsShown) + " more";
        port_->show_Message(text, "", Icon::Exclamation);
    }
    return true;
}

void HostWindow::choose_AndOpen() {
    // Unsaved changes are settled before the file dialog. Cancelling the dialog leaves the current
    // project open.
    if (!model_->confirm_Close()) return;
    if (const std::optional<std::string> file = port_->choose_ProjectFile()) open_Project(*file);
}

void HostWindow::save_Project() {
    try {
        const std::vector<std::string> refused = model_->save();
        if (!refused.empty()) {
            std::string text = "Some files were not saved:";
            for (const std::string& why : refused) text += "\n" + why;
            port_->show_Message(text, "", Icon::Exclamation);
        }
        // "Saved" shows for 3 seconds even when some files were refused and listed above.
        statusBar()->showMessage(tr("Saved"), 3000);
    } catch (const std::exception& e) {
        port_->show_Message(std::string("The project could not be saved: ") + e.what(), "", Icon::Critical);
    }
    // The sync runs after success and after failure, so Save's state and the title follow the
    // model either way.
    sync_State(false);
}

void HostWindow::close_Project() {
    if (!model_->confirm_Close()) return;
    // shown_ is cleared before the model closes the project it points into.
    shown_ = nullptr;
    model_->close_Project();
    fill_Tree();
    status_->clear();
    sync_State(true);
}

void HostWindow::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open when the user cancels the save question.
    if (!model_->confirm_Close()) {
        event->ignore();
        return;
    }
    // What the add-ins do while they disconnect is not shown any more.
    model_->set_Listener(nullptr);
    model_->shut_Down();
    event->accept();
}

bool HostWindow::event(QEvent* event) {
    // Activation reads everything again, including the shown component, so changes made while
    // another window had focus appear.
    if (event->type() == QEvent::WindowActivate) sync_State(true);
    return QMainWindow::event(event);
}

}  // namespace qjvbhost
