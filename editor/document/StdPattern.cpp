#include "StdPattern.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <regex>

#include "QJ_Language/Codepage.h"

namespace Babelbox {

namespace {

bool is_Word(char32_t c) {
    return c == U'_' || (c >= U'0' && c <= U'9') || QJ_Language::is_Letter(c);
}

// UTF-8 to wide characters (UTF-16 where wchar_t has 16 bits) and back.
std::wstring to_Wide(std::string_view s) {
    std::wstring out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const char32_t c = QJ_Language::next_Character(s, i);
        if constexpr (sizeof(wchar_t) == 2) {
            if (c > 0xFFFF) {
                out += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
                out += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
                continue;
            }
        }
        out += static_cast<wchar_t>(c);
    }
    return out;
}

// The library keeps its UTF-8 writer to itself; this is the same few lines.
void put_Utf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string from_Wide(std::wstring_view w) {
    std::string out;
    out.reserve(w.size());
    for (std::size_t i = 0; i < w.size(); ++i) {
        auto c = static_cast<char32_t>(w[i]);
        if (sizeof(wchar_t) == 2 && c >= 0xD800 && c < 0xDC00 && i + 1 < w.size() && w[i + 1] >= 0xDC00 &&
            w[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(w[++i]) - 0xDC00);
        put_Utf8(c, out);
    }
    return out;
}

// Lower case of one character, from the library's rule.
char32_t lower_Of(char32_t c) {
    std::string one;
    put_Utf8(c, one);
    const std::string lower = QJ_Language::lower_Case(one);
    std::size_t i = 0;
    const char32_t l = QJ_Language::next_Character(lower, i);
    return i == lower.size() ? l : c;
}

// Where wchar_t has 16 bits (Windows) a character past the basic plane is
// two units, a surrogate pair, which the expressions see as two characters.
constexpr bool kPairs = sizeof(wchar_t) == 2;
bool is_High(wchar_t c) {
    return kPairs && c >= 0xD800 && c < 0xDC00;
}
bool is_Low(wchar_t c) {
    return kPairs && c >= 0xDC00 && c < 0xE000;
}
// A position between the two units of a pair: no match starts or ends there.
bool inside_Pair(std::wstring_view w, std::size_t at) {
    return at > 0 && at < w.size() && is_High(w[at - 1]) && is_Low(w[at]);
}
char32_t pair_Of(wchar_t high, wchar_t low) {
    return 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00);
}
// The character starting at / ending just before a position.
char32_t code_At(std::wstring_view w, std::size_t at) {
    if (at + 1 < w.size() && is_High(w[at]) && is_Low(w[at + 1])) return pair_Of(w[at], w[at + 1]);
    return static_cast<char32_t>(w[at]);
}
char32_t code_Before(std::wstring_view w, std::size_t at) {
    if (at >= 2 && is_High(w[at - 2]) && is_Low(w[at - 1])) return pair_Of(w[at - 2], w[at - 1]);
    return static_cast<char32_t>(w[at - 1]);
}

// The pairs put in lower case (the same length: a letter past the basic
// plane has its other case there too), since the expression compares unit
// by unit; true when one changed.
bool fold_Pairs(std::wstring& w) {
    bool changed = false;
    for (std::size_t i = 0; i + 1 < w.size(); ++i) {
        if (!is_High(w[i]) || !is_Low(w[i + 1])) continue;
        const char32_t l = lower_Of(pair_Of(w[i], w[i + 1]));
        if (l > 0xFFFF && l != pair_Of(w[i], w[i + 1])) {
            w[i] = static_cast<wchar_t>(0xD800 + ((l - 0x10000) >> 10));
            w[i + 1] = static_cast<wchar_t>(0xDC00 + ((l - 0x10000) & 0x3FF));
            changed = true;
        }
        ++i;
    }
    return changed;
}

// An expression that takes a pair as one character: "." is a pair or a unit,
// and a pair written in it is one atom for the quantifier after it. (A
// bracket class still lists units: a pair there matches neither half alone,
// since no match splits a pair.)
std::wstring pairs_AsCharacters(std::wstring_view p) {
    if (!kPairs) return std::wstring(p);
    std::wstring out;
    out.reserve(p.size());
    bool in_class = false;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const wchar_t c = p[i];
        if (c == L'\\' && i + 1 < p.size()) {
            out += c;
            out += p[++i];
        } else if (in_class) {
            in_class = c != L']';
            out += c;
        } else if (c == L'[') {
            in_class = true;
            out += c;
        } else if (c == L'.') {
            out += L"(?:[\\uD800-\\uDBFF][\\uDC00-\\uDFFF]|.)";
        } else if (is_High(c) && i + 1 < p.size() && is_Low(p[i + 1])) {
            out += L"(?:";
            out += c;
            out += p[++i];
            out += L')';
        } else {
            out += c;
        }
    }
    return out;
}

