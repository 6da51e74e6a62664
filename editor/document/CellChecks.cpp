/*
 * Builds review marks and warning text for a Document's cells. report_Cell decides whether a cell
 * exists, whether it needs review and which checks from qj::review::check_Text it fails.
 * describe_Cell and list_Warnings pass that report to describe, which adds the review line and
 * then one line per failed check through describe_Mask. describe_Checks runs the same text on a
 * bare pair of strings without a document.
 */
#include "CellChecks.h"

#include "Document.h"

namespace Babelbox {

CellReport report_Cell(const Document& doc, int row, int col, int default_col) {
    CellReport out;
    const std::int32_t at = doc.translation_At(row, col);
    // A cell with no translation behind it (a negative index) returns the report untouched.
    if (at < 0) return out;
    const auto& t = doc.MyDB().Translations[static_cast<std::size_t>(at)];
    out.exists = true;
    const std::string_view text = doc.cell(row, col);
    // The default language is the source: only its characters are checked.
    if (col != default_col) out.needs_review = t.modified != QJ_Language::False;
    // The source is the default language's cell. When this cell is in the default column, or there
    // is no default language column (default_col below 2), the text is checked against itself.
    const std::string_view source = col == default_col || default_col < 2 ? text : doc.cell(row, default_col);
    out.checks = qj::review::check_Text(source, text, doc.codepage_For(t.Language.Name));
    return out;
}

CellReport report_Cell(const Document& doc, int row, int col) {
    return report_Cell(doc, row, col, doc.default_Col());
}

namespace {
// For each check whose bit is set in checks, one "name: detail" line is appended, joined by
// separator; the detail is the specific finding, or the check's general explanation when the
// finding is empty. out may already start with a line of its own.
std::string describe_Mask(std::string_view source, std::string_view text, const QJ_Language::Codepage* codepage,
                          qj::review::CheckMask checks, std::string out, const char* separator) {
    for (const auto& info : qj::review::all_Checks()) {
        if ((checks & qj::review::bit_Of(info.check)) == 0) continue;
        std::string line(info.name);
        const std::string finding = qj::review::describe_Finding(info.check, source, text, codepage);
        line += ": " + (finding.empty() ? std::string(info.explanation) : finding);
        if (!out.empty()) out += separator;
        out += line;
    }
    return out;
}

std::string describe(const Document& doc, int row, int col, int default_col, const CellReport& report,
                     const char* separator) {
    std::string out;
    if (report.needs_review) out = "Needs review: the original text changed after this translation was made";
    const std::string_view text = doc.cell(row, col);
    const std::string_view source = col == default_col || default_col < 2 ? text : doc.cell(row, default_col);
    // The codepage is that of this column's language.
    return describe_Mask(source, text, doc.codepage_For(doc.get_Language(col)), report.checks, std::move(out),
                         separator);
}
}  // namespace

std::string describe_Checks(std::string_view source, std::string_view text, const QJ_Language::Codepage* codepage,
                            const char* separator) {
    return describe_Mask(source, text, codepage, qj::review::check_Text(source, text, codepage), {}, separator);
}

std::string describe_Cell(const Document& doc, int row, int col) {
    const int default_col = doc.default_Col();
    const CellReport report = report_Cell(doc, row, col, default_col);
    // Only a marked report is described; otherwise the result is empty.
    return report.marked() ? describe(doc, row, col, default_col, report, "\n") : std::string();
}

std::vector<CellWarning> list_Warnings(const Document& doc, std::size_t limit, std::size_t* total) {
    std::vector<CellWarning> out;
    std::size_t count = 0;
    const int default_col = doc.default_Col();
    // Row 0 and columns 0 and 1 hold no translations, so the scan starts at row 1 and column 2.
    for (int row = 1; row < doc.rows(); ++row) {
        for (int col = 2; col < doc.cols(); ++col) {
            const CellReport report = report_Cell(doc, row, col, default_col);
            if (!report.marked()) continue;
            ++count;
            // Past the limit, warnings are still counted but no longer listed, so *total can
            // exceed the list's size.
            if (out.size() >= limit) continue;
            out.push_back({row, col,
                           "ID " + doc.get_ID(row) + ", " + doc.get_Language(col) + ": " +
                               describe(doc, row, col, default_col, report, "; ")});
        }
    }
    // total is optional; a null pointer skips the count.
    if (total) *total = count;
    return out;
}

}  // namespace Babelbox
