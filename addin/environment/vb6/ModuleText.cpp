#include "environment/vb6/ModuleText.h"

#include <stdexcept>

namespace QJ_Language_AddIn::vb6 {
namespace {

bool is_IdentByte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '_' ||
           b == '.' || b == '[' || b == ']' || b >= 0x80;
}

// "Begin X Y", "BeginProperty X", "BEGIN": not a property named Begin.
bool is_BeginLine(std::string_view t) {
    std::string_view rest;
    if (qj::starts_WithNoCase(t, "BeginProperty"))
        rest = t.substr(13);
    else if (qj::starts_WithNoCase(t, "Begin"))
        rest = t.substr(5);
    else
        return false;
    if (!rest.empty() && rest.front() != ' ' && rest.front() != '\t') return false;
    rest = qj::trim_SpacesAndTabs(rest);
    return rest.empty() || rest.front() != '=';
}

bool is_EndLine(std::string_view t) {
    return qj::equals_NoCase(t, "End") || qj::equals_NoCase(t, "EndProperty");
}

qj::Failure problem_At(const std::string& file, std::uint32_t line, std::string message) {
    qj::Failure f = qj::fail(qj::ErrorCategory::Malformed, std::move(message));
    f.file = file;
    f.line = line;
    return f;
}

}  // namespace

bool is_AttributeLine(std::string_view line) {
    std::string_view t = line;
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    if (!qj::starts_WithNoCase(t, "Attribute")) return false;
    t.remove_prefix(9);
    if (t.empty() || (t.front() != ' ' && t.front() != '\t')) return false;
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    std::size_t n = 0;
    while (n < t.size() && is_IdentByte(t[n])) ++n;
    if (n == 0) return false;
    t.remove_prefix(n);
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    return !t.empty() && t.front() == '=';
}

