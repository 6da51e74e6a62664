#pragma once
// "Find and replace" on Windows: modeless, one instance, owned by the main
// window. Searches the rows the grid shows from its current cell; the walk
// and the replacing are the Workbench's, the matching the C++ library's.
#include <windows.h>

#include <memory>
#include <vector>

#include "TextSearch.h"

namespace Babelbox::win {

class MainFrame;

class ReplaceWindow {
public:
    explicit ReplaceWindow(MainFrame& main);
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
    [[nodiscard]] std::vector<int> columns(bool for_replace) const;
    // The pattern of the options, or null (with the reason shown) when none.
    [[nodiscard]] std::shared_ptr<const TextPattern> pattern();
    void status(const std::wstring& text);

    MainFrame& main_;
    HWND hwnd_ = nullptr;
};

}  // namespace Babelbox::win
