#pragma once
// Fields of the tab-separated side files and lists: a tab, line feed,
// carriage return or backslash inside a field is written \t, \n, \r, \\.
#include <cstdint>
#include <string>
#include <string_view>

namespace qj {

inline void append_TabField(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                out += c;
        }
    }
}

// The field's text; false for a backslash that starts none of those four.
[[nodiscard]] inline bool read_TabField(std::string_view field, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        if (++i == field.size()) return false;
        switch (field[i]) {
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                return false;
        }
    }
    return true;
}

// The lines of a side file or list one at a time: LF ends a line, and a CR
// before it is dropped; number() is the 1-based number of the last line given.
class TabLines {
public:
    explicit TabLines(std::string_view bytes) : bytes_(bytes) {}
    [[nodiscard]] bool next(std::string_view& line) {
        if (start_ >= bytes_.size()) return false;
        std::size_t end = bytes_.find('\n', start_);
        if (end == std::string_view::npos) end = bytes_.size();
        line = bytes_.substr(start_, end - start_);
        start_ = end + 1;
        ++number_;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return true;
    }
    [[nodiscard]] std::uint32_t number() const { return number_; }

private:
    std::string_view bytes_;
    std::size_t start_ = 0;
    std::uint32_t number_ = 0;
};

}  // namespace qj
