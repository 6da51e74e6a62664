#pragma once
// One profile (INI) file, parsed once: its headers and entries, its sections and a hashed
// index of section and key names. Queries follow the rules of the Windows
// profile functions; edits splice the changed lines into a copy of the text
// so that every untouched byte stays as it was.
//
// Unit is the code unit of the file: char for 8-bit code-page files,
// char16_t for files with a UTF-16LE byte order mark.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qj/HashTable.h"

namespace QJ_Language::profile {

// Case folding of one code unit, so that names compare case-insensitively.
// For 8-bit files a table built from the code page's letters; for UTF-16
// files the Unicode simple lower case.
struct ByteFold {
    unsigned char table[256];
    char operator()(char c) const { return static_cast<char>(table[static_cast<unsigned char>(c)]); }
};
char16_t fold_Utf16(char16_t c);
}  // namespace QJ_Language::profile
namespace QJ_Language {
class Codepage;
}
namespace QJ_Language::profile {
// The folding table of a code page's letters, built once per code page.
const ByteFold& byte_Fold(const Codepage& cp);

// The largest text a ProfileText takes (offsets are 32-bit).
inline constexpr std::size_t kMaxUnits = 0x7FFFFFFF;

enum class LineKind : std::uint8_t { Blank, Header, Comment, Key, Bare };

struct Line {
    // Offsets in code units; files are limited to kMaxUnits.
    std::uint32_t start = 0;  // first unit of the line
    std::uint32_t end = 0;    // end of the content, start of the line end
    std::uint32_t next = 0;   // start of the next line (after CR LF, LF or CR)
    // Header: section name. Key line: key name. Both trimmed of blanks.
    std::uint32_t name_begin = 0, name_end = 0;
    // Key line: the value text, trimmed, quotes kept. value_begin is just
    // after '=' and the blanks that follow it, also for an empty value.
    std::uint32_t value_begin = 0, value_end = 0;
    // Hash of the name (for a key line mixed with its section's number).
    std::uint32_t hash = 0;
    LineKind kind = LineKind::Blank;

    [[nodiscard]] bool has_LineEnd() const { return next > end; }
};

template <class Unit>
class ProfileText {
public:
    using String = std::basic_string<Unit>;
    using View = std::basic_string_view<Unit>;

    struct Section {
        std::size_t header = 0;      // line index of the header
        std::size_t end = 0;         // one past its last line
        std::size_t last_entry = 0;  // last key or bare line, or the header
    };

    // fold: for Unit = char, the byte folding table (must outlive this);
    // ignored for char16_t. one_empty_line: an empty text still counts as one
    // line without line end (a file holding only a byte order mark).
    ProfileText(String text, const ByteFold* fold, bool one_empty_line = false);

    ProfileText(const ProfileText&) = delete;
    ProfileText& operator=(const ProfileText&) = delete;

    [[nodiscard]] const String& text() const { return text_; }
    [[nodiscard]] const std::vector<Section>& sections() const { return sections_; }

    // Arguments are matched as given: the caller trims them.
    [[nodiscard]] const Section* find_Section(View name) const;
    [[nodiscard]] const Line* find_Key(const Section& section, View key) const;

    [[nodiscard]] View name_Of(const Line& line) const {
        return View(text_).substr(line.name_begin, line.name_end - line.name_begin);
    }
    // The value as read: one pair of matching outer quotes removed.
    [[nodiscard]] View value_Of(const Line& line) const;
    // The names of all headers in file order, duplicates repeated, "[]" left out.
    [[nodiscard]] std::vector<View> section_Names() const;
    [[nodiscard]] std::vector<View> key_Names(const Section& section) const;

    // Edits: the new text, or nothing when the file would stay the same.
    [[nodiscard]] std::optional<String> with_Value(View section, View key, View value) const;
    // Many keys of one section set in one pass, as with_Value one after the
    // other would set them: a key named again (in any letter case) keeps its
    // first spelling and takes its last value; new keys follow the section's
    // last entry in the order given.
    using KeyValues = std::vector<std::pair<View, View>>;
    [[nodiscard]] std::optional<String> with_Values(View section, const KeyValues& values) const;
    [[nodiscard]] std::optional<String> without_Key(View section, View key) const;
    [[nodiscard]] std::optional<String> without_Section(View section) const;

private:
    [[nodiscard]] std::uint32_t hash_Name(View name) const;
    [[nodiscard]] bool same_Name(View a, View b) const;
    [[nodiscard]] Unit fold(Unit c) const;
    [[nodiscard]] String line_End() const;
    void parse(bool one_empty_line);

    String text_;
    const ByteFold* fold_ = nullptr;
    bool all_lf_ = false;    // every existing line end is LF (and there is one)
    bool open_end_ = false;  // the last line has no line end
    std::vector<Line> lines_;
    std::vector<Section> sections_;
    std::vector<std::uint32_t> line_section_;  // section number of each key line
    qj::IdIndex section_index_;                // first section of each name
    qj::IdIndex key_index_;                    // first key line of each (section, name)
};

extern template class ProfileText<char>;
extern template class ProfileText<char16_t>;

}  // namespace QJ_Language::profile
