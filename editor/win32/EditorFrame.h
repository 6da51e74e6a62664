#pragma once
// Main on Windows: the editor's window over the document. The grid
// (GridWindow), the "Language file details", the filter bar, the status bar
// with its busy sign, the File, Edit, Language and View menus with their
// accelerators, the last-used files, the Progress and Warnings panels, and
// the modeless translation and replace windows. Commands run in
// EditorCommands and the Workbench; this class only wires controls to them.
#include <windows.h>

#include <shellapi.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Document.h"
#include "FitChecks.h"
#include "FormPreviewWindow.h"
#include "GdiTextMeasurer.h"
#include "GridWindow.h"
#include "LastUsed.h"
#include "EditorCommands.h"
#include "QJ_Language/Admin.h"
#include "RowFilter.h"
#include "UserPort.h"
#include "WinPort.h"
#include "Workbench.h"

namespace Babelbox::win {

class TranslationWindow;
class ReplaceWindow;

class EditorFrame final : public Document::Listener {
public:
    struct Options {
        std::string program_dir;            // where "Babelbox.ini" goes when writable
        UserPort* prompts = nullptr;        // modal questions; the system's boxes when null
        SettingsStore* settings = nullptr;  // last-used list; the registry when null
        // The Open command's file dialog: the path chosen, "" when cancelled.
        std::function<std::string(HWND owner, const std::string& initial_dir)> open_dialog;
        // Closing the window ends the thread's message loop (the program's window).
        bool ends_Program = false;
    };
    explicit EditorFrame(Options options);
    ~EditorFrame() override;
    EditorFrame(const EditorFrame&) = delete;
    EditorFrame& operator=(const EditorFrame&) = delete;

    // Creates the window (shown with `show`); false when it could not be.
    bool create(int show);
    [[nodiscard]] HWND hwnd() const { return hwnd_; }
    [[nodiscard]] HACCEL accelerators() const { return accelerators_; }
    // The modeless windows whose dialog messages the loop must route.
    [[nodiscard]] std::vector<HWND> modeless() const;

    Document& document() { return doc_; }
    Workbench& workbench() { return workbench_; }
    GridWindow& grid() { return grid_; }
    UserPort& prompts() { return *prompts_; }
    [[nodiscard]] const std::string& IniFileName() const { return ini_file_name_; }
    [[nodiscard]] const std::vector<std::string>& LastUsed() const { return last_used_.items(); }
    [[nodiscard]] TranslationWindow* translation() const { return translation_.get(); }
    [[nodiscard]] ReplaceWindow* replacer() const { return replace_.get(); }
    // Opens a file as the Open command does after the dialog chose it.
    void open_Chosen(const std::string& path) { commands_.open_Chosen(path); }
    void set_Current(int row, int col) { grid_.set_Current(row, col); }
    void show_Status(const std::string& text);
    // The grid painted rows of a file for the first time (the start-up benchmark's mark).
    std::function<void()> on_First_Paint;

    // Document::Listener
    void grid_Reset() override;
    void cell_Changed(int row, int col) override;
    void row_Appended(int row) override;
    void state_Changed() override;
    void column_Changed(int col) override;

private:
    static LRESULT CALLBACK proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    void build_Controls();
    void build_Menus();
    void apply_Font();
    void layout();
    void command(WORD id);
    void update_State();
    void show_LastUsed();
    void show_History();
    void browse_LanguageFile();
    void open_TranslationWindow();
    void find_Key(bool ask);
    void apply_Filter();
    void refresh_Counts();
    void refresh_Progress();
    void save_Document();
    void choose_Codepage(int col);
    bool resolve_Unstorable(const std::vector<QJ_Language::UnstorableText>& texts);
    void show_ColumnCodepage();
    void toggle_FormPreview();
    void drop_Files(HDROP drop);
    void toggle_Panel(int which);
    // The filter kinds' captions: the language and, once counted, the rows.
    void show_FilterCaptions();
    void relist_Warnings();
    bool close_Window();
    [[nodiscard]] std::vector<std::pair<int, int>> selected_Cells() const;
    [[nodiscard]] HWND item(int id) const { return GetDlgItem(hwnd_, id); }
    [[nodiscard]] int scale(int pixels96) const { return MulDiv(pixels96, dpi_, 96); }
    void set_Busy(bool busy);

    QJ_Language::Admin admin_;
    Document doc_;
    std::string program_dir_, ini_file_name_;
    std::unique_ptr<WinPort> own_prompts_;
    UserPort* prompts_ = nullptr;
    // The commands' port: questions to prompts_, status and busy sign to the window too.
    std::unique_ptr<UserPort> frame_port_;
    std::unique_ptr<SettingsStore> own_settings_;
    LastUsedList last_used_;
    EditorCommands commands_;
    Workbench workbench_;
    GridWindow grid_;
    // Whether the texts fit their controls (the side file's rooms).
    GdiTextMeasurer measurer_;
    FitChecks fits_;
    FormPreviewWindow form_preview_;  // View > Form preview: the current text's form
    std::function<std::string(HWND, const std::string&)> open_dialog_;
    std::unique_ptr<TranslationWindow> translation_;
    std::unique_ptr<ReplaceWindow> replace_;

    HWND hwnd_ = nullptr;
    HWND status_ = nullptr;
    HWND busy_ = nullptr;
    HMENU file_menu_ = nullptr, edit_menu_ = nullptr, view_menu_ = nullptr;
    HACCEL accelerators_ = nullptr;
    HFONT font_ = nullptr;
    int dpi_ = 96;
    std::size_t last_count_ = 0;
    std::uint64_t combo_generation_ = ~std::uint64_t{0};
    RowFilter filter_;
    std::optional<RowCounts> counts_;  // of filter_'s language, until it changes
    bool find_next_enabled_ = false;
    bool show_progress_ = false, show_warnings_ = false;
    bool first_paint_reported_ = false;
    bool report_first_paint_ = false;
    bool lookups_posted_ = false;
    bool ends_program_ = false;
};

// Runs the window's message loop until the program ends; the exit code.
int run_Loop(EditorFrame& frame);

}  // namespace Babelbox::win
