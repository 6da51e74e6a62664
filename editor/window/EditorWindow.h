#pragma once
// EditorWindow: the editor's window. The grid MSFlexGrid_Objects over the document,
// the "Language file details" frame, the status bar with its busy sign, the
// File and Edit menus with the last-used files. Commands run in EditorCommands;
// this class only wires widgets to them.
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "Document.h"
#include "GridPlace.h"
#include "LastUsed.h"
#include "EditorCommands.h"
#include "QJ_Language/Admin.h"
#include "RowFilter.h"
#include "TranslationDialog.h"
#include "UserPort.h"
#include "Workbench.h"
#include "qj_dialogs/cmnDlg.h"

class QAction;
class QComboBox;
class QDockWidget;
class QListWidget;
class QTimer;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;

namespace Babelbox {

class FilterProxy;
class FitPanel;
class FrozenTableView;
class GridModel;
class ProgressPanel;
class ReplaceDialog;

// The window is the GridPlace of its dialogs: they see its grid, nothing more of it.
class EditorWindow : public QMainWindow, private GridPlace {
    Q_OBJECT
public:
    struct Options {
        std::string program_dir;                    // where "Babelbox.ini" goes when writable
        UserPort* prompts = nullptr;                // modal questions; message boxes when null
        SettingsStore* settings = nullptr;          // last-used list; QSettings when null
        qj_dialogs::FileDialogBackend file_dialog;  // the file dialog; QFileDialog when empty
    };
    explicit EditorWindow(Options options, QWidget* parent = nullptr);
    ~EditorWindow() override;

    // --- what the program and tests reach -----------------------------------
    Document& document() { return doc_; }
    [[nodiscard]] const std::string& IniFileName() const { return ini_file_name_; }
    void add_LastUsed(const std::string& NewItem) { last_used_.add_LastUsed(NewItem); }
    [[nodiscard]] const std::vector<std::string>& LastUsed() const { return last_used_.items(); }
    // Opens a file as the Open command does after the dialog chose it.
    void open_Chosen(const std::string& path) { commands_.open_Chosen(path); }
    [[nodiscard]] FrozenTableView* grid() const { return grid_; }
    // Every edit of the document goes through it.
    EditHistory& undo_Stack() { return workbench_.history(); }
    Workbench& workbench() { return workbench_; }
    // The grid rows the filter shows, in the order shown.
    [[nodiscard]] std::vector<int> shown_Rows() const override;
    // The filter's counts and the progress now, instead of after the next pause.
    void refresh_Counts();
    // The grid's current cell, in grid rows (row 0 the header).
    [[nodiscard]] int current_Row() const;
    [[nodiscard]] int current_Col() const;
    void set_Current(int row, int col);
    [[nodiscard]] CellAt current_Cell() const override { return {current_Row(), current_Col()}; }
    void set_Current(CellAt cell) override { set_Current(cell.row, cell.col); }
    UserPort& prompts() { return *prompts_; }

    // --- code pages of the languages (EditorWindowCodepages.cpp) --------------------
    // Asks for the code page of the language in column `col` and changes it.
    void choose_Codepage(int col);
    // Changes the code page of `language` (texts read again, undoable);
    // false, with a message, when the page is unknown or the file unreadable.
    bool change_Codepage(const std::string& language, const std::string& codepage) {
        return workbench_.change_Codepage(language, codepage);
    }
    // Ends the program: the save prompt, then quit without closing windows.
    void exit_Program();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class WindowPort;
    void build_Widgets();
    void build_Menus();
    void update_State();
    void fit_Key_Columns();
    void show_LastUsed();
    void browse_LanguageFile();
    void open_TranslationWindow();
    void delete_Key();
    void find_Key(bool ask);

