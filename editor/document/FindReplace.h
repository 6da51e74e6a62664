#pragma once
// The find and replace dialog's rules, without widgets: the columns it
// offers, the columns a search and a replace cover, the walk from the grid's
// current cell through the rows shown, the replacing as steps of the undo
// history, and the status line each step leaves. Each window's dialog reads
// its controls into a FindRequest, with the pattern made by its toolkit, and
// shows the status that comes back.
#include <string>
#include <string_view>
#include <vector>

#include "Document.h"
#include "GridPlace.h"
#include "TextSearch.h"
#include "Workbench.h"

namespace Babelbox {

struct FindRequest {
    const TextPattern& pattern;
    std::string text;  // the text to find as typed, for the messages
    int column = 0;    // the entry of column_Choices(): 0 all columns, n column n - 1
    bool down = true;
    bool wrap = true;
};

class FindReplace {
public:
    FindReplace(const Document& doc, Workbench& workbench, GridPlace& grid)
        : doc_(doc), workbench_(workbench), grid_(grid) {}

    // "All columns", then every column by its header.
    [[nodiscard]] std::vector<std::string> column_Choices() const;

    // What each step answers: whether it found (or replaced), and the status
    // line to show ("" clears it).
    struct Outcome {
        bool done = false;
        std::string status;
    };
    // Moves the grid to the next match after its current cell.
    Outcome find_Next(const FindRequest& request);
    // Replaces in the current cell when it is a language cell of the columns
    // asked and matches, then moves on to the next match.
    Outcome replace_One(const FindRequest& request, std::string_view with);
    // Every match in the language cells of the rows shown: one undo step.
    Outcome replace_All(const FindRequest& request, std::string_view with);

private:
    // Why the request cannot be searched ("" when it can).
    [[nodiscard]] static std::string refusal(const FindRequest& request);
    // The columns covered: the chosen one or all; replacing only language columns.
    [[nodiscard]] std::vector<int> columns(const FindRequest& request, bool for_replace) const;

    const Document& doc_;
    Workbench& workbench_;
    GridPlace& grid_;
};

}  // namespace Babelbox
