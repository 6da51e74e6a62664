#include "TextSearch.h"

#include <algorithm>
#include <cstring>

#include "Document.h"
#include "QJ_Language/Codepage.h"
#include "qj/Ascii.h"

namespace Babelbox {

std::function<bool(std::string_view)> matcher_Of(std::shared_ptr<const TextPattern> pattern) {
    if (!pattern || !pattern->valid()) return {};
    return [pattern = std::move(pattern)](std::string_view text) {
        return !text.empty() && pattern->matches(text);
    };
}

namespace {
// A plain ASCII text (lower-cased) in any UTF-8 text, ignoring case: an ASCII
// letter matches its two cases, and k and s also the KELVIN SIGN and the
// LONG S, which fold to them; no other character folds to an ASCII one.
bool contains_Folded(std::string_view text, std::string_view needle) {
    auto same = [](char32_t c, char n) {
        if (c < 0x80) return qj::ascii_Lower(static_cast<char>(c)) == n;
        return (n == 'k' && c == 0x212A) || (n == 's' && c == 0x17F);
    };
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t at = start;
        std::size_t matched = 0;
        while (matched < needle.size() && at < text.size() &&
               same(QJ_Language::next_Character(text, at), needle[matched]))
            ++matched;
        if (matched == needle.size()) return true;
        (void)QJ_Language::next_Character(text, start);
    }
    return false;
}
}  // namespace

namespace {
// A lower-cased ASCII needle in bytes, ignoring ASCII case. The filter runs it
// over every cell of a large file: the places where the needle's first letter
// stands, in either case, are found by memchr (which reads many bytes at a
// time), and only there is the rest compared.
class FoldedSearch {
public:
    explicit FoldedSearch(std::string_view needle) : needle_(needle) {
        if (!needle_.empty()) {
            first_ = needle_[0];
            other_ = first_ >= 'a' && first_ <= 'z' ? static_cast<char>(first_ - 'a' + 'A') : first_;
        }
    }
    [[nodiscard]] bool in(std::string_view text) const {
        const std::size_t n = needle_.size();
        if (n == 0) return true;
        const char* p = text.data();
        const char* const end = text.data() + text.size();
        while (static_cast<std::size_t>(end - p) >= n) {
            const auto room = static_cast<std::size_t>(end - p) - n + 1;
            const auto* a = static_cast<const char*>(std::memchr(p, first_, room));
            // The other case only before the first one found: whichever comes first.
            const std::size_t before = a ? static_cast<std::size_t>(a - p) : room;
            const auto* b = other_ != first_ ? static_cast<const char*>(std::memchr(p, other_, before)) : nullptr;
            const char* at = b ? b : a;
            if (!at) return false;
            std::size_t k = 1;
            while (k < n && qj::ascii_Lower(at[k]) == needle_[k]) ++k;
            if (k == n) return true;
            p = at + 1;
        }
        return false;
    }

private:
    std::string needle_;
    char first_ = 0, other_ = 0;
};
}  // namespace

std::function<bool(std::string_view)> matcher_Of(const SearchOptions& options,
                                                 std::shared_ptr<const TextPattern> pattern) {
    auto matches = matcher_Of(std::move(pattern));
    if (!matches || options.regular_expression || options.whole_word || !qj::is_Ascii(options.text))
        return matches;
    std::string needle = options.text;
    if (options.match_case)
        return [needle = std::move(needle)](std::string_view text) {
            // UTF-8 keeps ASCII bytes for ASCII characters alone.
            return text.find(needle) != std::string_view::npos;
        };
    std::transform(needle.begin(), needle.end(), needle.begin(), qj::ascii_Lower);
    const bool folds_Others = needle.find_first_of("ks") != std::string::npos;
    return [search = FoldedSearch(needle), needle, folds_Others](std::string_view text) {
        // The bytes of other characters are all 0x80 and up: a match of
        // ASCII letters in the bytes is one in the characters.
        if (search.in(text)) return true;
        return folds_Others && !qj::is_Ascii(text) &&
               (text.find("\u212A") != std::string_view::npos ||
                text.find("\u017F") != std::string_view::npos) &&
               contains_Folded(text, needle);
    };
}

CellAt find_Cell(const Document& doc, const std::vector<int>& rows, const std::vector<int>& cols, CellAt from,
                 bool down, bool wrap, const TextPattern& pattern) {
    if (!pattern.valid() || rows.empty() || cols.empty()) return {};
    // Positions in the order searched: row position * columns + column position.
    const auto n_cols = static_cast<long long>(cols.size());
    const long long total = static_cast<long long>(rows.size()) * n_cols;
    long long start = down ? -1 : total;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (rows[r] != from.row) continue;
        long long c = 0;
        while (c < n_cols && cols[static_cast<std::size_t>(c)] != from.col) ++c;
        // A column outside the searched ones: start before (or after) that row.
        start = c < n_cols ? static_cast<long long>(r) * n_cols + c
                           : static_cast<long long>(r) * n_cols + (down ? -1 : n_cols);
        break;
    }
    const long long step = down ? 1 : -1;
    for (long long i = 1; i <= total; ++i) {
        long long at = start + step * i;
        if (at < 0 || at >= total) {
            if (!wrap) return {};
            at = (at % total + total) % total;
        }
        const int row = rows[static_cast<std::size_t>(at / n_cols)];
        const int col = cols[static_cast<std::size_t>(at % n_cols)];
        const std::string_view text = doc.cell(row, col);
        if (!text.empty() && pattern.matches(text)) return {row, col};
    }
    return {};
}

bool replace_In(Document& doc, CellAt cell, const TextPattern& pattern, std::string_view with) {
    if (!pattern.valid()) return false;
    if (cell.row < 1 || cell.col < 2 || cell.row >= doc.rows() || cell.col >= doc.cols()) return false;
    const std::string_view text = doc.cell(cell.row, cell.col);
    if (text.empty()) return false;
    std::string out = pattern.replaced(text, with);
    if (out == text) return false;
    // Replacing is no review of the text: a flag needing one stays.
    doc.set_Translation(cell.row, cell.col, out, false);
    return true;
}

std::size_t replace_All(Document& doc, const std::vector<int>& rows, const std::vector<int>& cols,
                        const TextPattern& pattern, std::string_view with) {
    std::size_t changed = 0;
    for (const int row : rows)
        for (const int col : cols)
            if (replace_In(doc, {row, col}, pattern, with)) ++changed;
    return changed;
}

}  // namespace Babelbox