// Lower case of a unit, from the library's rule, made once for the basic
// plane (the units of a pair are folded as a pair, above).
wchar_t fold(wchar_t c) {
    if (c < 0x80) return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c;
    if constexpr (!kPairs) {
        if (static_cast<std::uint32_t>(c) > 0xFFFF) return static_cast<wchar_t>(lower_Of(static_cast<char32_t>(c)));
    }
    static std::array<char16_t, 0x10000> table{};
    static std::once_flag made;
    std::call_once(made, [] {
        for (char32_t u = 0; u < 0x10000; ++u) {
            table[u] = static_cast<char16_t>(u);
            if (u < 0x80 || (u >= 0xD800 && u < 0xE000)) continue;
            const char32_t l = lower_Of(u);
            if (l < 0x10000) table[u] = static_cast<char16_t>(l);
        }
    });
    return static_cast<wchar_t>(table[static_cast<std::uint32_t>(c)]);
}

// Case folding and word letters of every script for the C++ expressions.
struct Traits : std::regex_traits<wchar_t> {
    wchar_t translate_nocase(wchar_t c) const { return fold(c); }
    bool isctype(wchar_t c, char_class_type f) const {
        if (std::regex_traits<wchar_t>::isctype(c, f)) return true;
        static const wchar_t w[] = L"w";
        const char_class_type word = lookup_classname(w, w + 1);
        return (f & word) == word && c >= 0x80 && is_Word(static_cast<char32_t>(c));
    }
};
using Regex = std::basic_regex<wchar_t, Traits>;

class PlainPattern final : public TextPattern {
public:
    explicit PlainPattern(const SearchOptions& o)
        : needle_(o.match_case ? o.text : QJ_Language::lower_Case(o.text)),
          match_case_(o.match_case),
          whole_word_(o.whole_word) {}
    bool valid() const override { return !needle_.empty(); }
    std::string error() const override { return valid() ? std::string() : "Type the text to find."; }
    bool matches(std::string_view text) const override {
        std::string folded;
        std::vector<std::size_t> at;
        return next_Match(text, fold_Text(text, folded, at), at, 0).first != std::string::npos;
    }
    std::string replaced(std::string_view text, std::string_view with) const override {
        std::string folded;
        std::vector<std::size_t> at;
        const std::string_view f = fold_Text(text, folded, at);
        std::string out;
        std::size_t last = 0;  // in the text
        for (std::size_t from = 0;;) {
            const auto [begin, end] = next_Match(text, f, at, from);
            if (begin == std::string::npos) break;
            out.append(text.substr(last, at[begin] - last));
            out.append(with);
            last = at[end];
            from = end;
        }
        if (last == 0) return std::string(text);
        out.append(text.substr(last));
        return out;
    }

private:
    // The text as compared, and for each of its bytes (and its end) where
    // that character starts in the text.
    std::string_view fold_Text(std::string_view text, std::string& folded,
                               std::vector<std::size_t>& at) const {
        at.clear();
        if (match_case_) {
            at.resize(text.size() + 1);
            for (std::size_t i = 0; i <= text.size(); ++i) at[i] = i;
            return text;
        }
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t start = i;
            (void)QJ_Language::next_Character(text, i);
            const std::string lower = QJ_Language::lower_Case(text.substr(start, i - start));
            folded += lower;
            at.insert(at.end(), lower.size(), start);
        }
        at.push_back(text.size());
        return folded;
    }
    std::pair<std::size_t, std::size_t> next_Match(std::string_view text, std::string_view f,
                                                   const std::vector<std::size_t>& at,
                                                   std::size_t from) const {
        for (std::size_t p = f.find(needle_, from); p != std::string::npos; p = f.find(needle_, p + 1)) {
            const std::size_t end = p + needle_.size();
            if (!whole_word_ || (word_Edge(text, at[p], true) && word_Edge(text, at[end], false)))
                return {p, end};
        }
        return {std::string::npos, std::string::npos};
    }
    // No word character just before (or at) the position.
    static bool word_Edge(std::string_view text, std::size_t pos, bool before) {
        if (before) {
            if (pos == 0) return true;
            std::size_t start = pos - 1;
            while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
            return !is_Word(QJ_Language::next_Character(text, start));
        }
        if (pos >= text.size()) return true;
        return !is_Word(QJ_Language::next_Character(text, pos));
    }

    std::string needle_;
    bool match_case_, whole_word_;
};

