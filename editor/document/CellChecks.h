#pragma once
// What the grid marks on a language cell: the checks its translation fails
// against the default language's text (the one table in qj_review), and
// whether it needs review. Computed when asked, from the cell's text: an
// edit never leaves a stale mark behind.
#include <cstddef>
#include <string>
#include <vector>

#include "qj_review/TextChecks.h"

namespace Babelbox {

class Document;

struct CellReport {
    bool exists = false;        // the language file holds a translation for the cell
    bool needs_review = false;  // its `modified` flag is set
    qj::review::CheckMask checks = 0;
    [[nodiscard]] bool marked() const { return needs_review || checks != 0; }
};

// `default_col` is Document::default_Col(), passed in by loops over many
// cells. A cell with no translation fails no check: it is untranslated.
[[nodiscard]] CellReport report_Cell(const Document& doc, int row, int col, int default_col);
[[nodiscard]] CellReport report_Cell(const Document& doc, int row, int col);

// One line per failed check ("Placeholders: %2 is missing") and one for the
// review flag; empty when nothing is marked.
[[nodiscard]] std::string describe_Cell(const Document& doc, int row, int col);

// The checks `text` fails as a translation of `source` (the default
// language's text) stored in `codepage`, one line each ("Placeholders:
// missing: %2"), joined by `separator`; empty when it passes them all. What
// the translation dialog shows while the text is typed.
[[nodiscard]] std::string describe_Checks(std::string_view source, std::string_view text,
                                          const QJ_Language::Codepage* codepage, const char* separator = "\n");

struct CellWarning {
    int row = 0, col = 0;
    std::string text;  // "ID 17, German: Placeholders: %2 is missing; ..."
};
// Every marked language cell in grid order, at most `limit` of them; `total`
// (when given) receives how many there are in all.
[[nodiscard]] std::vector<CellWarning> list_Warnings(const Document& doc, std::size_t limit,
                                                     std::size_t* total = nullptr);

}  // namespace Babelbox