    // The workbench (EditorWindowWorkbench.cpp): filters, in-cell edits, checks,
    // review, search and replace, exchange, progress and the layout kept.
    void build_FilterBar(QWidget* parent, QLayout* layout);
    void build_Docks();
    void build_WorkbenchMenus(QMenu* edit);
    void apply_Filter();
    // The filter kinds' captions: the language and, once counted, the rows.
    void show_FilterCaptions();
    void schedule_Counts();
    void edit_Cell(int row, int col, const std::string& text);
    void save_Document();
    // Fills the Warnings list from the cells with warnings.
    void show_Warnings(const std::vector<CellWarning>& warnings, std::size_t total);
    void relist_Warnings();
    // The Undo and Redo entries follow the history.
    void show_History();
    void mark_Reviewed();
    void open_ReplaceDialog();
    void export_Language();
    void import_Language();
    [[nodiscard]] std::string choose_File(int kind, const std::string& title, const std::string& filter,
                                          const std::string& proposed);
    [[nodiscard]] std::vector<std::pair<int, int>> selected_Cells() const;
    void restore_Layout();
    void save_Layout();
    void watch_First_Paint();
    void grid_Painted();
    void show_Status(const std::string& text);
    void build_CodepageMenu();
    // The status bar's code page of the current cell's column.
    void show_ColumnCodepage();
    // The save's refusal dialog; true when a code page was changed.
    bool resolve_Unstorable(const std::vector<QJ_Language::UnstorableText>& texts);
    QJ_Language::Admin admin_;
    Document doc_;
    std::string ini_file_name_;
    std::string program_dir_;
    std::unique_ptr<UserPort> own_prompts_;
    UserPort* prompts_ = nullptr;
    std::unique_ptr<WindowPort> port_;
    std::unique_ptr<SettingsStore> own_settings_;
    LastUsedList last_used_;
    EditorCommands commands_;
    Workbench workbench_;
    qj_dialogs::FileDialogBackend file_dialog_;

    GridModel* model_ = nullptr;
    FrozenTableView* grid_ = nullptr;
    QGroupBox* frame_ = nullptr;
    QLineEdit* text_file_name_ = nullptr;
    QLineEdit* text_objects_ = nullptr;
    QLineEdit* text_languages_ = nullptr;
    QComboBox* combo_languages_ = nullptr;
    QLabel* status_panel_ = nullptr;
    QLabel* codepage_panel_ = nullptr;
    std::unique_ptr<FitPanel> fit_panel_;  // whether the current text fits its control
    QProgressBar* progress_ = nullptr;
    QAction* last_split_ = nullptr;
    QAction* split1_ = nullptr;
    QMenu* file_menu_ = nullptr;
    std::vector<QAction*> document_actions_;
    std::array<int, 2> key_widths_{};  // columns 0 and 1, in pixels
    // Given by the user (now or in an earlier session): no longer fitted.
    std::array<bool, 2> key_width_chosen_{};
    bool fitting_ = false;
    std::uint64_t combo_generation_ = 0;
    std::vector<QAction*> last_actions_;
    QAction* find_next_ = nullptr;
    QPointer<Form_translation> translation_;

    SettingsStore* settings_ = nullptr;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    FilterProxy* proxy_ = nullptr;
    QComboBox* filter_kind_ = nullptr;
    QComboBox* filter_language_ = nullptr;
    QLineEdit* filter_search_ = nullptr;
    QLabel* filter_shown_ = nullptr;
    QTimer* counts_timer_ = nullptr;
    std::optional<RowCounts> counts_;  // of counted_language_, until it changes
    int counted_language_ = 0;
    ProgressPanel* progress_panel_ = nullptr;
    QDockWidget* progress_dock_ = nullptr;
    QDockWidget* warnings_dock_ = nullptr;
    QListWidget* warnings_list_ = nullptr;
    QPointer<ReplaceDialog> replace_;
    QAction* split_exchange_ = nullptr;
    bool report_first_paint_ = false;
    bool lookups_posted_ = false;
};

}  // namespace Babelbox
