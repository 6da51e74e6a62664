/*
 * Splits one statement's text into tokens that record their kind, whether whitespace came before
 * them, whether they sit in a comment, and their start and end offsets. A single loop dispatches
 * on each token's first character. Names, numbers, strings and date literals are scanned to their
 * end, and most punctuation becomes a one-character token. A comment, opened by an apostrophe or
 * by Rem where a statement begins, yields only its string literals, marked as in a comment, so
 * lookups of literals still see them.
 */
#include "engine/review/VbTokens.h"

#include "engine/Statement.h"
#include "qj/Ascii.h"

namespace QJ_Language_AddIn {

namespace {

bool is_NameStart(char c) {
    // Bytes above 127 are letters of the project's code page (UTF-8 here).
    return qj::is_AsciiLetter(c) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

bool is_NameChar(char c) {
    return is_NameStart(c) || qj::is_Digit(c);
}

// The end of the string literal opening at `i`: after its closing quote, or
// the line's end when it has none.
std::size_t string_End(std::string_view text, std::size_t i) {
    // A doubled quote is an escaped quote inside the literal: "a""b" ends after its last quote,
    // not after "a".
    for (std::size_t j = i + 1; j < text.size(); ++j) {
        // An unclosed literal stops at the line feed itself, leaving it to the caller as
        // whitespace.
        if (text[j] == '\n') return j;
        if (text[j] != '"') continue;
        if (j + 1 < text.size() && text[j + 1] == '"') {
            ++j;
            continue;
        }
        return j + 1;
    }
    return text.size();
}

// The string literals of a comment running from `i` to the line's end.
std::size_t comment_End(std::string_view text, std::size_t i, bool space, std::vector<VbToken>& out) {
    // Every literal found here carries the space flag from before the comment, since `space` is
    // not updated inside it.
    std::size_t j = i;
    while (j < text.size() && text[j] != '\n') {
        if (text[j] == '"') {
            const std::size_t end = string_End(text, j);
            out.push_back({TokenKind::String, space, true, j, end});
            j = end;
        } else {
            ++j;
        }
    }
    return j;
}

}  // namespace

void tokenize_Statement(std::string_view text, std::vector<VbToken>& out) {
    out.clear();
    bool space = false;
    bool statementStart = true;  // Rem is a comment only where a statement begins
    std::size_t i = 0;
    const auto push = [&](TokenKind kind, std::size_t end) {
        out.push_back({kind, space, false, i, end});
        // Only a Separator sets statementStart, so Rem right after a colon opens a comment, while
        // Rem after any other token is a name.
        statementStart = kind == TokenKind::Separator;
        space = false;
        i = end;
    };
    while (i < text.size()) {
        const char c = text[i];
        // A line feed inside a statement text follows a continued line:
        // the statement runs on.
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            // Whitespace only sets the flag handed to the next token; it makes no token of its
            // own.
            space = true;
            ++i;
            continue;
        }
        if (c == '\'') {
            i = comment_End(text, i + 1, space, out);
            space = false;
            continue;
        }
        if (c == '"') {
            push(TokenKind::String, string_End(text, i));
            continue;
        }
        if (is_NameStart(c)) {
            std::size_t j = i + 1;
            while (j < text.size() && is_NameChar(text[j])) ++j;
            // A trailing '$' belongs to the name (Left$), and it makes "Rem$" four characters
            // long, so that is not a comment.
            if (j < text.size() && text[j] == '$') ++j;
            // Matches only a whole three-letter word: "Remark" scans as one name and stays a name.
            if (statementStart && j - i == 3 && qj::equals_NoCase(text.substr(i, 3), "rem")) {
                i = comment_End(text, j, space, out);
                space = false;
                continue;
            }
            push(TokenKind::Name, j);
            continue;
        }
        if (qj::is_Digit(c)) {
            std::size_t j = i + 1;
            // A loose number scan: 1.5E3 is one token, and so is 1.2.3; a sign after the E is not
            // taken.
            while (j < text.size() &&
                   (qj::is_Digit(text[j]) || text[j] == '.' || text[j] == 'E' || text[j] == 'e'))
                ++j;
            push(TokenKind::Number, j);
            continue;
        }
        // '&' followed by H or O and at least one hex digit is a number (&HFF). "&H" with no digit
        // falls through to the switch, where '&' becomes an operator.
        if (c == '&' && i + 1 < text.size() &&
            (text[i + 1] == 'H' || text[i + 1] == 'h' || text[i + 1] == 'O' || text[i + 1] == 'o')) {
            std::size_t j = i + 2;
            while (j < text.size() && qj::hex_Digit(text[j]) >= 0) ++j;
            if (j > i + 2) {
                push(TokenKind::Number, j);
                continue;
            }
        }
        if (c == '#') {
            const std::size_t close = date_LiteralEnd(text, i);
            // When date_LiteralEnd returns a position past `i`, one Date token runs through it;
            // otherwise the '#' stands alone as a Hash.
            push(close > i ? TokenKind::Date : TokenKind::Hash, close + 1);
            continue;
        }
        switch (c) {
            case '(':
                push(TokenKind::Open, i + 1);
                continue;
            case ')':
                push(TokenKind::Close, i + 1);
                continue;
            case ',':
                push(TokenKind::Comma, i + 1);
                continue;
            case '.':
                push(TokenKind::Dot, i + 1);
                continue;
            case '!':
                push(TokenKind::Bang, i + 1);
                continue;
            case ':':
                // ":=" is a named argument; a lone ':' separates statements and lets the next one
                // begin.
                if (i + 1 < text.size() && text[i + 1] == '=') {
                    push(TokenKind::NamedArg, i + 2);
                } else {
                    push(TokenKind::Separator, i + 1);
                }
                continue;
            case '<':
            case '>':
                // "<=", ">=" and "<>" each become one two-character operator token.
                push(TokenKind::Operator,
                     i + 1 < text.size() && (text[i + 1] == '=' || text[i + 1] == '>') ? i + 2 : i + 1);
                continue;
            case '=':
            case '&':
            case '+':
            case '-':
            case '*':
            case '/':
            case '\\':
            case '^':
                push(TokenKind::Operator, i + 1);
                continue;
            default:
                // Any other character becomes a one-character Other token, so the scan always
                // moves forward.
                push(TokenKind::Other, i + 1);
        }
    }
}

}  // namespace QJ_Language_AddIn