ModuleText ModuleText::parse(std::string bytes, const std::string& file_name) {
    ModuleText m;
    m.file_ = std::move(bytes);
    const std::string_view text = m.file_;
    if (text.size() > kLenMask) {
        // Spans are 29-bit; such a file is no VB6 source. Keep it whole.
        m.header_end_ = text.size();
        m.problem_ = problem_At(file_name, 1, "file too large for a VB6 source file");
        m.final_eol_ = ends_WithEol(text);
        return m;
    }
    m.eol_ = detect_Eol(text);
    m.final_eol_ = text.empty() || ends_WithEol(text);

    // A byte order mark (files converted by other tools) stays in the header,
    // in front of everything (docs/vb6-files.md, "Source files").
    const std::size_t start = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    m.bom_ = start;
    LineCursor cur(text, start);
    PhysicalLine pl;
    std::uint32_t line_no = 0;
    std::size_t pos = start;  // where the Attribute block may start

    auto peek = [&](PhysicalLine& out) {
        LineCursor c(text, pos);
        return c.next(out);
    };

    // The VERSION line, Object lines and the Begin ... End block.
    if (peek(pl) && qj::starts_WithNoCase(text.substr(pl.begin, pl.length), "VERSION")) {
        int depth = 0;
        std::uint32_t open_line = 0;
        bool closed = false;
        while (cur.next(pl)) {
            ++line_no;
            if (line_no == 1) {
                pos = pl.end();
                continue;
            }
            // Most lines are properties: look no further than their first letter.
            const std::size_t stop = pl.begin + pl.length;
            const std::size_t k = qj::skip_SpacesAndTabs(text, pl.begin, stop);
            const char first = k < stop ? static_cast<char>(text[k] | 0x20) : '\0';
            if (depth > 0 && first != 'b' && first != 'e') {
                pos = pl.end();
                continue;
            }
            const std::string_view t = qj::trim_SpacesAndTabs(text.substr(k, stop - k));
            if (is_BeginLine(t)) {
                if (depth == 0) {
                    m.block_begin_ = pl.begin;
                    open_line = line_no;
                }
                ++depth;
            } else if (is_EndLine(t)) {
                if (depth == 0) {
                    m.problem_ = problem_At(file_name, line_no, "End without Begin");
                    break;
                }
                if (--depth == 0) {
                    m.block_end_ = pl.end();
                    pos = pl.end();
                    closed = true;
                    break;
                }
            } else if (depth == 0 && is_AttributeLine(t)) {
                break;  // no designer block at all
            }
            pos = pl.end();
        }
        if (!closed && !m.problem_ && depth > 0)
            m.problem_ =
                problem_At(file_name, open_line,
                           "Begin has no matching End (file ends at line " + std::to_string(line_no) + ")");
        if (m.problem_) {
            // Unreadable structure: keep every byte as header, no code lines.
            m.header_end_ = text.size();
            m.block_end_ = m.block_end_ ? m.block_end_ : text.size();
            return m;
        }
    }

    // The module Attribute block.
    cur = LineCursor(text, pos);
    while (cur.next(pl)) {
        const std::string_view l = text.substr(pl.begin, pl.length);
        if (!is_AttributeLine(l)) break;
        std::string_view t = qj::trim_SpacesAndTabs(l);
        t.remove_prefix(9);
        t = qj::trim_SpacesAndTabs(t);
        if (!m.has_name_ && qj::starts_WithNoCase(t, "VB_Name")) {
            std::string_view v = t.substr(7);
            v = qj::trim_SpacesAndTabs(v);
            if (!v.empty() && v.front() == '=') {
                v = qj::trim_SpacesAndTabs(v.substr(1));
                if (v.size() >= 2 && v.front() == '"') {
                    const std::size_t close = v.find('"', 1);
                    if (close != std::string_view::npos) {
                        m.has_name_ = true;
                        m.name_off_ = static_cast<std::size_t>(v.data() - text.data()) + 1;
                        m.name_len_ = close - 1;
                    }
                }
            }
        }
        pos = pl.end();
    }
    m.header_end_ = pos;

    // Code lines; Attribute lines attach to the visible line before them.
    m.lines_.reserve(qj::count_Lf(text.substr(pos)) + 1);
    cur = LineCursor(text, pos);
    while (cur.next(pl)) {
        const std::string_view l = text.substr(pl.begin, pl.length);
        if (is_AttributeLine(l) && !m.lines_.empty()) {
            Line& owner = m.lines_.back();
            if (owner.hlen == 0) owner.hoff = static_cast<std::uint32_t>(pl.begin);
            owner.hlen = static_cast<std::uint32_t>(pl.end() - owner.hoff);
            continue;
        }
        Line ln;
        ln.off = static_cast<std::uint32_t>(pl.begin);
        ln.len = static_cast<std::uint32_t>(pl.length) | (static_cast<std::uint32_t>(pl.eol) << 29);
        m.lines_.push_back(ln);
    }
    return m;
}

std::string_view ModuleText::header() const {
    if (header_override_) return *header_override_;
    return std::string_view(file_).substr(0, header_end_);
}

std::string_view ModuleText::designer_Block() const {
    if (block_end_ <= block_begin_) return {};
    return std::string_view(file_).substr(block_begin_, block_end_ - block_begin_);
}

std::string_view ModuleText::top_Class() const {
    const std::string_view b = designer_Block();
    if (b.empty()) return {};
    std::string_view first = b.substr(0, b.find_first_of("\r\n"));
    first = qj::trim_SpacesAndTabs(first);
    if (!qj::starts_WithNoCase(first, "Begin") || first.size() < 6 || (first[5] != ' ' && first[5] != '\t'))
        return {};
    first = qj::trim_SpacesAndTabs(first.substr(6));
    return first.substr(0, first.find_first_of(" \t"));
}

std::optional<std::string_view> ModuleText::vb_Name() const {
    if (!has_name_) return std::nullopt;
    return header().substr(name_off_, name_len_);
}

