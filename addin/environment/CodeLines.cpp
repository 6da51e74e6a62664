#include "environment/CodeLines.h"

#include "environment/Errors.h"
#include "environment/Names.h"
#include "qj/Ascii.h"

namespace QJ_Language_AddIn {

std::vector<std::string> split_CodeText(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) lines.emplace_back(text.substr(start));
    return lines;
}

std::vector<std::string> split_CodeLines(std::string_view text) {
    auto lines = split_CodeText(text);
    if (lines.empty()) lines.emplace_back();
    return lines;
}

namespace {

using qj::is_SpaceOrTab;

std::string_view trim_Left(std::string_view s) {
    while (!s.empty() && is_SpaceOrTab(s.front())) s.remove_prefix(1);
    return s;
}

// The next word of `s` (up to a blank), removed from `s`.
std::string_view take_Word(std::string_view& s) {
    s = trim_Left(s);
    std::size_t n = 0;
    while (n < s.size() && !is_SpaceOrTab(s[n])) ++n;
    const std::string_view word = s.substr(0, n);
    s.remove_prefix(n);
    return word;
}

// A word followed by a blank (a keyword with something after it).
bool is_KeywordBefore(std::string_view word, std::string_view rest, std::string_view keyword) {
    return equal_Names(word, keyword) && !rest.empty();
}

// "' ..." or "Rem ..." (or "Rem" alone).
bool is_Comment(std::string_view t) {
    if (!t.empty() && t.front() == '\'') return true;
    return t.size() >= 3 && equal_Names(t.substr(0, 3), "Rem") && (t.size() == 3 || is_SpaceOrTab(t[3]));
}

// Ends with the line continuation " _" (or is just "_").
bool continues(std::string_view l) {
    while (!l.empty() && is_SpaceOrTab(l.back())) l.remove_suffix(1);
    if (l.empty() || l.back() != '_') return false;
    l.remove_suffix(1);
    return l.empty() || is_SpaceOrTab(l.back());
}

}  // namespace

bool starts_Procedure(std::string_view line) {
    std::string_view rest = line;
    std::string_view word = take_Word(rest);
    for (int modifiers = 0; modifiers < 4; ++modifiers) {
        if (!equal_Names(word, "Public") && !equal_Names(word, "Private") && !equal_Names(word, "Friend") &&
            !equal_Names(word, "Static"))
            break;
        word = take_Word(rest);
    }
    if (is_KeywordBefore(word, rest, "Sub") || is_KeywordBefore(word, rest, "Function")) return true;
    if (!equal_Names(word, "Property")) return false;
    const std::string_view kind = take_Word(rest);
    return is_KeywordBefore(kind, rest, "Get") || is_KeywordBefore(kind, rest, "Let") ||
           is_KeywordBefore(kind, rest, "Set");
}

std::size_t addFromString_Index(std::size_t count, const std::function<std::string_view(std::size_t)>& line) {
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t run = kNone;  // first of the blank and comment lines just seen
    bool continued = false;   // the line before ended with " _"
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view l = line(i);
        const bool part = continued;
        continued = continues(l);
        if (part) continue;  // the rest of a statement (or comment) begun above
        const std::string_view t = trim_Left(l);
        if (t.empty() || is_Comment(t)) {
            if (run == kNone) run = i;
            continue;
        }
        if (starts_Procedure(t)) return run == kNone ? i : run;
        run = kNone;
    }
    return count;
}

namespace {
std::string n(long v) {
    return std::to_string(v);
}
}  // namespace

void check_LinesRange(std::string_view operation, long start, long count, long countOfLines) {
    const std::string op(operation);
    if (count < 0)
        raise_Error(QJ_Language::kErrInvalidCall, op + ": the line count " + n(count) + " is negative");
    if (start < 1)
        raise_Error(QJ_Language::kErrSubscript,
                    op + ": line " + n(start) + " does not exist (lines start at 1)");
    if (count == 0) {
        if (start > countOfLines + 1)
            raise_Error(QJ_Language::kErrSubscript,
                        op + ": line " + n(start) + " is past the end (" + n(countOfLines) + " lines)");
        return;
    }
    if (start > countOfLines || count > countOfLines - start + 1)
        raise_Error(QJ_Language::kErrSubscript,
                    op + ": lines " + n(start) + " to " +
                        std::to_string(static_cast<long long>(start) + count - 1) + " are past the end (" +
                        n(countOfLines) + " lines)");
}

void check_ReplaceLine(long line, long countOfLines) {
    if (line < 1 || line > countOfLines)
        raise_Error(QJ_Language::kErrSubscript,
                    "ReplaceLine: line " + n(line) + " does not exist (" + n(countOfLines) + " lines)");
}

void check_InsertLines(long line, long countOfLines) {
    if (line < 1 || line > countOfLines + 1)
        raise_Error(QJ_Language::kErrSubscript,
                    "InsertLines: line " + n(line) + " is out of range (1 to " + n(countOfLines + 1) + ")");
}

}  // namespace QJ_Language_AddIn
