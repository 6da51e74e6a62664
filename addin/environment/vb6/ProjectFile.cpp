/*
 * Reads a project or group file into its lines, each kept verbatim with its own terminator, and an
 * index of the member lines that come before the first [Section] line. parse records where the
 * sections begin (sections_from_); value and values search only the lines before that point.
 * Editing a member goes through rebuild, which regenerates only that member's line. add_Member and
 * add_Reference go through insert_Line, which moves every stored line index at or after the new
 * line, so members and sections_from_ keep pointing at the same lines. write joins the lines
 * again, so a file with no edits comes out byte for byte.
 */
#include "environment/vb6/ProjectFile.h"

#include <charconv>
#include <limits>

namespace QJ_Language_AddIn::vb6 {

namespace {

// Only the first line can start with these bytes; key comparisons strip them so that the first key
// still matches.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A hexadecimal number as the IDE writes versions and locales; 0 when it is not one.
// (Unsigned, so that a sign is not one.)
long hex_Number(std::string_view text) {
    // from_chars into an unsigned type rejects a leading '-'; any trailing byte, such as the space
    // in "2b ", also gives 0, while "2b" gives 43.
    unsigned long n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n, 16);
    const bool whole = ec == std::errc() && end == text.data() + text.size();
    return whole && n <= static_cast<unsigned long>(std::numeric_limits<long>::max()) ? static_cast<long>(n)
                                                                                      : 0;
}

// Lowercase digits from to_chars, so 43 is written as "2b"; 24 bytes hold any long.
std::string hex_Text(long n) {
    char buf[24];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n, 16);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace

// "*\A" values carry only a path; any other value is split at its first four '#', and everything
// after the fourth one is the description.
ReferenceFields parse_Reference(std::string_view value) {
    ReferenceFields f;
    value = qj::trim_SpacesAndTabs(value);
    if (value.starts_with("*\\A")) {
        f.path = std::string(value.substr(3));
        return f;
    }
    // The "*\G" prefix is optional: a value without it is read as fields from its first byte.
    if (value.starts_with("*\\G")) value.remove_prefix(3);
    // guid # version # locale # path # description (which may hold '#').
    std::string_view fields[4];
    for (std::string_view& field : fields) {
        const std::size_t hash = value.find('#');
        field = value.substr(0, hash);
        // Once no '#' is left, the remaining fields and the description stay empty, so their
        // numbers read as 0.
        value = hash == std::string_view::npos ? std::string_view() : value.substr(hash + 1);
    }
    f.guid = std::string(fields[0]);
    // "2b.0" gives major 43 and minor 0; a version field with no dot is read whole as the major
    // number, and the minor stays 0.
    const std::size_t dot = fields[1].find('.');
    f.major = hex_Number(fields[1].substr(0, dot));
    if (dot != std::string_view::npos) f.minor = hex_Number(fields[1].substr(dot + 1));
    f.locale = hex_Number(fields[2]);
    f.path = std::string(fields[3]);
    f.description = std::string(value);
    return f;
}

// An empty guid selects the project form; otherwise the numbers are written in hex, so major 43,
// minor 0 and locale 9 give "#2b.0#9#".
std::string reference_Value(const ReferenceFields& f) {
    if (f.guid.empty()) return "*\\A" + f.path;
    return "*\\G" + f.guid + "#" + hex_Text(f.major) + "." + hex_Text(f.minor) + "#" + hex_Text(f.locale) +
           "#" + f.path + "#" + f.description;
}

std::string_view unquote(std::string_view v) {
    v = qj::trim_SpacesAndTabs(v);
    // Quotes are removed only in a pair around the trimmed value; a lone '"' is kept.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
    return v;
}

bool ProjectFile::is_MemberKey(std::string_view key) {
    static constexpr std::string_view kKeys[] = {"Form",        "Module",       "Class",
                                                 "UserControl", "PropertyPage", "UserDocument",
                                                 "Designer",    "ResFile32",    "RelatedDoc"};
    for (std::string_view k : kKeys)
        if (qj::equals_NoCase(key, k)) return true;
    return false;
}

bool ProjectFile::has_NameAndPath(std::string_view key) {
    return qj::equals_NoCase(key, "Module") || qj::equals_NoCase(key, "Class");
}

// eol_ becomes the style of the first terminated line; empty input counts as having a final line
// end, so lines added to it are terminated.
ProjectFile ProjectFile::parse(std::string_view bytes) {
    ProjectFile f;
    f.eol_ = detect_Eol(bytes);
    f.final_eol_ = bytes.empty() || ends_WithEol(bytes);
    LineCursor cur(bytes);
    PhysicalLine pl;
    bool in_sections = false;
    while (cur.next(pl)) {
        Line l{std::string(bytes.substr(pl.begin, pl.length)), pl.eol};
        const std::string_view t = qj::trim_SpacesAndTabs(l.text);
        // The first line whose trimmed text starts with '[' begins the sections; key lines after
        // it are never taken as members.
        if (!in_sections && !t.empty() && t.front() == '[') {
            in_sections = true;
            f.sections_from_ = f.lines_.size();
        }
        if (!in_sections) {
            const std::size_t eq = l.text.find('=');
            if (eq != std::string::npos) {
                std::string_view key = qj::trim_SpacesAndTabs(std::string_view(l.text).substr(0, eq));
                if (key.substr(0, 3) == kByteOrderMark) key.remove_prefix(3);
                if (is_MemberKey(key)) {
                    ProjectMember m;
                    m.key = std::string(key);
                    std::string_view v = std::string_view(l.text).substr(eq + 1);
                    // For Module and Class lines the text before the first ';' is the name; with
                    // no ';' the whole value becomes the path and the name stays empty.
                    if (has_NameAndPath(key)) {
                        const std::size_t semi = v.find(';');
                        if (semi != std::string_view::npos) {
                            m.name = std::string(qj::trim_SpacesAndTabs(v.substr(0, semi)));
                            v = v.substr(semi + 1);
                        }
                    }
                    m.path = std::string(unquote(v));
                    // The line is pushed below, so the current size is the index it will get.
                    m.line = f.lines_.size();
                    f.members_.push_back(std::move(m));
                }
            }
        }
        f.lines_.push_back(std::move(l));
    }
    // With no section, sections_from_ is the line count, so key lookups cover every line.
    if (!in_sections) f.sections_from_ = f.lines_.size();
    return f;
}

std::optional<std::string> ProjectFile::value(std::string_view key) const {
    for (std::size_t i = 0; i < sections_from_; ++i) {
        const std::string& t = lines_[i].text;
        const std::size_t eq = t.find('=');
        if (eq != std::string::npos &&
            qj::equals_NoCase(qj::trim_SpacesAndTabs(std::string_view(t).substr(0, eq)), key))
            return t.substr(eq + 1);
    }
    return std::nullopt;
}

std::vector<std::string> ProjectFile::values(std::string_view key) const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < sections_from_; ++i) {
        const std::string& t = lines_[i].text;
        const std::size_t eq = t.find('=');
        if (eq != std::string::npos &&
            qj::equals_NoCase(qj::trim_SpacesAndTabs(std::string_view(t).substr(0, eq)), key))
            out.push_back(t.substr(eq + 1));
    }
    return out;
}

