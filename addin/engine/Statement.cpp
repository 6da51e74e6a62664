#include "engine/Statement.h"

#include "environment/Model.h"

namespace QJ_Language_AddIn {
namespace {

bool is_WordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '#';
}

// The leading words of a line, ASCII lower-cased (VB keywords are ASCII).
std::vector<std::string> leading_Words(std::string_view line, std::size_t count) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (words.size() < count) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::string word;
        while (i < line.size() && is_WordChar(line[i])) {
            char c = line[i++];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            word += c;
        }
        if (word.empty()) break;
        words.push_back(std::move(word));
    }
    return words;
}

enum class Kind { Other, Constant, EnumStart, EnumEnd };

Kind classify(std::string_view firstLine, bool inEnum) {
    const std::vector<std::string> words = leading_Words(firstLine, 4);
    std::size_t w = 0;
    while (w < words.size() && (words[w] == "public" || words[w] == "private" || words[w] == "friend" ||
                                words[w] == "global" || words[w] == "static"))
        ++w;
    if (w < words.size()) {
        const std::string& word = words[w];
        if (word == "const" || word == "declare" || word == "#const" || word == "#if" || word == "#elseif")
            return Kind::Constant;
        // Parameter defaults of a procedure or event header.
        if (word == "sub" || word == "function" || word == "property" || word == "event")
            return Kind::Constant;
        if (word == "enum") return Kind::EnumStart;
        if (word == "end" && w + 1 < words.size() && words[w + 1] == "enum") return Kind::EnumEnd;
    }
    if (words.empty() && firstLine.find_first_not_of(" \t") != std::string_view::npos &&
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
