#pragma once
// Physical lines of the 8-bit text files of a VB6 project (docs/vb6-files.md,
// "Text"). The IDE writes CR LF, version control often gives LF; a lone CR is
// taken as a line end too so that no byte is ever lost. Each line keeps the terminator it had, so an
// unchanged file is written back byte for byte.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "qj/Ascii.h"
#include "qj/LineScan.h"

namespace QJ_Language_AddIn::vb6 {

enum class Eol : std::uint8_t { None = 0, Lf = 1, CrLf = 2, Cr = 3 };

inline std::string_view eol_Bytes(Eol e) {
    switch (e) {
        case Eol::Lf:
            return "\n";
        case Eol::CrLf:
            return "\r\n";
        case Eol::Cr:
            return "\r";
        case Eol::None:
            break;
    }
    return {};
}

struct PhysicalLine {
    std::size_t begin = 0;   // offset of the first byte
    std::size_t length = 0;  // bytes before the terminator
    Eol eol = Eol::None;
    [[nodiscard]] std::size_t end() const { return begin + length + eol_Bytes(eol).size(); }
};

// Iterates the physical lines of a buffer; a final line end does not start an
// empty line.
class LineCursor {
public:
    explicit LineCursor(std::string_view text, std::size_t from = 0) : text_(text), pos_(from) {}

    bool next(PhysicalLine& out) {
        if (pos_ >= text_.size()) return false;
        out.begin = pos_;
        const std::size_t n = text_.size();
        const std::size_t i = qj::find_LineEnd(text_, pos_);
        out.length = i - pos_;
        if (i == n) {
            out.eol = Eol::None;
            pos_ = n;
        } else if (text_[i] == '\n') {
            out.eol = Eol::Lf;
            pos_ = i + 1;
        } else if (i + 1 < n && text_[i + 1] == '\n') {
            out.eol = Eol::CrLf;
            pos_ = i + 2;
        } else {
            out.eol = Eol::Cr;
            pos_ = i + 1;
        }
        return true;
    }

    [[nodiscard]] std::size_t position() const { return pos_; }

private:
    std::string_view text_;
    std::size_t pos_;
};

// The line end a file uses: that of its first terminated line; CR LF (the
// IDE's own) for a file without any.
inline Eol detect_Eol(std::string_view text) {
    LineCursor c(text);
    PhysicalLine l;
    while (c.next(l))
        if (l.eol != Eol::None) return l.eol;
    return Eol::CrLf;
}

inline bool ends_WithEol(std::string_view text) {
    return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

}  // namespace QJ_Language_AddIn::vb6