// The line is written in a fixed form ("Name; path", a quoted ResFile32 path, or a bare path), so
// its original spacing and quoting are not kept; at() throws on a bad index.
void ProjectFile::rebuild(std::size_t member) {
    const ProjectMember& m = members_.at(member);
    std::string text = m.key + "=";
    if (has_NameAndPath(m.key))
        text += m.name + "; " + m.path;
    else if (qj::equals_NoCase(m.key, "ResFile32"))
        text += "\"" + m.path + "\"";
    else
        text += m.path;
    lines_.at(m.line).text = std::move(text);
    changed_ = true;
}

void ProjectFile::set_MemberName(std::size_t member, std::string_view name) {
    members_.at(member).name = std::string(name);
    rebuild(member);
}

void ProjectFile::set_MemberPath(std::size_t member, std::string_view path) {
    members_.at(member).path = std::string(path);
    rebuild(member);
}

std::size_t ProjectFile::add_Member(std::string key, std::string name, std::string path) {
    std::size_t at = 0;
    if (!members_.empty()) {
        at = members_.back().line + 1;
    } else {
        // Before the first key that is not Type/Reference/Object, else at the end of the keys.
        at = sections_from_;
        // Any line, including a blank one or one without '=', whose trimmed start is not Type,
        // Reference or Object stops the search.
        for (std::size_t i = 0; i < sections_from_; ++i) {
            const std::string& t = lines_[i].text;
            const std::string_view key_i = qj::trim_SpacesAndTabs(std::string_view(t).substr(0, t.find('=')));
            if (!qj::equals_NoCase(key_i, "Type") && !qj::equals_NoCase(key_i, "Reference") &&
                !qj::equals_NoCase(key_i, "Object")) {
                at = i;
                break;
            }
        }
    }
    // The line is inserted before the new member is pushed, so the shift in insert_Line does not
    // move its index.
    insert_Line(at);
    ProjectMember m;
    m.key = std::move(key);
    m.name = std::move(name);
    m.path = std::move(path);
    m.line = at;
    members_.push_back(std::move(m));
    rebuild(members_.size() - 1);
    return members_.size() - 1;
}

