#pragma once
// The tokens of one VB statement text (lines joined by line feeds, as
// Statement::text() gives it): names, numbers, dates, string literals,
// operators and punctuation, and the comments that end a line. String
// literals inside a comment come out too, marked as such, since the source
// scan finds them there as well.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace QJ_Language_AddIn {

enum class TokenKind : std::uint8_t {
    Name,       // a word: identifier or keyword, with a "$" suffix when written
    Number,     // 12, 1.5, &HFF
    Date,       // #1/31/2000#
    String,     // "..." with its quotes, doubled quotes inside
    Operator,   // = <> <= >= < > & + - * / \ ^ and the like
    Open,       // (
    Close,      // )
    Comma,      // ,
    Dot,        // .
    Bang,       // ! (rs!Field)
    NamedArg,   // :=
    Separator,  // : between statements
    Hash,       // # of a file number
    Other,
};

struct VbToken {
    TokenKind kind = TokenKind::Other;
    bool space_before = false;  // a blank or tab stands right before it
    bool in_comment = false;    // a literal inside a comment
    std::size_t begin = 0;      // offsets into the statement text
    std::size_t end = 0;
    [[nodiscard]] std::string_view text(std::string_view all) const { return all.substr(begin, end - begin); }
};

// The tokens of `text`, in order; linear in its length. `out` is cleared first.
void tokenize_Statement(std::string_view text, std::vector<VbToken>& out);

}  // namespace QJ_Language_AddIn
