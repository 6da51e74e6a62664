/*
 * Each step first checks the request with refusal, then works out the columns it covers and hands
 * the search or replace to the Workbench over the rows the grid shows. The grid's current cell is
 * read and moved through GridPlace. Replacing covers only columns 2 and later; finding may also
 * cover columns 0 and 1.
 */
#include "FindReplace.h"

#include <algorithm>

#include "Counted.h"

namespace Babelbox {

std::vector<std::string> FindReplace::column_Choices() const {
    std::vector<std::string> out{"All columns"};
    for (int col = 0; col < doc_.cols(); ++col) out.emplace_back(doc_.cell(0, col));
    return out;
}

std::string FindReplace::refusal(const FindRequest& request) {
    if (request.text.empty()) return "Type the text to find.";
    if (!request.pattern.valid()) return "The regular expression is not valid: " + request.pattern.error();
    return {};
}

std::vector<int> FindReplace::columns(const FindRequest& request, bool for_replace) const {
    // For example, request.column 1 means column 0: a find searches it, but a replace gets an
    // empty list and replaces nothing.
    const int first = for_replace ? 2 : 0;
    if (request.column > 0) {
        const int col = request.column - 1;
        return col >= first && col < doc_.cols() ? std::vector<int>{col} : std::vector<int>{};
    }
    std::vector<int> out;
    for (int col = first; col < doc_.cols(); ++col) out.push_back(col);
    return out;
}

FindReplace::Outcome FindReplace::find_Next(const FindRequest& request) {
    if (std::string why = refusal(request); !why.empty()) return {false, std::move(why)};
    const CellAt at = workbench_.find(request.pattern, grid_.shown_Rows(), columns(request, false),
                                      grid_.current_Cell(), request.down, request.wrap);
    // The workbench answers row 0 when nothing matches.
    if (at.row == 0) return {false, "Not found in the rows shown: " + request.text};
    grid_.set_Current(at);
    return {true, {}};
}

FindReplace::Outcome FindReplace::replace_One(const FindRequest& request, std::string_view with) {
    if (std::string why = refusal(request); !why.empty()) return {false, std::move(why)};
    const CellAt here = grid_.current_Cell();
    const std::vector<int> cols = columns(request, true);
    // The replace is tried only when the current column is one the request covers.
    const bool replaced = std::find(cols.begin(), cols.end(), here.col) != cols.end() &&
                          workbench_.replace_One(request.pattern, with, here);
    // The search moves on whether or not a replacement happened. When nothing was replaced, only
    // the search's status is returned.
    Outcome next = find_Next(request);
    if (!replaced) return {false, std::move(next.status)};
    // What was replaced stays said; a search that found nothing more says so after it.
    std::string status = "Replaced in ID " + doc_.get_ID(here.row) + ".";
    if (!next.status.empty()) status += " " + next.status;
    return {true, std::move(status)};
}

FindReplace::Outcome FindReplace::replace_All(const FindRequest& request, std::string_view with) {
    if (std::string why = refusal(request); !why.empty()) return {false, std::move(why)};
    const std::size_t changed =
        workbench_.replace_All(request.pattern, with, grid_.shown_Rows(), columns(request, true));
    // done is true only when at least one text changed, and the count is written with counted.
    return {changed > 0, counted(changed, "text", "texts") + " replaced."};
}

}  // namespace Babelbox
