/*
 * Parses profile text, in code-page bytes or UTF-16 units, into an index of sections and keys, and
 * builds edited copies of that text. The constructor parses once: each kept line records offsets
 * into the text, its kind and a hash of its case-folded name, and headers and keys go into hash
 * indexes so lookups by name need not scan. Hashing and comparing names fold each unit the same
 * way, so names equal apart from case land on the same index entry. The editing methods are const:
 * each returns a whole new text, or nullopt when nothing would change, and seeing the result means
 * building a new ProfileText from it. Edits copy untouched spans unit for unit, so comments,
 * spacing and line ends survive.
 */
#include "profile/ProfileText.h"

#include <algorithm>
#include <stdexcept>

#include "qj/HashTable.h"
#include "qj/LineScan.h"
#include "text/Charset.h"

namespace QJ_Language::profile {

// Folds one UTF-16 unit for name comparison: ASCII A–Z by adding 32, surrogate halves left as they
// are, and other units through charset::lower_Case, keeping the unit unchanged when its lower case
// lies outside the BMP and cannot fit in one unit.
char16_t fold_Utf16(char16_t c) {
    if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
    if (c >= 0xD800 && c <= 0xDFFF) return c;  // surrogates compare as they are
    const char32_t lower = charset::lower_Case(c);
    return lower <= 0xFFFF ? static_cast<char16_t>(lower) : c;
}

namespace {

// Only space, tab and vertical tab are trimmed around names, values and headers; form feed and
// other whitespace count as text.
template <class Unit>
bool is_ProfileSpace(Unit c) {
    return c == Unit(' ') || c == Unit('\t') || c == Unit('\v');
}

}  // namespace

// Byte units go through the ByteFold given at construction, so a byte text needs a non-null fold;
// UTF-16 units use fold_Utf16.
template <class Unit>
Unit ProfileText<Unit>::fold(Unit c) const {
    if constexpr (sizeof(Unit) == 1)
        return (*fold_)(c);
    else
        return fold_Utf16(c);
}

// Each unit is folded before hashing, just as same_Name folds before comparing, so two names that
// same_Name accepts always hash alike.
template <class Unit>
std::uint32_t ProfileText<Unit>::hash_Name(View v) const {
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
    // Keyed with the process seed at both ends: names cannot be chosen to collide.
    std::uint64_t h = qj::hash_Begin() ^ (v.size() * kMul);
    if constexpr (sizeof(Unit) == 1) {
        // Eight folded bytes per multiply: the multiply chain is the cost.
        std::size_t i = 0;
        for (; i + 8 <= v.size(); i += 8) {
            std::uint64_t w = 0;
            for (std::size_t j = 0; j < 8; ++j)
                w |= static_cast<std::uint64_t>(static_cast<unsigned char>(fold(v[i + j]))) << (8 * j);
            h = ((h << 5 | h >> 59) ^ w) * kMul;
        }
        // The tail word is mixed in even when it is empty: a 10-byte name takes one full word and
        // one word of 2 bytes, an 8-byte name one full word and one zero word.
        std::uint64_t w = 0;
        for (std::size_t j = 0; i + j < v.size(); ++j)
            w |= static_cast<std::uint64_t>(static_cast<unsigned char>(fold(v[i + j]))) << (8 * j);
        h = ((h << 5 | h >> 59) ^ w) * kMul;
    } else {
        for (Unit c : v) h = ((h << 5 | h >> 59) ^ static_cast<std::uint64_t>(fold(c))) * kMul;
    }
    h = qj::hash_End(h);
    // The 64-bit state is folded to 32 bits by xoring its halves; the indexes widen it again with
    // wide().
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

template <class Unit>
bool ProfileText<Unit>::same_Name(View a, View b) const {
    // Folding works unit by unit, so names of different lengths can never match.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && fold(a[i]) != fold(b[i])) return false;
    return true;
}

namespace {

// The index works on 64-bit hashes: the name hash fills both halves, one
// picking the slot, the other kept as the slot's tag.
std::uint64_t wide(std::uint32_t h) {
    return (std::uint64_t{h} << 32) | h;
}

// Xors the section number into a key hash so one key name gets a different hash in each section;
// using section+1 changes section 0 too, which xors in 0x9E3779B1.
std::uint32_t mix_Section(std::uint32_t hash, std::size_t section) {
    return hash ^ static_cast<std::uint32_t>((section + 1) * 0x9E3779B1u);
}

}  // namespace

template <class Unit>
ProfileText<Unit>::ProfileText(String text, const ByteFold* fold, bool one_empty_line)
    : text_(std::move(text)), fold_(fold) {
    // Offsets are kept as 32-bit values, so a longer text is refused with std::length_error before
    // any parsing.
    if (text_.size() > kMaxUnits) throw std::length_error("profile file too large");
    parse(one_empty_line);
}

template <class Unit>
void ProfileText<Unit>::parse(bool one_empty_line) {
    const std::size_t n = text_.size();
    const Unit* t = text_.data();
    // A file holding only a byte order mark is one line without a line end.
    open_end_ = n == 0 && one_empty_line;
    std::size_t lf_ends = 0, other_ends = 0;
    std::size_t i = 0;
    while (i < n) {
        Line line;
        line.start = static_cast<std::uint32_t>(i);
        std::size_t j = i;
        // Byte texts find the line end with qj::find_LineEnd; UTF-16 texts stop at the first CR or
        // LF.
        if constexpr (sizeof(Unit) == 1)
            j = qj::find_LineEnd(std::string_view(text_), i);
        else
            while (j < n && t[j] != Unit('\r') && t[j] != Unit('\n')) ++j;
        line.end = static_cast<std::uint32_t>(j);
        if (j < n) {
            // CRLF is one line end of two units, while a lone CR or a lone LF is one of one unit,
            // so "a\r\rb" gives three lines.
            if (t[j] == Unit('\r') && j + 1 < n && t[j + 1] == Unit('\n')) {
                line.next = static_cast<std::uint32_t>(j + 2);
                ++other_ends;
            } else {
                line.next = static_cast<std::uint32_t>(j + 1);
                if (t[j] == Unit('\n'))
                    ++lf_ends;
                else
                    ++other_ends;
            }
        } else {
            // A last line without an end has next equal to the text size.
            line.next = static_cast<std::uint32_t>(n);
        }
        i = line.next;

        // The trimmed bounds decide the line's kind, while start, end and next keep the raw line
        // for copying.
        std::size_t b = line.start, e = line.end;
        while (b < e && is_ProfileSpace(t[b])) ++b;
        while (e > b && is_ProfileSpace(t[e - 1])) --e;
        if (b == e) {
            line.kind = LineKind::Blank;
        } else if (t[b] == Unit('[')) {
            line.kind = LineKind::Header;
            // A header's name runs from after '[' to the first ']', or to the trimmed line end
            // when there is none, and is then trimmed: "[ My Sec ] x" gives "My Sec".
            std::size_t nb = b + 1, ne = nb;
            while (ne < e && t[ne] != Unit(']')) ++ne;
            while (nb < ne && is_ProfileSpace(t[nb])) ++nb;
            while (ne > nb && is_ProfileSpace(t[ne - 1])) --ne;
            line.name_begin = static_cast<std::uint32_t>(nb);
            line.name_end = static_cast<std::uint32_t>(ne);
        } else if (t[b] == Unit(';')) {
            line.kind = LineKind::Comment;
        } else {
            // The name is everything before the first '=', trimmed: "  Key = v=w  " gives name
            // "Key" and value "v=w".
            std::size_t q = b;
            while (q < e && t[q] != Unit('=')) ++q;
            if (q == e) {
                line.kind = LineKind::Bare;
            } else {
                line.kind = LineKind::Key;
                std::size_t ne = q;
                while (ne > b && is_ProfileSpace(t[ne - 1])) --ne;
                line.name_begin = static_cast<std::uint32_t>(b);
                line.name_end = static_cast<std::uint32_t>(ne);
                // When only blanks follow '=' ("k=  "), value_begin runs past e, so value_end is
                // raised to it and the value is empty.
                std::size_t vb = q + 1;
                while (vb < line.end && is_ProfileSpace(t[vb])) ++vb;
                line.value_begin = static_cast<std::uint32_t>(vb);
                line.value_end = static_cast<std::uint32_t>(e > vb ? e : vb);
            }
        }

        // Set on every line, so after the loop it tells whether the text's last line lacks a line
        // end.
        open_end_ = !line.has_LineEnd();
        // Only headers and the entries of sections are ever looked at again;
        // blank and comment lines stay in the text alone, so a file of many
        // such lines costs no memory beyond its text.
        if (line.kind == LineKind::Blank || line.kind == LineKind::Comment ||
            (sections_.empty() && line.kind != LineKind::Header))
            continue;
        // lines_ and line_section_ grow together; the pushed section number is corrected below
        // once the line's own section is known.
        const std::size_t idx = lines_.size();
        lines_.push_back(line);
        line_section_.push_back(static_cast<std::uint32_t>(sections_.size()));
        if (line.kind == LineKind::Header) {
            // The previous section ends at this header's index, so a section's range holds its
            // header and its entries only.
            if (!sections_.empty()) sections_.back().end = idx;
            sections_.push_back(Section{idx, idx + 1, idx});
            line_section_.back() = static_cast<std::uint32_t>(sections_.size() - 1);
            const View name = name_Of(line);
            const std::uint32_t h = hash_Name(name);
            lines_.back().hash = h;
            // The first section of a name wins.
            section_index_.insert(
                wide(h), static_cast<std::uint32_t>(sections_.size() - 1),
                [&](std::uint32_t s) { return same_Name(name_Of(lines_[sections_[s].header]), name); },
                [&](std::uint32_t s) { return wide(lines_[sections_[s].header].hash); });
        } else if (!sections_.empty() && (line.kind == LineKind::Key || line.kind == LineKind::Bare)) {
            // last_entry follows the latest Key or Bare line of the section; with_Values puts new
            // keys after it.
            sections_.back().last_entry = idx;
            line_section_.back() = static_cast<std::uint32_t>(sections_.size() - 1);
            if (line.kind == LineKind::Key) {
                const View name = name_Of(line);
                const std::size_t sec = sections_.size() - 1;
                const std::uint32_t h = mix_Section(hash_Name(name), sec);
                lines_.back().hash = h;
                // Both the hash and the match check carry the section, so a key is found only in
                // its own section; insert keeps the id already stored for an equal name, so a
                // repeated key resolves to its first line.
                key_index_.insert(
                    wide(h), static_cast<std::uint32_t>(idx),
                    [&](std::uint32_t l) {
                        return line_section_[l] == sec && same_Name(name_Of(lines_[l]), name);
                    },
                    [&](std::uint32_t l) { return wide(lines_[l].hash); });
            }
        }
    }
    if (!sections_.empty()) sections_.back().end = lines_.size();
    // A file with no line end at all, or with any CR line end, gets CRLF for new lines.
    all_lf_ = lf_ends > 0 && other_ends == 0;
}

template <class Unit>
auto ProfileText<Unit>::find_Section(View name) const -> const Section* {
    if (sections_.empty()) return nullptr;
    // The match callback checks the folded header name again, so a hash clash alone does not
    // return another section.
    const std::uint32_t s = section_index_.find(wide(hash_Name(name)), [&](std::uint32_t s) {
        return same_Name(name_Of(lines_[sections_[s].header]), name);
    });
    return s == qj::IdIndex::kNone ? nullptr : &sections_[s];
}

template <class Unit>
const Line* ProfileText<Unit>::find_Key(const Section& section, View key) const {
    // The section's number is its position in sections_, so the argument must be a Section of this
    // object, such as one that find_Section returned.
    const std::size_t sec = static_cast<std::size_t>(&section - sections_.data());
    const std::uint32_t l = key_index_.find(wide(mix_Section(hash_Name(key), sec)), [&](std::uint32_t l) {
        return line_section_[l] == sec && same_Name(name_Of(lines_[l]), key);
    });
    return l == qj::IdIndex::kNone ? nullptr : &lines_[l];
}

template <class Unit>
auto ProfileText<Unit>::value_Of(const Line& line) const -> View {
    View v = View(text_).substr(line.value_begin, line.value_end - line.value_begin);
    // One pair of matching quotes of the same kind is stripped: "\"ab\"" gives ab, while "'a\""
    // and a lone quote stay as they are.
    if (v.size() >= 2 && v.front() == v.back() && (v.front() == Unit('"') || v.front() == Unit('\'')))
        v = v.substr(1, v.size() - 2);
    return v;
}

template <class Unit>
auto ProfileText<Unit>::section_Names() const -> std::vector<View> {
    std::vector<View> names;
    names.reserve(sections_.size());
    for (const Section& s : sections_) {
        const View name = name_Of(lines_[s.header]);
        // Headers with an empty name, such as "[]" or "[ ]", are left out of this list, although
        // find_Section still finds them.
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

template <class Unit>
auto ProfileText<Unit>::key_Names(const Section& section) const -> std::vector<View> {
    std::vector<View> names;
    // Only Key lines are listed, in file order; Bare lines are skipped, and a repeated key appears
    // once for each of its lines.
    for (std::size_t i = section.header + 1; i < section.end; ++i)
        if (lines_[i].kind == LineKind::Key) names.push_back(name_Of(lines_[i]));
    return names;
}

template <class Unit>
auto ProfileText<Unit>::line_End() const -> String {
    if (all_lf_) return String(1, Unit('\n'));
    return String{Unit('\r'), Unit('\n')};
}

template <class Unit>
auto ProfileText<Unit>::with_Value(View section, View key, View value) const -> std::optional<String> {
    return with_Values(section, KeyValues{{key, value}});
}

namespace {

// A key or value that does not stay one plain "key=value" line of its own
// (a comment, a header, a line break, a second '='): its writes interact, so
// a batch holding one is applied write by write.
template <class Unit>
bool is_Plain(std::basic_string_view<Unit> key, std::basic_string_view<Unit> value) {
    // Each rejected case changes how the written line reads back: a leading ';' makes a comment,
    // '[' a header, edge blanks get trimmed, '=' moves the name's end, and a line break makes more
    // lines.
    if (key.empty() || key.front() == Unit(';') || key.front() == Unit('[') || is_ProfileSpace(key.front()) ||
        is_ProfileSpace(key.back()))
        return false;
    for (Unit c : key)
        if (c == Unit('=') || c == Unit('\r') || c == Unit('\n')) return false;
    for (Unit c : value)
        if (c == Unit('\r') || c == Unit('\n')) return false;
    return true;
}

// A section name that a header written for it gives back.
template <class Unit>
bool is_PlainSection(std::basic_string_view<Unit> section) {
    // A ']' would end the name early and edge blanks would be trimmed, so such a header would not
    // read back as this name.
    if (section.empty() || is_ProfileSpace(section.front()) || is_ProfileSpace(section.back())) return false;
    for (Unit c : section)
        if (c == Unit(']') || c == Unit('\r') || c == Unit('\n')) return false;
    return true;
}

}  // namespace

template <class Unit>
auto ProfileText<Unit>::with_Values(View section, const KeyValues& values) const -> std::optional<String> {
    const bool batch = values.size() <= 1 || (is_PlainSection(section) &&
                                              std::all_of(values.begin(), values.end(), [](const auto& kv) {
                                                  return is_Plain<Unit>(kv.first, kv.second);
                                              }));
    if (!batch) {
        // Writes that interact (rare: a line break, a comment, a header) are
        // applied one after another.
        std::optional<String> out;
        for (const auto& [key, value] : values) {
            // Each step parses the previous step's output, and only the first step carries over
            // the original's empty text with an open end. A step that changes nothing keeps the
            // previous text, so the result is nullopt only when no write changed anything.
            const ProfileText step(out ? *out : text_, fold_, out ? false : text_.empty() && open_end_);
            if (auto next = step.with_Value(section, key, value)) out = std::move(next);
        }
        return out;
    }
    // One entry per distinct name: its first spelling, its last value.
    std::vector<std::uint32_t> hashes(values.size());
    std::vector<std::size_t> groups;  // the first pair of each name, in order
    std::vector<View> final_value(values.size());
    qj::IdIndex names;
    for (std::size_t i = 0; i < values.size(); ++i) {
        hashes[i] = hash_Name(values[i].first);
        // insert returns the id of the first pair with a matching name, and final_value under that
        // id is overwritten by each later pair: (A,1),(a,2),(B,3) gives groups {0,2} and writes
        // A=2 and B=3.
        const std::uint32_t first = names.insert(
            wide(hashes[i]), static_cast<std::uint32_t>(i),
            [&](std::uint32_t j) { return same_Name(values[j].first, values[i].first); },
            [&](std::uint32_t j) { return wide(hashes[j]); });
        if (first == i) groups.push_back(i);
        final_value[first] = values[i].second;
    }
    // This happens only when values is empty.
    if (groups.empty()) return std::nullopt;

    const String eol = line_End();
    const View all(text_);
    String out;
    std::size_t grown = 0;
    // Each new entry needs its key, '=', its value and a line end; the reserve also allows for a
    // new header with its brackets and two line ends.
    for (std::size_t g : groups) grown += values[g].first.size() + final_value[g].size() + 2 + eol.size();
    out.reserve(text_.size() + grown + section.size() + 2 * eol.size() + 2);
    const auto append_Entry = [&](std::size_t g) {
        out.append(values[g].first);
        out += Unit('=');
        out.append(final_value[g]);
        out += eol;
    };

    const Section* sec = find_Section(section);
    // A missing section is appended after all the text as a new header with its entries; a last
    // line without an end gets one first, so the header starts a line of its own.
    if (!sec) {
        out.append(all);
        if (open_end_) out += eol;
        out += Unit('[');
        out.append(section);
        out += Unit(']');
        out += eol;
        for (std::size_t g : groups) append_Entry(g);
        return out;
    }

    struct Replace {
        const Line* line;
        View value;
    };
    std::vector<Replace> replaced;
    std::vector<std::size_t> added;
    for (std::size_t g : groups) {
        // A key whose raw value, before quote stripping, already equals the new value is left
        // alone; with nothing replaced or added the result is nullopt.
        if (const Line* line = find_Key(*sec, values[g].first)) {
            if (all.substr(line->value_begin, line->value_end - line->value_begin) != final_value[g])
                replaced.push_back({line, final_value[g]});
        } else {
            added.push_back(g);
        }
    }
    if (replaced.empty() && added.empty()) return std::nullopt;
    // Sorting by line start lets one forward pass copy the untouched spans between the replaced
    // values.
    std::sort(replaced.begin(), replaced.end(),
              [](const Replace& a, const Replace& b) { return a.line->start < b.line->start; });

    // Every key line of the section comes before the end of its last entry,
    // where the new keys go.
    const Line& after = lines_[sec->last_entry];
    std::size_t pos = 0;
    bool ended = false;  // the last line, without a line end, got one
    // Only the value span is swapped, so the spacing around '=' and after the value stays as it
    // was.
    for (const Replace& r : replaced) {
        out.append(all.substr(pos, r.line->value_begin - pos));
        out.append(r.value);
        pos = r.line->value_end;
        if (!r.line->has_LineEnd()) {  // only the last line lacks one
            out.append(all.substr(pos, r.line->end - pos));
            pos = r.line->end;
            out += eol;
            ended = true;
        }
    }
    // New keys go right after the last entry's line, line end included, so comments or blank lines
    // after it stay below them: "[S]\r\nA=1\r\n;c\r\n[T]\r\n" with A=2 and B=3 becomes
    // "[S]\r\nA=2\r\nB=3\r\n;c\r\n[T]\r\n".
    if (!added.empty()) {
        out.append(all.substr(pos, after.next - pos));
        pos = after.next;
        // A last entry that ends the file without a line end gets one before the new keys, unless
        // the replace loop already added it.
        if (!after.has_LineEnd() && !ended) out += eol;
        for (std::size_t g : added) append_Entry(g);
    }
    out.append(all.substr(pos));
    return out;
}

template <class Unit>
auto ProfileText<Unit>::without_Key(View section, View key) const -> std::optional<String> {
    // Only the first section of that name and its first line of that key are touched; nullopt when
    // either is missing.
    const Section* sec = find_Section(section);
    if (!sec) return std::nullopt;
    const Line* line = find_Key(*sec, key);
    if (!line) return std::nullopt;
    const View all(text_);
    String out;
    out.reserve(text_.size());
    // The key's whole line goes, line end included, and every other line keeps its units.
    out.append(all.substr(0, line->start));
    out.append(all.substr(line->next));
    return out;
}

template <class Unit>
auto ProfileText<Unit>::without_Section(View section) const -> std::optional<String> {
    const Section* sec = find_Section(section);
    if (!sec) return std::nullopt;
    const View all(text_);
    String out;
    out.reserve(text_.size());
    // Comment and blank lines inside the section stay; the header and its
    // entries go.
    std::size_t keep_from = 0;
    // lines_ holds only headers, Key lines and Bare lines, so this loop drops the header and each
    // entry and copies the comments and blanks between them: "[S]\n;c\nA=1\n[T]\n" becomes
    // ";c\n[T]\n".
    for (std::size_t i = sec->header; i < sec->end; ++i) {
        const Line& l = lines_[i];
        if (i == sec->header || l.kind == LineKind::Key || l.kind == LineKind::Bare) {
            out.append(all.substr(keep_from, l.start - keep_from));
            keep_from = l.next;
        }
    }
    out.append(all.substr(keep_from));
    return out;
}

// Code-page byte text and UTF-16 text are the two forms built here.
template class ProfileText<char>;
template class ProfileText<char16_t>;

}  // namespace QJ_Language::profile