void ModuleText::set_Name(std::string_view name) {
    std::string h(header());
    if (has_name_) {
        h.replace(name_off_, name_len_, name);
        name_len_ = name.size();
    } else {
        // A module without VB_Name gets one as its first line.
        const std::string line =
            "Attribute VB_Name = \"" + std::string(name) + "\"" + std::string(eol_Bytes(eol_));
        const std::size_t at = block_end_ ? block_end_ : bom_;
        h.insert(at, line);
        has_name_ = true;
        name_off_ = at + 21;
        name_len_ = name.size();
    }
    // The designer's top object carries the name too: "Begin VB.Form <name> ".
    if (block_end_ > block_begin_) {
        std::size_t p = block_begin_;
        while (p < h.size() && (h[p] == ' ' || h[p] == '\t')) ++p;
        p += 5;  // "Begin"
        while (p < h.size() && (h[p] == ' ' || h[p] == '\t')) ++p;
        while (p < h.size() && h[p] != ' ' && h[p] != '\t' && h[p] != '\r' && h[p] != '\n') ++p;  // class
        while (p < h.size() && (h[p] == ' ' || h[p] == '\t')) ++p;
        std::size_t e = p;
        while (e < h.size() && h[e] != ' ' && h[e] != '\t' && h[e] != '\r' && h[e] != '\n') ++e;
        if (e > p && p < name_off_) {
            const std::ptrdiff_t delta =
                static_cast<std::ptrdiff_t>(name.size()) - static_cast<std::ptrdiff_t>(e - p);
            h.replace(p, e - p, name);
            name_off_ = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(name_off_) + delta);
            block_end_ = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(block_end_) + delta);
        }
    }
    header_override_ = std::move(h);
    changed_ = true;
}

std::string_view ModuleText::span(std::uint32_t off, std::uint32_t len, bool arena) const {
    return arena ? std::string_view(arena_).substr(off, len) : std::string_view(file_).substr(off, len);
}

std::string_view ModuleText::line(std::size_t i) const {
    const Line& l = lines_.at(i);
    return span(l.off, l.len & kLenMask, (l.len & kArena) != 0);
}

std::string_view ModuleText::hidden(std::size_t i) const {
    const Line& l = lines_.at(i);
    return span(l.hoff, l.hlen & ~kArena, (l.hlen & kArena) != 0);
}

std::string_view ModuleText::leading_Hidden() const {
    return lead_;
}

std::uint32_t ModuleText::to_Arena(std::string_view bytes) {
    if (bytes.size() > kLenMask || arena_.size() + bytes.size() > 0x7FFFFFFFu)
        throw std::length_error("code module too large");
    const auto off = static_cast<std::uint32_t>(arena_.size());
    arena_.append(bytes);
    return off;
}

ModuleText::Line ModuleText::make_Line(std::string_view bytes) {
    Line l;
    l.off = to_Arena(bytes);
    l.len = static_cast<std::uint32_t>(bytes.size()) | kArena;  // Eol::None: the file's style
    return l;
}

void ModuleText::replace(std::size_t i, const std::vector<std::string>& lines) {
    if (i >= lines_.size()) throw std::out_of_range("line out of range");
    if (lines.empty()) return erase(i, 1);
    std::vector<Line> fresh;
    fresh.reserve(lines.size());
    for (const std::string& s : lines) fresh.push_back(make_Line(s));
    // The hidden lines stay after the replaced text.
    fresh.back().hoff = lines_[i].hoff;
    fresh.back().hlen = lines_[i].hlen;
    lines_[i] = fresh.front();
    if (fresh.size() > 1) {
        lines_[i].hoff = 0;
        lines_[i].hlen = 0;
        lines_.insert(i + 1, fresh.data() + 1, fresh.data() + fresh.size());
    }
    changed_ = true;
}

void ModuleText::replace_Line(std::size_t i, std::string_view line) {
    if (i >= lines_.size()) throw std::out_of_range("line out of range");
    Line fresh = make_Line(line);
    // The hidden lines stay after the replaced text.
    fresh.hoff = lines_[i].hoff;
    fresh.hlen = lines_[i].hlen;
    lines_[i] = fresh;
    changed_ = true;
}

void ModuleText::insert(std::size_t i, const std::vector<std::string>& lines) {
    if (i > lines_.size()) throw std::out_of_range("line out of range");
    if (lines.empty()) return;
    std::vector<Line> fresh;
    fresh.reserve(lines.size());
    for (const std::string& s : lines) fresh.push_back(make_Line(s));
    lines_.insert(i, fresh.data(), fresh.data() + fresh.size());
    changed_ = true;
}

