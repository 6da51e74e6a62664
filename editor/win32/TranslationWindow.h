#pragma once
// Form_translation on Windows, "Translation window": modeless beside the
// main window, one instance. The original text above, the translation below,
// Next and Previous through the rows of the same language; the two options
// are read from "Babelbox.ini" when it opens and written when it closes.
// Everything it shows comes from the TranslationSession.
#include <windows.h>

#include <string>

#include "GridWindow.h"
#include "TranslationSession.h"
#include "UserPort.h"
#include "Workbench.h"

namespace Babelbox::win {

class TranslationWindow {
public:
    // `owner` owns the window (it opens beside it); `grid` is its grid, over
    // `doc`; the two options are kept in the preferences file `ini_file`.
    TranslationWindow(HWND owner, Document& doc, Workbench& workbench, GridWindow& grid, UserPort& prompts,
                      std::string ini_file);
    ~TranslationWindow();
    TranslationWindow(const TranslationWindow&) = delete;
    TranslationWindow& operator=(const TranslationWindow&) = delete;

    [[nodiscard]] HWND hwnd() const { return hwnd_; }
    [[nodiscard]] bool visible() const { return hwnd_ && IsWindowVisible(hwnd_); }
    [[nodiscard]] TranslationSession& session() { return session_; }
    // Shows the dialog on a language cell (reading the options when it was closed).
    void open_On(int row, int col);
    // The grid's current cell moved: the dialog follows unless its text was edited.
    void follow(int row, int col);
    // OK, Cancel and the close box: the options are written, the window hides.
    void close();
    void set_Dpi();

private:
    static INT_PTR CALLBACK proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
    static LRESULT CALLBACK box_Proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR id,
                                     DWORD_PTR data);
    INT_PTR handle(UINT message, WPARAM wparam, LPARAM lparam);
    void show_View();
    void set_Tip(int id, const std::string& text);
    [[nodiscard]] std::string box_Text() const;
    // Commit, Next or Previous: one step of the undo history; a failure is
    // reported and the dialog stays on its cell.
    bool run(void (TranslationSession::*step)(const std::string&));

    HWND owner_;
    Document& doc_;
    Workbench& workbench_;
    GridWindow& grid_;
    UserPort& prompts_;
    const std::string ini_file_;
    TranslationSession session_;
    HWND hwnd_ = nullptr;
    HWND tips_ = nullptr;
    HBRUSH warning_ = nullptr;
    HFONT bold_ = nullptr;
    bool original_warning_ = false;
};

}  // namespace Babelbox::win
