#pragma once
// One text file of a component (.bas .cls .frm .ctl .pag .dob .dsr) split the
// way the IDE sees it (docs/vb6-files.md, "Source files"): a header (VERSION
// line, Object lines, the designer or class block, the module Attribute
// block) kept as the original bytes, then the code lines of the code window.
// Member Attribute lines inside the code are hidden from the code window;
// each visible line owns the hidden lines that follow it, so they stay in
// place through every edit. Deleting a line hands its hidden lines to the
// line before it (or to the end of the Attribute block): a member attribute
// is never lost by a line edit.
//
// Lines are kept as spans of the original bytes (16 bytes a line); edited
// lines live in an arena. Writing rebuilds the file from the spans, keeping
// each line's own terminator, the file's line-end style for new lines, and
// the presence or absence of a final line end.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "environment/vb6/GapVector.h"
#include "environment/vb6/TextLines.h"
#include "qj/Result.h"

namespace QJ_Language_AddIn::vb6 {

// "Attribute Name.Member = value" (any case, leading blanks allowed); not a
// statement such as "Attribute = 5".
bool is_AttributeLine(std::string_view line);

class ModuleText {
public:
    ModuleText() = default;

    // Never fails: a designer block that does not close makes the whole file
    // header (no code lines) and sets problem().
    static ModuleText parse(std::string bytes, const std::string& file_name);

    // --- header
    [[nodiscard]] std::string_view header() const;
    // The designer/class block: from the first Begin/BEGIN line through its
    // End (empty for a .bas).
    [[nodiscard]] std::string_view designer_Block() const;
    // "Begin VB.Form frmMain" -> "VB.Form" (empty when there is none).
    [[nodiscard]] std::string_view top_Class() const;
    // The value of Attribute VB_Name, as the file's bytes (nullopt when absent).
    [[nodiscard]] std::optional<std::string_view> vb_Name() const;
    // Writes a new VB_Name (adding the attribute when missing) and renames
    // the designer's top object too; `name` is code-page bytes.
    void set_Name(std::string_view name);
    [[nodiscard]] const std::optional<qj::Failure>& problem() const { return problem_; }

    // --- code lines (0-based here; the code module numbers from 1)
    [[nodiscard]] std::size_t count() const { return lines_.size(); }
    [[nodiscard]] std::string_view line(std::size_t i) const;
    [[nodiscard]] std::string_view hidden(std::size_t i) const;  // raw, with terminators
    [[nodiscard]] std::string_view leading_Hidden() const;       // hidden lines whose line was deleted

    // `lines` hold code-page bytes without terminators.
    void replace(std::size_t i, const std::vector<std::string>& lines);
    // replace(i, {line}), without the vectors.
    void replace_Line(std::size_t i, std::string_view line);
    void insert(std::size_t i, const std::vector<std::string>& lines);
    void erase(std::size_t i, std::size_t n);

    [[nodiscard]] bool changed() const { return changed_; }
    void mark_Saved() { changed_ = false; }

    [[nodiscard]] std::string write() const;
    // The file now holds `bytes`, which write() gave: the lines point into
    // them from now on, as if the file had been read again (without the
    // cost of splitting it), and original() is what the file holds.
    void rebase(std::string bytes);
    [[nodiscard]] const std::string& original() const { return file_; }

private:
    struct Line {
        std::uint32_t off = 0;
        std::uint32_t len = 0;  // bit 31: in arena; bits 29-30: Eol
        std::uint32_t hoff = 0;
        std::uint32_t hlen = 0;  // bit 31: in arena
    };
    static constexpr std::uint32_t kArena = 1u << 31;
    static constexpr std::uint32_t kLenMask = (1u << 29) - 1;

    [[nodiscard]] std::string_view span(std::uint32_t off, std::uint32_t len, bool arena) const;
    [[nodiscard]] Line make_Line(std::string_view bytes);
    std::uint32_t to_Arena(std::string_view bytes);
    void append_Hidden(std::string& target, std::string_view more) const;

    std::string file_;
    std::string arena_;
    std::optional<std::string> header_override_;
    std::size_t header_end_ = 0;
    std::size_t bom_ = 0;  // 3 when the file starts with a UTF-8 byte order mark
    std::size_t block_begin_ = 0, block_end_ = 0;
    std::size_t name_off_ = 0, name_len_ = 0;  // VB_Name value, inside the header
    bool has_name_ = false;
    std::string lead_;  // hidden lines left when every line before them was deleted
    GapVector<Line> lines_;
    Eol eol_ = Eol::CrLf;
    bool final_eol_ = true;
    bool changed_ = false;
    std::optional<qj::Failure> problem_;
};

}  // namespace QJ_Language_AddIn::vb6