void ModuleText::append_Hidden(std::string& target, std::string_view more) const {
    if (more.empty()) return;
    if (!target.empty() && !ends_WithEol(target)) target.append(eol_Bytes(eol_));
    target.append(more);
}

void ModuleText::erase(std::size_t i, std::size_t n) {
    if (i > lines_.size() || n > lines_.size() - i) throw std::out_of_range("line out of range");
    if (n == 0) return;
    // Hidden lines are never lost with their line: they move to the line
    // before, or before the first line.
    std::string moved;
    for (std::size_t k = i; k < i + n; ++k) append_Hidden(moved, hidden(k));
    if (!moved.empty()) {
        if (i == 0) {
            append_Hidden(lead_, moved);
        } else {
            std::string merged(hidden(i - 1));
            append_Hidden(merged, moved);
            Line& prev = lines_[i - 1];
            prev.hoff = to_Arena(merged);
            prev.hlen = static_cast<std::uint32_t>(merged.size()) | kArena;
        }
    }
    lines_.erase(i, n);
    changed_ = true;
}

std::string ModuleText::write() const {
    const std::string_view eol = eol_Bytes(eol_);
    std::string out;
    out.reserve(file_.size() + arena_.size() + 64);
    const std::string_view h = header();
    out.append(h);
    // A line starts after a line end, or at the start of the file (after its byte order mark).
    auto terminate = [&] {
        if (out.size() > bom_ && !ends_WithEol(out)) out.append(eol);
    };
    if (!lead_.empty()) {
        terminate();
        out.append(lead_);
    }
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        terminate();
        const Line& l = lines_[i];
        out.append(line(i));
        const std::string_view hid = hidden(i);
        // A file that had no final line end keeps lacking it after its last line.
        if (i + 1 == lines_.size() && hid.empty() && !final_eol_) break;
        const Eol own = static_cast<Eol>((l.len >> 29) & 3u);
        out.append(own == Eol::None ? eol : eol_Bytes(own));
        out.append(hid);
    }
    // Bytes kept as they were (header, hidden lines) are never cut.
    if (final_eol_) terminate();
    return out;
}

void ModuleText::rebase(std::string bytes) {
    // The same walk as write(), counting bytes instead of copying them.
    const std::string_view out(bytes);
    const std::string_view eol = eol_Bytes(eol_);
    std::size_t pos = header().size();
    auto terminate = [&] {
        if (pos > bom_ && !ends_WithEol(out.substr(0, pos))) pos += eol.size();
    };
    if (!lead_.empty()) {
        terminate();
        pos += lead_.size();
    }
    const std::size_t header_end = pos;
    std::vector<Line> fresh;
    fresh.reserve(lines_.size());
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        terminate();
        const Line& l = lines_[i];
        const std::size_t size = line(i).size();
        const std::size_t hidden_size = hidden(i).size();
        Line n;
        n.off = static_cast<std::uint32_t>(pos);
        pos += size;
        const Eol own = static_cast<Eol>((l.len >> 29) & 3u);
        if (i + 1 == lines_.size() && hidden_size == 0 && !final_eol_) {
            n.len = static_cast<std::uint32_t>(size) | (static_cast<std::uint32_t>(own) << 29);
            fresh.push_back(n);
            break;
        }
        const Eol written = own == Eol::None ? eol_ : own;
        n.len = static_cast<std::uint32_t>(size) | (static_cast<std::uint32_t>(written) << 29);
        pos += eol_Bytes(written).size();
        n.hoff = static_cast<std::uint32_t>(pos);
        n.hlen = static_cast<std::uint32_t>(hidden_size);
        pos += hidden_size;
        fresh.push_back(n);
    }
    file_ = std::move(bytes);
    header_end_ = header_end;
    header_override_.reset();
    lead_.clear();
    arena_.clear();
    arena_.shrink_to_fit();
    lines_ = GapVector<Line>(std::move(fresh));
    changed_ = false;
}

}  // namespace QJ_Language_AddIn::vb6
