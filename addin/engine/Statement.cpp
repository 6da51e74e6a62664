#include "engine/Statement.h"

#include <array>

#include "environment/Model.h"
#include "qj/Ascii.h"

namespace QJ_Language_AddIn {
namespace {

bool is_WordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '#';
}

// Up to four leading words of a line (VB keywords are ASCII: compared
// without case). Views into the line; no allocation on this per-statement path.
struct LeadingWords {
    std::array<std::string_view, 4> word;
    std::size_t count = 0;
    [[nodiscard]] bool is(std::size_t i, std::string_view keyword) const {
        return i < count && qj::equals_NoCase(word[i], keyword);
    }
};

LeadingWords leading_Words(std::string_view line) {
    LeadingWords words;
    std::size_t i = 0;
    while (words.count < words.word.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && is_WordChar(line[i])) ++i;
        if (i == start) break;
        words.word[words.count++] = line.substr(start, i - start);
    }
    return words;
}

enum class Kind { Other, Constant, EnumStart, EnumEnd };

Kind classify(std::string_view firstLine, bool inEnum) {
    const LeadingWords words = leading_Words(firstLine);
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
    }
    if (words.count == 0 && firstLine.find_first_not_of(" \t") != std::string_view::npos &&
        firstLine[firstLine.find_first_not_of(" \t")] == '\'')
        return Kind::Other;
    return inEnum ? Kind::Constant : Kind::Other;
}

}  // namespace

bool continues_Line(std::string_view line) {
    return line.size() >= 2 && line.substr(line.size() - 2) == " _";
}

void Statement::read(const CodeModule& module, long first, bool& inEnum) {
    first_ = first;
    lines_.clear();
    const long count = module.CountOfLines();
    for (long n = first; n <= count; ++n) {
        lines_.push_back(module.Lines(n, 1));
        if (!continues_Line(lines_.back())) break;
    }
    constant_ = false;
    if (lines_.empty()) return;
    switch (classify(lines_.front(), inEnum)) {
        case Kind::EnumStart:
            inEnum = true;
            return;
        case Kind::EnumEnd:
            inEnum = false;
            return;
        case Kind::Other:
            return;
        case Kind::Constant:
            break;
    }
    // Constant up to the first ":" that separates another statement (outside
    // quotes and comments; ":=" names an argument); a trailing comment belongs
    // to the constant part.
    constant_ = true;
    end_line_ = lines_.size();
    end_offset_ = 0;
    bool quoted = false;
    for (std::size_t li = 0; li < lines_.size(); ++li) {
        const std::string& text = lines_[li];
        quoted = false;  // a string never spans lines
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '"') {
                quoted = !quoted;
            } else if (!quoted && c == '\'') {
                return;
            } else if (!quoted && c == ':' && (i + 1 >= text.size() || text[i + 1] != '=')) {
                end_line_ = li;
                end_offset_ = i;
                return;
            }
        }
    }
}

bool Statement::requires_Constant(long number, std::size_t offset) const {
    if (!constant_ || !contains(number)) return false;
    const auto li = static_cast<std::size_t>(number - first_);
    return li < end_line_ || (li == end_line_ && offset < end_offset_);
}

}  // namespace QJ_Language_AddIn