// Example: for "A=1\r\nB=2" without a final line end, inserting at 2 gives B=2 a CR LF, and the
// new line gets none, so the written file still ends without one.
void ProjectFile::insert_Line(std::size_t at) {
    // The line before a new last line needs a terminator.
    const bool new_last = at == lines_.size();
    if (new_last && at > 0 && lines_[at - 1].eol == Eol::None) lines_[at - 1].eol = eol_;
    // A file without a final line end keeps lacking it.
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                  Line{{}, new_last && !final_eol_ ? Eol::None : eol_});
    for (ProjectMember& m : members_)
        if (m.line >= at) ++m.line;
    // Inserting exactly at sections_from_ also moves the first section line down, so the new line
    // stays among the keys.
    if (sections_from_ >= at) ++sections_from_;
}

void ProjectFile::add_Reference(std::string_view value) {
    std::size_t at = 0;
    // The position after the last Type= or Reference= line found among the keys; 0 when there is
    // none.
    for (std::size_t i = 0; i < sections_from_; ++i) {
        const std::string& t = lines_[i].text;
        std::string_view key = qj::trim_SpacesAndTabs(std::string_view(t).substr(0, t.find('=')));
        if (key.substr(0, 3) == kByteOrderMark) key.remove_prefix(3);
        if (qj::equals_NoCase(key, "Type") || qj::equals_NoCase(key, "Reference")) at = i + 1;
    }
    std::string text = "Reference=" + std::string(value);
    // A byte order mark stays the first bytes of the file.
    if (at == 0 && !lines_.empty() && lines_[0].text.starts_with(kByteOrderMark)) {
        lines_[0].text.erase(0, kByteOrderMark.size());
        text.insert(0, kByteOrderMark);
    }
    insert_Line(at);
    lines_[at].text = std::move(text);
    changed_ = true;
}

std::string ProjectFile::write() const {
    std::string out;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        out += lines_[i].text;
        const bool last = i + 1 == lines_.size();
        // A line that was read without a terminator gets the file's style unless it is still the
        // last line of a file without a final line end.
        if (lines_[i].eol != Eol::None)
            out += eol_Bytes(lines_[i].eol);
        else if (!last || final_eol_)
            out += eol_Bytes(eol_);
    }
    return out;
}

}  // namespace QJ_Language_AddIn::vb6