class RegexPattern final : public TextPattern {
public:
    explicit RegexPattern(const SearchOptions& o) : whole_word_(o.whole_word), fold_pairs_(kPairs && !o.match_case) {
        if (o.text.empty()) {
            error_ = "Type the text to find.";
            return;
        }
        auto flags = std::regex_constants::ECMAScript;
        if (!o.match_case) flags |= std::regex_constants::icase;
        std::wstring pattern = to_Wide(o.text);
        // A pair is never part of the expression's syntax: folded as text.
        if (fold_pairs_) (void)fold_Pairs(pattern);
        try {
            regex_ = Regex(pairs_AsCharacters(pattern), flags);
            valid_ = true;
        } catch (const std::regex_error& e) {
            error_ = e.what();
        }
    }
    bool valid() const override { return valid_; }
    std::string error() const override { return error_; }
    bool matches(std::string_view text) const override {
        if (!valid_) return false;
        const std::wstring w = to_Wide(text);
        bool found = false;
        each_Match(w, [&](const Match&, std::size_t) {
            found = true;
            return false;
        });
        return found;
    }
    std::string replaced(std::string_view text, std::string_view with) const override {
        if (!valid_) return std::string(text);
        const std::wstring w = to_Wide(text);
        const std::vector<Piece> format = format_Of(with);
        std::wstring out;
        std::size_t last = 0;
        bool any = false;
        // The groups are taken from the text itself, at the places they
        // matched (the text compared may be a folded copy).
        each_Match(w, [&](const Match& m, std::size_t from) {
            const auto in_Text = [&](int group) { return from + static_cast<std::size_t>(m.position(group)); };
            const std::size_t at = in_Text(0);
            out.append(w, last, at - last);
            for (const Piece& piece : format) {
                if (piece.group < 0) {
                    out += piece.text;
                } else if (static_cast<std::size_t>(piece.group) < m.size() && m[piece.group].matched) {
                    out.append(w, in_Text(piece.group), static_cast<std::size_t>(m.length(piece.group)));
                }
            }
            last = at + static_cast<std::size_t>(m.length(0));
            any = true;
            return true;
        });
        if (!any) return std::string(text);
        out.append(w, last, std::wstring::npos);
        return from_Wide(out);
    }

private:
    using Match = std::match_results<std::wstring::const_iterator>;
    // Every match, with `take(match, where its search began in the text)` answering
    // whether to go on; none starts or ends inside a pair, and with whole
    // words only those with no word character just before or after (a match
    // of no letters, "%1", counts as well). A match refused is looked for
    // again one character further on, so a shorter one there is not lost.
    template <typename Take>
    void each_Match(const std::wstring& text, Take take) const {
        std::wstring folded;
        if (fold_pairs_ && std::any_of(text.begin(), text.end(), is_High)) {
            folded = text;
            if (!fold_Pairs(folded)) folded.clear();
        }
        const std::wstring& w = folded.empty() ? text : folded;
        for (std::size_t from = 0; from <= w.size();) {
            Match m;
            const auto flags = from > 0 ? std::regex_constants::match_prev_avail : std::regex_constants::match_default;
            if (!std::regex_search(w.cbegin() + static_cast<std::ptrdiff_t>(from), w.cend(), m, regex_, flags)) return;
            const auto at = static_cast<std::size_t>(m[0].first - w.cbegin());
            const std::size_t after = at + static_cast<std::size_t>(m.length(0));
            const bool whole = !whole_word_ || ((at == 0 || !is_Word(code_Before(w, at))) &&
                                                (after == w.size() || !is_Word(code_At(w, after))));
            const bool kept = whole && !inside_Pair(w, at) && !inside_Pair(w, after);
            if (kept && !take(m, from)) return;
            if (kept && after > at)
                from = after;
            else
                from = at + (inside_Pair(w, at + 1) ? 2 : 1);
        }
    }
    // \1 names a group and \\ is a backslash, as the Qt window has them.
    struct Piece {
        std::wstring text;
        int group = -1;
    };
    static std::vector<Piece> format_Of(std::string_view with) {
        const std::wstring w = to_Wide(with);
        std::vector<Piece> out(1);
        for (std::size_t i = 0; i < w.size(); ++i) {
            if (w[i] == L'\\' && i + 1 < w.size() && w[i + 1] >= L'0' && w[i + 1] <= L'9') {
                out.push_back({{}, static_cast<int>(w[++i] - L'0')});
                out.emplace_back();
            } else if (w[i] == L'\\' && i + 1 < w.size() && w[i + 1] == L'\\') {
                out.back().text += w[++i];
            } else {
                out.back().text += w[i];
            }
        }
        return out;
    }

    Regex regex_;
    bool valid_ = false;
    bool whole_word_ = false;
    bool fold_pairs_ = false;
    std::string error_;
};

}  // namespace

std::shared_ptr<const TextPattern> std_Pattern(const SearchOptions& options) {
    if (options.regular_expression) return std::make_shared<RegexPattern>(options);
    return std::make_shared<PlainPattern>(options);
}

}  // namespace Babelbox
