#pragma once
// "Find and replace" on Windows: modeless, one instance, owned by the main
// window. The rules (the columns, the walk from the grid's current cell
// through the rows shown, the replacing, the status line) are FindReplace's,
// the matching the C++ library's; this window reads its controls.
#include <windows.h>

#include <functional>

#include "FindReplace.h"

namespace Babelbox::win {

class ReplaceWindow {
public:
    // `owner` owns the window; `grid` is its grid, over `doc`.
    ReplaceWindow(HWND owner, const Document& doc, Workbench& workbench, GridPlace& grid);
    ~ReplaceWindow();
    ReplaceWindow(const ReplaceWindow&) = delete;
    ReplaceWindow& operator=(const ReplaceWindow&) = delete;
    [[nodiscard]] HWND hwnd() const { return hwnd_; }
    // Shows it with the column list of the document as it stands.
    void show();
    bool find_Next();
    void replace_One();
    void replace_All();

private:
    static INT_PTR CALLBACK proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
    void refresh_Columns();
    // Runs a step over the request the controls make and shows its status.
    bool run(const std::function<FindReplace::Outcome(const FindRequest&)>& step);

    FindReplace rules_;
    HWND hwnd_ = nullptr;
};

}  // namespace Babelbox::win
