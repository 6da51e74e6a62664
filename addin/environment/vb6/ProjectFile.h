#pragma once
// The project file (.vbp) and the group file (.vbg): Key=Value lines, then
// [Section] blocks (docs/vb6-files.md, "Project file"). Every line is kept as
// it was read, so writing an unchanged file gives the same bytes; only member
// lines that change are rebuilt.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "environment/vb6/TextLines.h"

namespace QJ_Language_AddIn::vb6 {

// A component line: Form=, Module=Name; path, Class=Name; path,
// UserControl=, PropertyPage=, UserDocument=, Designer=, ResFile32="path",
// RelatedDoc=. Bytes are in the project's code page.
struct ProjectMember {
    std::string key;       // as written ("Module")
    std::string name;      // Module/Class lines only
    std::string path;      // as written, unquoted
    std::size_t line = 0;  // index into the file's lines
};

// The fields of a Reference= value: *\G{guid}#major.minor#locale#path#description,
// with the version and the locale in hexadecimal ("2b.0" is 43.0); or
// *\Apath for another project of a group. Bytes are in the project's code page.
struct ReferenceFields {
    std::string guid;  // empty for a project
    long major = 0;
    long minor = 0;
    long locale = 0;
    std::string path;
    std::string description;
};
// A value the IDE would not have written gives what it can (missing numbers are 0).
ReferenceFields parse_Reference(std::string_view value);
std::string reference_Value(const ReferenceFields& fields);

class ProjectFile {
public:
    static ProjectFile parse(std::string_view bytes);

    [[nodiscard]] const std::vector<ProjectMember>& members() const { return members_; }
    // The value of the first line with that key before the first [Section]
    // (raw bytes; quotes kept).
    [[nodiscard]] std::optional<std::string> value(std::string_view key) const;
    // Every value of a key, in order (Project= lines of a group).
    [[nodiscard]] std::vector<std::string> values(std::string_view key) const;
    [[nodiscard]] std::size_t line_Count() const { return lines_.size(); }
    [[nodiscard]] std::string_view line(std::size_t i) const { return lines_.at(i).text; }

    // Renames the component of a Module=/Class= line.
    void set_MemberName(std::size_t member, std::string_view name);
    // Points a member line at another path (written as given).
    void set_MemberPath(std::size_t member, std::string_view path);
    // A new member line after the last member line (or before the first
    // other key when there is none).
    std::size_t add_Member(std::string key, std::string name, std::string path);
    // A new Reference= line where the IDE writes it: after the Type= line
    // and the other references, before Object= lines and the rest.
    void add_Reference(std::string_view value);

    [[nodiscard]] bool changed() const { return changed_; }
    void mark_Saved() { changed_ = false; }
    [[nodiscard]] std::string write() const;
    [[nodiscard]] Eol eol() const { return eol_; }

    static bool is_MemberKey(std::string_view key);
    // "Module" and "Class" lines carry "Name; path".
    static bool has_NameAndPath(std::string_view key);

private:
    struct Line {
        std::string text;
        Eol eol = Eol::None;
    };
    void rebuild(std::size_t member);
    // An empty line at `at`, with the file's line end; the lines after it move down.
    void insert_Line(std::size_t at);

    std::vector<Line> lines_;
    std::vector<ProjectMember> members_;
    std::size_t sections_from_ = 0;  // index of the first [Section] line (or size)
    Eol eol_ = Eol::CrLf;
    bool final_eol_ = true;
    bool changed_ = false;
};

// Strips one pair of surrounding double quotes.
std::string_view unquote(std::string_view value);

}  // namespace QJ_Language_AddIn::vb6
