/*
 * Finds the byte spans of one VB statement where VB needs a constant. read pulls lines until one
 * does not end in " _", assign joins them into one text recording each line's start, and
 * find_Constants splits it at colons and classifies each part by its leading words. inEnum must
 * pass from statement to statement in source order, since only it marks Enum members.
 */
#include "engine/Statement.h"

#include <algorithm>
#include <array>
#include <utility>

#include "environment/Model.h"
#include "qj/Ascii.h"

namespace QJ_Language_AddIn {
namespace {

// '#' is a word character so #Const, #If and #ElseIf read as one word.
bool is_WordChar(char c) {
    return qj::is_AsciiLetter(c) || qj::is_Digit(c) || c == '_' || c == '#';
}

// Up to four leading words of a statement (VB keywords are ASCII: compared
// without case). Views into the text; no allocation on this per-statement path.
struct LeadingWords {
    std::array<std::string_view, 4> word;
    std::size_t count = 0;
    [[nodiscard]] bool is(std::size_t i, std::string_view keyword) const {
        return i < count && qj::equals_NoCase(word[i], keyword);
    }
};

// Stops at the first character that is neither blank nor word character: "Private Const X" gives
// three words, "x = 1" only x.
LeadingWords leading_Words(std::string_view text) {
    LeadingWords words;
    std::size_t i = 0;
    while (words.count < words.word.size()) {
        while (i < text.size() && qj::is_SpaceOrTab(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && is_WordChar(text[i])) ++i;
        if (i == start) break;
        words.word[words.count++] = text.substr(start, i - start);
    }
    return words;
}

enum class Kind { Other, Constant, EnumStart, EnumEnd };

Kind classify(std::string_view statement, bool inEnum) {
    const LeadingWords words = leading_Words(statement);
    std::size_t w = 0;
    while (words.is(w, "public") || words.is(w, "private") || words.is(w, "friend") ||
           words.is(w, "global") || words.is(w, "static"))
        ++w;
    if (w < words.count) {
        for (std::string_view constant : {"const", "declare", "#const", "#if", "#elseif",
                                          // Parameter defaults of a procedure or event header.
                                          "sub", "function", "property", "event"})
            if (words.is(w, constant)) return Kind::Constant;
        if (words.is(w, "enum")) return Kind::EnumStart;
        if (words.is(w, "end") && words.is(w + 1, "enum")) return Kind::EnumEnd;
        if (words.is(w, "rem")) return Kind::Other;
    }
    const std::size_t first = statement.find_first_not_of(" \t");
    // A part that is only a ' comment has no words and is not marked, even inside an Enum.
    if (words.count == 0 && first != std::string_view::npos && statement[first] == '\'') return Kind::Other;
    // Inside an Enum any other part, a member such as X = 1, needs a constant.
    return inEnum ? Kind::Constant : Kind::Other;
}

// Where the statement proper begins: after a leading line number.
std::size_t after_LineNumber(std::string_view text) {
    // "10 Print" skips past 10; digits that run into other characters, as in "10:" or "10x", skip
    // nothing.
    std::size_t i = 0;
    while (i < text.size() && qj::is_SpaceOrTab(text[i])) ++i;
    const std::size_t digits = i;
    while (i < text.size() && qj::is_Digit(text[i])) ++i;
    if (i == digits || (i < text.size() && !qj::is_SpaceOrTab(text[i]))) return 0;
    return i;
}

}  // namespace

// Only digits, / : - blanks and AM/PM letters may stand between the hashes, with one digit at
// least: "Print #1, x" stops at the comma and gives i.
std::size_t date_LiteralEnd(std::string_view text, std::size_t i) {
    bool digit = false;
    for (std::size_t j = i + 1; j < text.size(); ++j) {
        const char c = text[j];
        if (c == '#') return digit ? j : i;
        if (qj::is_Digit(c)) {
            digit = true;
        } else if (c != '/' && c != ':' && c != '-' && c != ' ' && c != 'A' && c != 'P' && c != 'M' &&
                   c != 'a' && c != 'p' && c != 'm') {
            return i;
        }
    }
    return i;
}

// The blank is required, so a name ending in _ does not continue the line.
bool continues_Line(std::string_view line) {
    return line.size() >= 2 && line.substr(line.size() - 2) == " _";
}

void Statement::read(const CodeModule& module, long first, bool& inEnum) {
    std::vector<std::string> lines = std::move(lines_);  // its room, kept from line to line
    lines.clear();
    const long count = module.CountOfLines();
    for (long n = first; n <= count; ++n) {
        lines.push_back(module.Lines(n, 1));
        if (!continues_Line(lines.back())) break;
    }
    assign(first, std::move(lines), inEnum);
}

void Statement::assign(long first, std::vector<std::string> lines, bool& inEnum) {
    first_ = first;
    lines_ = std::move(lines);
    starts_.clear();
    constant_.clear();
    text_.clear();
    if (lines_.empty()) return;
    if (lines_.size() == 1) {
        starts_.push_back(0);
        find_Constants(lines_.front(), inEnum);
        return;
    }
    // The statement as one text, a continued line's "_" made a blank so that
    // its words run on.
    std::string& text = text_;
    // For "Const A = _" (11 bytes) then ""x"", the second line starts at 12, after the first's
    // line feed.
    for (const std::string& line : lines_) {
        starts_.push_back(text.size());
        text += line;
        if (continues_Line(line)) text.back() = ' ';
        text += '\n';
    }
    find_Constants(text, inEnum);
}

// Spans enter constant_ in text order, as requires_Constant's binary search needs; a part after
// "Enum E:" on the same line already sees inEnum set.
void Statement::find_Constants(std::string_view text, bool& inEnum) {
    const auto close = [&](std::size_t begin, std::size_t end) {
        switch (classify(text.substr(begin, end - begin), inEnum)) {
            case Kind::Constant:
                constant_.emplace_back(begin, end);
                break;
            case Kind::EnumStart:
                inEnum = true;
                break;
            case Kind::EnumEnd:
                inEnum = false;
                break;
            case Kind::Other:
                break;
        }
    };
    // A statement ends at a ":" outside quotes, dates and comments (":="
    // names an argument); a comment, and the rest of a Rem, belong to the
    // statement they end.
    std::size_t begin = after_LineNumber(text);
    bool quoted = false;
    for (std::size_t i = begin; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            quoted = false;  // a string never spans lines
        } else if (c == '"') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == '\'') {
            break;
        } else if (c == '#') {
            // Jumping over a date keeps its colons, as in #12:30:00 PM#, from splitting the part;
            // when no date opens, i is unchanged.
            i = date_LiteralEnd(text, i);
        } else if (c == ':' && (i + 1 >= text.size() || text[i + 1] != '=')) {
            if (leading_Words(text.substr(begin, i - begin)).is(0, "rem")) break;
            close(begin, i);
            begin = i + 1;
        }
    }
    close(begin, text.size());
}

bool Statement::requires_Constant(long number, std::size_t offset) const {
    if (constant_.empty() || !contains(number)) return false;
    const std::size_t at = place(number, offset);
    // The last span that begins at or before the place.
    const auto after =
        std::upper_bound(constant_.begin(), constant_.end(), at,
                         [](std::size_t place, const auto& span) { return place < span.first; });
    // With spans (0,20) and (25,40), place 22 finds (0,20) and is past its end, so false; place 30
    // finds (25,40), so true.
    return after != constant_.begin() && at < std::prev(after)->second;
}

}  // namespace QJ_Language_AddIn
