#pragma once
// The add-in window on the system's own windows: a thin view over the
// engine's frmAddIn object, as the Qt window is. A click copies what the user
// typed, ticked and selected into the object's fields, runs the handler, then
// shows the fields again; during a handler the port's DoEvents keeps the
// window painting and lets Stop through. Wide functions, the system's dialog
// font, common controls 6 with visual styles (the DLL's manifest), per-monitor
// resolution, keyboard navigation (tab order, access keys, Ctrl+Tab between
// tabs) and the hourglass during a run.
#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AddInWindow.h"
#include "engine/FieldSync.h"
#include "engine/frmAddIn.h"
#include "win32/ControlIds.h"
#include "win32/Win32Port.h"

namespace QJ_Language_AddIn {

// Windows that use `ConfigFileName` as their config.ini.
AddInWindowFactory win32_AddInWindowFactory(std::string ConfigFileName);

class AddInWindowWin32 final : public AddInWindow, private frmAddIn::Listener, private FieldView {
public:
    // `port`: null for the system's boxes (tests hand in a scripted one).
    explicit AddInWindowWin32(std::string ConfigFileName, std::unique_ptr<Win32Port> port = nullptr);
    ~AddInWindowWin32() override;
    AddInWindowWin32(const AddInWindowWin32&) = delete;
    AddInWindowWin32& operator=(const AddInWindowWin32&) = delete;

    void set_VBInstance(VBE* instance) override;
    void set_UnloadHandler(std::function<void()> handler) override;
    void Show() override;
    void Hide() override;
    void Unload() override;
    [[nodiscard]] bool Loaded() const override;
    [[nodiscard]] bool Visible() const override;

    [[nodiscard]] frmAddIn& form() { return *form_; }
    [[nodiscard]] Win32Port& port() { return *port_; }
    [[nodiscard]] HWND window() const { return window_; }
    [[nodiscard]] HWND control(win32::ControlId id) const { return GetDlgItem(window_, id); }
    // Shows tab `index` as a click on it would.
    void select_Tab(int index);
    [[nodiscard]] bool busy() const { return busy_; }

    // Fields to controls (only what changed unless `all`), controls to fields.
    void refresh(bool all = false);
    void pull();

private:
    struct Item {
        HWND window;
        int page;  // the tab it is on; -1: always shown
    };

    void fields_Changed() override { refresh(); }
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    void create_Controls();
    HWND add(int page, const wchar_t* cls, std::wstring_view text, DWORD style, int id,
             const char* tip = nullptr, DWORD ex_style = 0);
    void layout();
    void use_Dpi(UINT dpi);
    void show_Page(int page);
    void command(int id, int code);
    // pull, the handler, refresh; refused while another handler runs (only
    // Stop reaches the engine meanwhile).
    bool run_Handler(const std::function<void()>& handler);
    void show_Logs(bool all);
    [[nodiscard]] HWND list_Of(FieldList which) const;

    // FieldView: the fields reach the controls.
    void show_Text(FieldText which, const std::string& text) override;
    void show_Option(std::size_t index, bool checked) override;
    void show_Type(std::size_t index, bool checked) override;
    void fill_List(FieldList which, const std::vector<ListItem>& rows) override;
    void show_Row(FieldList which, std::size_t index, const ListItem& row, bool text_changed) override;
    void show_CurrentRow(long row) override;
    void show_Bar(std::size_t index, int max, int value, bool visible) override;
    void show_Enabled(const std::array<bool, 6>& enabled) override;
    void show_Tab(int tab) override;
    std::string typed_Text(FieldText which) override;
    bool option_Checked(std::size_t index) override;
    bool type_Checked(std::size_t index) override;
    std::size_t row_Count(FieldList which) override;
    bool row_Selected(FieldList which, std::size_t index) override;
    long current_Row() override;
    int current_Tab() override;

    std::unique_ptr<Win32Port> port_;
    std::unique_ptr<frmAddIn> form_;
    HWND window_ = nullptr;
    HWND tips_ = nullptr;
    HFONT font_ = nullptr;
    UINT dpi_ = 96;
    bool busy_ = false;
    int page_ = 0;
    std::vector<Item> items_;
    ULONGLONG logs_shown_at_ = 0;
    FieldSync fields_;
    std::string replaced_shown_, ignored_shown_, held_shown_;  // the logs as their boxes show them
};

}  // namespace QJ_Language_AddIn
