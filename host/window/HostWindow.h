#pragma once
// The host's main window: the open project's components in a tree, the
// chosen component's code (numbered, read-only) and its controls'
// properties, the File, View and Add-Ins menus. The state lives in
// HostModel; this class shows it and forwards the user's commands.
#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <vector>

#include "HostModel.h"
#include "HostPort.h"

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace QJ_Language_AddIn {
class VBComponent;
}

namespace qjvbhost {

class CodeView;
class PropertyTableModel;
class AddInManager;

class HostWindow final : public QMainWindow {
    Q_OBJECT
public:
    struct Options {
        std::string registry_file;  // the add-in registry; AddInRegistry::default_File() when empty
        HostPort* port = nullptr;   // questions and messages; message boxes and the file dialog when null
    };
    explicit HostWindow(Options options, QWidget* parent = nullptr);
    ~HostWindow() override;

    HostModel& model() { return *model_; }
    // Opens a project as File > Open does once a file is chosen; false (after
    // telling the user) when it cannot be opened.
    bool open_Project(const std::string& file);
    // Shows the component (nullptr: none) as a click in the tree does.
    void show_Component(QJ_Language_AddIn::VBComponent* component);
    // Reads the model again: title, Save, the tree when components came or
    // went, and the shown component when `reload` or the modified state
    // changed. The window does this by itself when the model tells it of a
    // change (once for the changes an event brings) and when it becomes active.
    void sync_State(bool reload);
    // The Add-In Manager, open until OK or Cancel (nullptr when closed).
    AddInManager* open_AddInManager();
    // Rebuilds the add-in entries of the Add-Ins menu from the command bar.
    void fill_AddInsMenu();
    // The window's own port (message boxes, file dialog), for main().
    HostPort& port() { return *port_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    class WindowPort;
    // The model's listener: a change asks for one sync, run from the event
    // queue, so that a run of ten thousand edits costs one sync, not ten
    // thousand.
    struct ModelListener final : HostModel::Listener {
        explicit ModelListener(HostWindow& w) : window(w) {}
        void project_Changed() override { window.schedule_Sync(); }
        HostWindow& window;
    };
    void schedule_Sync();
    void build_Menus();
    void build_Widgets();
    void fill_Tree();
    void choose_AndOpen();
    void save_Project();
    void close_Project();
    [[nodiscard]] std::vector<std::size_t> component_Counts() const;

    std::unique_ptr<WindowPort> own_port_;
    HostPort* port_;
    std::unique_ptr<HostModel> model_;

    QTreeWidget* tree_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    CodeView* code_ = nullptr;
    QTableView* table_ = nullptr;
    PropertyTableModel* rows_ = nullptr;
    QLabel* designer_problem_ = nullptr;
    QLabel* status_ = nullptr;
    QMenu* addins_menu_ = nullptr;
    QAction* save_ = nullptr;
    QAction* close_ = nullptr;
    QAction* manager_ = nullptr;
    ModelListener listener_{*this};
    bool sync_pending_ = false;  // a sync is on its way through the event queue
    QPointer<AddInManager> manager_dialog_;

    QJ_Language_AddIn::VBComponent* shown_ = nullptr;
    std::vector<std::size_t> counts_;  // components per project as the tree shows them
    bool shown_modified_ = false;
};

}  // namespace qjvbhost
